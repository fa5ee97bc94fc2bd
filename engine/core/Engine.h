#pragma once
// The engine object: owns every subsystem and runs the frame. State lives here, not in globals, so each test
// can make a fresh engine.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Event.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/FrameTap.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRendererList.h"
#include "engine/render/Sprites.h"
#include "engine/services/AdvertisementOverlay.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/services/Platform.h"
#include "engine/services/Toasts.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class AdvertisingService;
class Clock;
class GameServices;
class Preferences;

struct EngineConfig {
    // Every frame lasts exactly this long (tests, benchmarks, --fixed-dt); otherwise frames are measured.
    std::optional<double> fixedFrameTime;
    std::uint64_t seed = 1;
    // Where the preferences store, the save file and the local leaderboard live; empty keeps the preferences
    // in memory (tests).
    std::filesystem::path dataFolder;
    bool headless = true;
};

// Drawing is plugged in by the window layer; headless runs have none.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void render(Engine& engine) = 0;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    World& world() { return world_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    PhysicsWorld& physics() { return physics_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& scheduledCalls() { return invokes_; }
    Input& input() { return input_; }
    // Keyboard, controllers, mouse and on-screen joystick, sampled into input() every frame.
    InputDevices& inputDevices() { return inputDevices_; }
    Sprites& sprites() { return sprites_; }
    AudioClips& audioClips() { return audioClips_; }
    // Every AudioSource's sound, brought in line with its state at the end of each frame.
    AudioSystem& audio() { return audio_; }
    Random& random() { return random_; }
    Toasts& toasts() { return toasts_; }
    // What is drawn on: the window's pixels (set by the window layer every frame), or the headless size.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    SpriteRendererList& spriteRenderers() { return spriteRenderers_; }
    UiSystem& ui() { return ui_; }
    // The UTC clock; tests put a ManualClock in its place.
    const Clock& clock() const { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock);
    // The preferences store, opened on first use in the data folder ("preferences.sqlite").
    Preferences& preferences();
    const std::filesystem::path& dataFolder() const { return config_.dataFolder; }
    // The device: its name, and opening web addresses (headless engines only log and keep them).
    Platform& platform() { return platform_; }
    // Advertisement units, leaderboards, store pages and the advertising stand-in's behaviour; the settings file
    // fills it before the services are first used.
    DeploymentSettings& deployment() { return deployment_; }
    // The advertising service (the local stand-in unless another is set) and its full-screen overlay.
    AdvertisingService& advertising();
    void setAdvertising(std::unique_ptr<AdvertisingService> service);
    AdvertisementOverlay& adOverlay() { return adOverlay_; }
    // The game services (local leaderboard "leaderboard.sqlite" in the data folder unless another is set).
    GameServices& gameServices();
    void setGameServices(std::unique_ptr<GameServices> services);

    // Shorthands for the world's operations.
    GameObject& createObject(InternedName name, Transform* parent = nullptr) {
        return world_.createObject(name, parent);
    }
    GameObject& instantiate(const ObjectTemplate& t, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) {
        return world_.instantiate(t, position, rotation, parent);
    }
    // A copy at the template's own place.
    GameObject& instantiate(const ObjectTemplate& t) { return world_.instantiate(t, t.position(), t.rotation()); }
    void destroy(GameObject& object) { world_.destroy(object); }
    GameObject* find(std::string_view name) const { return world_.find(name); }

    // Runs one frame (the order is written down in Engine.cpp, step()).
    void step();
    void runFrames(int frames);

    // Asks the game to end: onApplicationQuit runs at the end of this frame.
    void quit() { quitRequested_ = true; }
    // True from the quit request to the end of that frame, when onApplicationQuit runs: the frame's last look at
    // the game as it was.
    bool isQuitting() const { return quitRequested_ && !hasQuit_; }
    bool hasQuit() const { return hasQuit_; }

    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    // Wall time per phase of every following frame is added to this profile (nullptr: none, the default).
    void setFrameProfile(FrameProfile* profile) { profile_ = profile; }
    // The recorder or the player of a replay (nullptr: none, the default); the caller keeps it alive.
    void setFrameTap(FrameTap* tap) { tap_ = tap; }
    FrameTap* frameTap() const { return tap_; }
    // Extra work at fixed points of the frame for engine services (the preferences commit, overlays).
    std::function<void()> endOfFrameService;
    // The platform asks the game to pause: the window lost its focus or the controller in use went away. The
    // window layer raises it; a match puts up its pause screen, so play resumes only when the player says so.
    Event<> pauseRequested;

private:
    EngineConfig config_;
    Time time_;
    RoutineScheduler routines_{time_};
    InvokeScheduler invokes_{time_};
    Input input_;
    InputDevices inputDevices_;
    PhysicsWorld physics_;
    Sprites sprites_;
    AudioClips audioClips_;  // outlives audio_, whose voices point at its clips
    AudioSystem audio_;
    Random random_;
    Toasts toasts_;
    Screen screen_;
    SpriteRendererList spriteRenderers_;
    UiSystem ui_{*this};
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Preferences> preferences_;
    World world_{*this};
    SceneManager scenes_{*this};
    DeploymentSettings deployment_;
    Platform platform_{config_.headless};
    AdvertisementOverlay adOverlay_;
    // After the world: pending advertising and game-services callbacks go before the objects they may refer to.
    std::unique_ptr<AdvertisingService> advertising_;
    std::unique_ptr<GameServices> gameServices_;
    FrameRenderer* renderer_ = nullptr;
    FrameProfile* profile_ = nullptr;
    FrameTap* tap_ = nullptr;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
};

}  // namespace engine
