#include "GameApp.h"

#include "FrameTools.h"
#include "MatchTools.h"
#include "ReplaySession.h"
#include "WindowedLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/DataFolders.h"
#include "engine/ui/AdvertisementView.h"
#include "game/progress/WornSkin.h"
#include "game/progress/saveLoadSystem.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/GameStateHash.h"
#include "game/tools/MatchRecorder.h"
#include "game/tools/ReplayDesk.h"
#include "game/tools/ReplayWatch.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

namespace {

std::atomic<bool> stopAsked{false};

void askToStop(int) { stopAsked = true; }

}  // namespace

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

// The window and the tools go before the engine, the engine before the records its objects point into.
GameApp::~GameApp() {
    loop_.reset();
    tools_.reset();
    recorder_.reset();
    engine_.reset();
    replays_.reset();
}

bool GameApp::chooseFirstScene() const {
    auto& scenes = engine_->scenes();
    const auto known = scenes.registeredScenes();
    if (!options_.scene.empty()) {
        scenes.loadScene(options_.scene);
    } else if (known.empty()) {
        engine::log::error("the game has no scenes to start");
        return false;
    } else {
        if (known.front().buildIndex != 0)
            engine::log::info("no scene with build index 0; starting \"{}\"", known.front().name);
        scenes.loadScene(known.front().buildIndex);
    }
    scenes.applyPendingChange();
    return true;
}

int GameApp::run() {
    if (const std::optional<int> code = start()) return *code;
    int code = 0;
    if (options_.headless) {
        code = runHeadless();
    } else if (WindowedLoop* loop = openWindow(false)) {
        while (loop->frame()) {
        }
    } else {
        code = 1;
    }
    return finish(code);
}

std::optional<int> GameApp::start() {
    const engine::DataFolders folders = engine::DataFolders::fromProcessEnvironment(options_.dataDir);
    // Before anything is read or written: a second instance on this folder leaves without touching it.
    folderLock_ = std::make_unique<engine::DataFolderLock>(engine::DataFolderLock::take(folders.data));
    const engine::DataFolderLock& lock = *folderLock_;
    if (lock.state() == engine::DataFolderLock::State::HeldElsewhere) {
        const std::string message = fmt::format("the game is already running with the data folder {}{}",
                                                folders.data.string(),
                                                lock.detail().empty() ? std::string()
                                                                      : fmt::format(" (process {})", lock.detail()));
        std::cerr << "coil-arena: " << message << "\n";
        if (!options_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Coil Arena", message.c_str(), nullptr);
        return 1;
    }
    engine::EngineConfig config;
    config.fixedFrameTime = options_.fixedDt;
    config.seed = options_.seed ? *options_.seed : std::random_device{}();
    config.dataFolder = folders.data;
    config.headless = options_.headless;
    assets_ = std::make_unique<DataAssets>();
    DataAssets& assets = *assets_;
    assets.timedDirectStart = options_.timed;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::Engine& engine = *engine_;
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
    engine::log::info("coil-arena {} starting{}, seed {}", COIL_VERSION, options_.headless ? " headless" : "",
                      config.seed);
    if (lock.state() == engine::DataFolderLock::State::Unavailable) {
        engine::log::error("cannot lock the data folder ({}); another instance on it would not be noticed",
                           lock.detail());
    }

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
    if (!options_.scene.empty()) {
        saveLoadSystem::getData(engine.preferences(), assets.coins, assets.skinsGround);
        WornSkin::settle(engine.preferences(), assets.skinsGround);
    }
    // Before the first scene, so that a match the run starts in is recorded from its first frame.
    recorder_ = std::make_unique<MatchRecorder>(engine, assets, folders.data / "replays");
    recorder_->stateHash = [&engine, &assets] { return GameStateHash::of(engine, assets); };
    // The screens' WATCH buttons: the match so far, the best run, the ranking's runs.
    replays_ = std::make_unique<ReplayDesk>(engine, folders.data / "replays", recorder_.get());
    assets.replays = replays_.get();
    // The run's match counters are part of the state a recording's hashes hold: a watch counts as the run did.
    replays_->makePlayback = [this](const ReplayFile& file, const ReplayFrames& frames) {
        return std::make_unique<ReplaySession>(file, frames, watchTools_, true);
    };
    if (!chooseFirstScene()) return 1;
    tools_ = std::make_unique<MatchTools>(options_, assets);
    tools_->attach(engine);
    return std::nullopt;
}

WindowedLoop* GameApp::openWindow(bool pacedByHost, std::function<void(const SDL_Event&)> onEvent) {
    WindowedLoop::Options lo;
    lo.window.size = {settings_.window.width, settings_.window.height};
    lo.window.fullscreen = settings_.window.fullscreen;
    lo.window.vsync = settings_.window.vsync;
    lo.memoryFile = windowMemoryFile_;
    lo.settings = settings_.window;
    lo.sizeAsked = options_.window;
    lo.fullscreenAsked = options_.fullscreen;
    lo.frames = options_.frames;
    lo.screenshot = options_.screenshot;
    lo.pacedByHost = pacedByHost;
    lo.onEvent = std::move(onEvent);
    lo.replays = replays_.get();
    loop_ = WindowedLoop::open(*engine_, std::move(lo));
    return loop_.get();
}

int GameApp::finish(int code) {
    if (loop_) {
        const int windowCode = loop_->finish();
        if (code == 0) code = windowCode;
        loop_.reset();
    }
    if (!tools_->writeReport(*engine_) && code == 0) code = 1;
    GameScenes::releaseStatics();
    return code;
}

int GameApp::runHeadless() {
    engine::Engine& engine = *engine_;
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
    // A recording watched from the game's WATCH buttons: played a frame per turn of the loop while the game
    // stands still, until its end (nobody is there to press BACK); --frames counts those turns too, so that a
    // --screenshot can show it.
    std::unique_ptr<ReplayWatch> watch;
    std::uint64_t turns = 0;
    auto start = std::chrono::steady_clock::now();
    while (!engine.hasQuit()) {
        const auto previous = start;
        start = std::chrono::steady_clock::now();
        const bool last = stopAsked || (options_.frames && turns + 1 >= static_cast<std::uint64_t>(*options_.frames));
        ++turns;
        if (watch) {
            watch->advance(options_.fixedDt.value_or(std::chrono::duration<double>(start - previous).count()));
            if (last && shot) {
                watch->engine().screen() = engine.screen();
                watch->show();
                shot->render(watch->engine());
            }
            if (last || watch->atEnd()) {
                watch.reset();
                replays_->watchEnded();
            }
            if (last) {
                engine.quit();
                engine.step();  // the quit hooks: records stored, the recording ended
            }
        } else {
            if (last) {
                engine.quit();
                if (shot) engine.setRenderer(shot.get());
            }
            engine.step();
            if (replays_->watchWaiting() && !engine.hasQuit()) watch = replays_->takeWatch();
        }
        if (!options_.fixedDt) pace(start, engine.time().targetFrameRate());
    }
    engine.setRenderer(nullptr);
    if (shot && !saveScreenshot(*shot, engine, options_.screenshot)) return 1;
    return 0;
}
