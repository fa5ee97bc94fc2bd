#pragma once
// Scenes by build index and name. A load is a request carried out at the end of the frame:
// the old scene's objects are removed (with their hooks), sceneUnloaded fires, the new scene is built,
// sceneLoaded fires and scene time restarts. Objects kept with dontDestroyOnLoad stay.
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

// An asynchronous load: progress moves to 0.9 while the scene is prepared and stays there until activation is
// allowed; the scene then activates at the end of a frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool prepared_ = false;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    // Work done before activation (making the scene's pictures and sounds, for example).
    using Preparer = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(int buildIndex, std::string name, Builder builder, Preparer prepare = {});
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    bool hasScene(std::string_view name) const;
    // Every registered scene, in build index order.
    std::vector<SceneInfo> registeredScenes() const;

    // Plain loads; an unknown scene is an error line and nothing changes.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    const SceneInfo& activeScene() const { return active_; }

    Event<const SceneInfo&> sceneLoaded;
    Event<const SceneInfo&> sceneUnloaded;
    // Raised when a scene is about to be built: the old scene is gone and scene time has restarted, and nothing
    // of the new one exists yet (a recorder takes the state a match starts from here).
    Event<const SceneInfo&> sceneBuilding;
    // The scene a change asked for this frame will bring, or empty when none is due.
    std::string pendingSceneName() const;

    // The engine's frame calls this at its end: carries out a requested change or an allowed activation.
    void applyPendingChange();
    // Builds a scene at once (start-up and tests); the same steps as a requested change.
    void switchTo(int buildIndex);

private:
    struct Entry {
        SceneInfo info;
        Builder builder;
        Preparer prepare;
    };
    const Entry* entryFor(int buildIndex) const;
    const Entry* entryFor(std::string_view name) const;
    std::shared_ptr<AsyncOperation> startAsync(const Entry* entry, std::string_view asked);

    Engine& engine_;
    std::vector<Entry> scenes_;
    SceneInfo active_;
    std::optional<int> pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int pendingAsyncIndex_ = -1;
};

}  // namespace engine
