// coil-arena in a browser. The page (web/index.html) has loaded the data folders from the browser's storage and
// turned the few options its address may carry into arguments before main runs. main builds the game and hands
// one turn of the window's loop to the browser's frame callback, then returns: the page keeps the game alive.
#include "BrowserMain.h"
#include "CommandLine.h"
#include "GameApp.h"
#include "WindowedLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/StorageSync.h"

#include <SDL.h>
#include <emscripten.h>

#include <variant>

namespace {

GameApp* game = nullptr;
WindowedLoop* loop = nullptr;
bool touchSeen = false;
void (*frameWatcher)() = nullptr;

// The page copies the data folders to storage after the write; writes close together are copied once.
// The EM_JS bodies are JavaScript, which the C++ formatter does not know.
// clang-format off
EM_JS(void, persistDataFolders, (), {
    if (Module.coilPersist) Module.coilPersist();
});
EM_JS(int, storageRefused, (), { return Module.coilStorageRefused ? 1 : 0; });
EM_JS(int, timerPaced, (), { return Module.coilTimerLoop ? 1 : 0; });
EM_JS(void, firstFrameShown, (), {
    Module.coilFirstFrameAt = performance.now();
    if (window.coilPage && window.coilPage.started) window.coilPage.started();
});
EM_JS(void, gameEnded, (int code), {
    if (window.coilPage && window.coilPage.ended) window.coilPage.ended(code);
});
// clang-format on

// The first touch brings up the on-screen joystick and sprint button, as on a phone; the settings file is left
// alone, so a desktop that was never touched keeps its mouse.
void watchForTouch(const SDL_Event& e) {
    if (touchSeen || e.type != SDL_FINGERDOWN) return;
    touchSeen = true;
    engine::InputSettings input = game->engine().inputDevices().settings();
    if (input.mode == engine::InputSettings::Mode::TouchJoystick) return;
    input.mode = engine::InputSettings::Mode::TouchJoystick;
    game->engine().inputDevices().setSettings(input);
    engine::log::info("a touch: steering with the on-screen joystick");
}

void frame() {
    static bool shown = false;
    const bool running = loop->frame();
    if (frameWatcher) frameWatcher();
    if (!shown) {
        shown = true;
        firstFrameShown();
    }
    if (running) return;
    emscripten_cancel_main_loop();
    const int code = game->finish(0);
    engine::log::info("the game has ended ({})", code);
    gameEnded(code);
}

}  // namespace

GameApp* browserGame() { return game; }

void setBrowserFrameWatcher(void (*watcher)()) { frameWatcher = watcher; }

int main(int argc, char** argv) {
    auto parsed = CommandLine::parse(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    // Lives as long as the page: the browser calls frame() after main has returned.
    game = new GameApp(std::get<LaunchOptions>(std::move(parsed)));
    if (const std::optional<int> code = game->start()) return *code;
    engine::StorageSync::setListener(persistDataFolders);
    loop = game->openWindow(true, watchForTouch);
    if (!loop) return 1;
    if (storageRefused()) {
        game->engine().toasts().show("This browser keeps no data for the page: progress will not be kept", 6.0);
    }
    // The display's frames (requestAnimationFrame) for players; a timer when the page asks for one (headless
    // browsers hold back display frames).
    emscripten_set_main_loop(frame, 0, false);
    if (timerPaced()) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 16);
    return 0;
}
