#include "GameApp.h"

#include "MatchTools.h"
#include "Window.h"
#include "WindowMemory.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/services/DataFolders.h"
#include "engine/ui/AdvertisementView.h"
#include "game/progress/saveLoadSystem.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/MatchRecorder.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

namespace {

std::atomic<bool> stopAsked{false};

void askToStop(int) { stopAsked = true; }

// Draws the frame into two renderers: the window's and the screenshot's.
class BothRenderers : public engine::FrameRenderer {
public:
    BothRenderers(engine::FrameRenderer& a, engine::FrameRenderer& b) : a_(a), b_(b) {}
    void render(engine::Engine& engine) override {
        b_.render(engine);
        a_.render(engine);
    }

private:
    engine::FrameRenderer& a_;
    engine::FrameRenderer& b_;
};

// Waits out the rest of a frame that should last 1/fps seconds.
void pace(std::chrono::steady_clock::time_point frameStart, int fps) {
    if (fps <= 0) return;
    const auto end = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(end);
}

// A paused game: the last frame, dimmed, with a pause sign in the middle.
void drawPaused(SDL_Renderer* r, glm::ivec2 size) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 8, 10, 20, 150);
    SDL_RenderFillRect(r, nullptr);
    const int h = size.y / 6, w = h / 3;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 230);
    const SDL_Rect left{size.x / 2 - w - w / 2, size.y / 2 - h / 2, w, h};
    const SDL_Rect right{size.x / 2 + w / 2, size.y / 2 - h / 2, w, h};
    SDL_RenderFillRect(r, &left);
    SDL_RenderFillRect(r, &right);
}

bool saveScreenshot(engine::ScreenshotRenderer& shot, engine::Engine& engine, const std::filesystem::path& file) {
    // A frame the game ended by itself before the last step could be drawn: draw the final state.
    if (!shot.hasPicture()) shot.render(engine);
    return shot.save(file);
}

}  // namespace

bool GameApp::isLastFrame(const engine::Engine& engine) const {
    return options_.frames && engine.time().frameCount() + 1 >= static_cast<std::uint64_t>(*options_.frames);
}

bool GameApp::chooseFirstScene(engine::Engine& engine) const {
    auto& scenes = engine.scenes();
    const auto known = scenes.registeredScenes();
    if (!options_.scene.empty()) {
        scenes.loadScene(options_.scene);
    } else if (known.empty()) {
        engine::log::error("the game has no scenes to start");
        return false;
    } else {
        if (known.front().buildIndex != 0) engine::log::info("no scene with build index 0; starting \"{}\"", known.front().name);
        scenes.loadScene(known.front().buildIndex);
    }
    scenes.applyPendingChange();
    return true;
}

int GameApp::run() {
    const engine::DataFolders folders = engine::DataFolders::fromProcessEnvironment(options_.dataDir);
    engine::EngineConfig config;
    config.fixedFrameTime = options_.fixedDt;
    config.seed = options_.seed ? *options_.seed : std::random_device{}();
    config.dataFolder = folders.data;
    config.headless = options_.headless;
    // The records shared by every scene: made before the engine, whose objects point into them.
    DataAssets assets;
    assets.timedDirectStart = options_.timed;
    engine::Engine engine(config);
    // A bad --scene is a command-line error: one line, before anything else is said or made.
    GameScenes::registerAll(engine, assets);
    if (!options_.scene.empty() && !engine.scenes().hasScene(options_.scene)) {
        std::string names;
        for (const auto& s : engine.scenes().registeredScenes()) names += (names.empty() ? "" : ", ") + s.name;
        std::cerr << "coil-arena: --scene: there is no scene named \"" << options_.scene << "\" (scenes: " << names
                  << ") (see --help)\n";
        return 2;
    }

    engine::log::openFile(folders.log / "coil-arena.log");
    settings_ = engine::Settings::load(folders.config / "settings.toml");
    windowMemoryFile_ = folders.log / "window.toml";
    engine.time().setTargetFrameRate(settings_.window.frameRate);
    engine::log::info("coil-arena {} starting{}, seed {}", COIL_VERSION, options_.headless ? " headless" : "", config.seed);

    engine.deployment() = settings_.deployment;
    engine.inputDevices().setSettings(settings_.input);
    // A press on a control belongs to the UI; steering and sprinting leave it alone.
    engine.inputDevices().setUiHitTest([&engine](glm::vec2 pixel) { return engine.ui().blocksPointerAt(pixel); });
    engine.audio().setMasterVolume(settings_.audio.volume);
    engine.audio().setGroupVolume(engine::AudioSource::Group::Music, settings_.audio.musicVolume);
    engine.audio().setGroupVolume(engine::AudioSource::Group::Effects, settings_.audio.effectsVolume);
    // Headless runs and --mute keep the silent backend, with the same state.
    if (!options_.headless && !options_.mute) engine.audio().openDevice();

    GameArt::install(engine);
    engine::AdvertisementView::install(engine);
    // The splash fills the records from the store; a run that starts elsewhere does it here, or leaving the
    // match would store records that were never read and lose the player's progress.
    if (!options_.scene.empty()) saveLoadSystem::getData(engine.preferences(), assets.coins, assets.skinsGround);
    // Before the first scene, so that a match the run starts in is recorded from its first frame.
    MatchRecorder recorder(engine, assets, folders.data / "replays");
    if (!chooseFirstScene(engine)) return 1;
    MatchTools tools(options_, assets);
    tools.attach(engine);
    int code = options_.headless ? runHeadless(engine) : runWindowed(engine);
    if (!tools.writeReport(engine) && code == 0) code = 1;
    GameScenes::releaseStatics();
    return code;
}

int GameApp::runHeadless(engine::Engine& engine) {
    const glm::ivec2 size = options_.window.value_or(glm::ivec2(1920, 1080));
    engine.screen() = {size.x, size.y, 1.0f};
    std::signal(SIGINT, askToStop);
    std::signal(SIGTERM, askToStop);

    // Fonts and the atlas only when something is to be drawn.
    std::unique_ptr<engine::RenderResources> resources;
    std::unique_ptr<engine::ScreenshotRenderer> shot;
    if (!options_.screenshot.empty()) {
        resources = std::make_unique<engine::RenderResources>();
        shot = std::make_unique<engine::ScreenshotRenderer>(*resources);
    }
    while (!engine.hasQuit()) {
        const auto start = std::chrono::steady_clock::now();
        if (stopAsked) engine.quit();
        if (isLastFrame(engine)) {
            engine.quit();
            if (shot) engine.setRenderer(shot.get());
        }
        engine.step();
        if (!options_.fixedDt) pace(start, engine.time().targetFrameRate());
    }
    engine.setRenderer(nullptr);
    if (shot && !saveScreenshot(*shot, engine, options_.screenshot)) return 1;
    return 0;
}

int GameApp::runWindowed(engine::Engine& engine) {
    Window::Options wo;
    wo.size = {settings_.window.width, settings_.window.height};
    wo.fullscreen = settings_.window.fullscreen;
    wo.vsync = settings_.window.vsync;
    if (auto remembered = WindowMemory::load(windowMemoryFile_, settings_.window)) {
        wo.size = {remembered->width, remembered->height};
        wo.fullscreen = remembered->fullscreen;
    }
    if (options_.window) wo.size = *options_.window;
    if (options_.fullscreen) wo.fullscreen = true;
    auto window = Window::open(wo);
    if (!window) return 1;

    engine::RenderResources resources;
    engine::SdlFrameRenderer frameRenderer(window->renderer(), resources);
    engine::ScreenshotRenderer shot(resources);
    BothRenderers both(frameRenderer, shot);
    engine.inputDevices().enableControllers();

    // Automated runs (--frames) never pause: a virtual display may move the focus at random.
    const bool pauseOnFocusLoss = !options_.frames;
    bool unfocused = false, controllerGone = false, quitAsked = false;
    const glm::ivec2 firstPoints = window->windowSize(), firstPixels = window->pixelSize();
    engine.inputDevices().setScreen(glm::vec2(firstPoints), glm::vec2(firstPixels));
    while (!engine.hasQuit()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (window->handleEvent(e)) continue;
            engine.ui().handleEvent(e);
            engine.inputDevices().handleEvent(e);
            switch (e.type) {
                case SDL_QUIT: quitAsked = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pauseOnFocusLoss) {
                        unfocused = true;
                        engine.pauseRequested();  // a match waits behind its pause screen for the player
                    }
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) unfocused = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_MOUSEBUTTONDOWN:
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERDEVICEADDED: controllerGone = false; break;
                default: break;
            }
        }
        const glm::ivec2 pixels = window->pixelSize(), points = window->windowSize();
        engine.screen() = {pixels.x, pixels.y, static_cast<float>(pixels.x) / static_cast<float>(points.x)};
        engine.inputDevices().setScreen(glm::vec2(points), glm::vec2(pixels));
        engine.audio().setAllPaused(unfocused || controllerGone);

        if ((unfocused || controllerGone) && !quitAsked) {
            // Paused: no frames run, game time stands still; the last frame stays on screen, dimmed.
            frameRenderer.render(engine);
            drawPaused(window->renderer(), pixels);
            SDL_RenderPresent(window->renderer());
            SDL_WaitEventTimeout(nullptr, 250);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool last = isLastFrame(engine) || quitAsked;
        if (last) engine.quit();
        engine.setRenderer(last && !options_.screenshot.empty() ? static_cast<engine::FrameRenderer*>(&both)
                                                                : &frameRenderer);
        engine.step();
        SDL_RenderPresent(window->renderer());
        // The controller that was steering went away: wait for the player (any key, click or button).
        if (engine.inputDevices().takeControllerInUseUnplugged() && pauseOnFocusLoss) {
            controllerGone = true;
            engine.pauseRequested();
        }
        if (!window->vsync()) pace(start, engine.time().targetFrameRate());
    }
    engine.setRenderer(nullptr);

    WindowMemory memory;
    memory.width = window->windowedSize().x;
    memory.height = window->windowedSize().y;
    memory.fullscreen = window->fullscreen();
    memory.settingsThen = settings_.window;
    memory.save(windowMemoryFile_);
    if (!options_.screenshot.empty() && !saveScreenshot(shot, engine, options_.screenshot)) return 1;
    return 0;
}
