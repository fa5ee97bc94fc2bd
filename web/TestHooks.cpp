// What the browser test reads of the running game; linked into the test page only (coil-arena-test), never into
// the page players get. coil_test_state() answers with one JSON text: the --report of the run so far, the
// scene, the screen, the player's heading, and every control on screen with its box in CSS pixels, so the test
// can click and touch real positions and check what the game made of it.
//
// A page opened with window.coilTestHold = {scene, at} holds the game's time once that scene has run `at`
// seconds, until coil_test_release(): a slow machine then cannot carry a short scene (the splash) away before
// the test has looked at it.
#include "app/BrowserMain.h"
#include "app/GameApp.h"
#include "app/MatchTools.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

// Whether the page wants the game's time held now, in this scene at this scene time.
// The body is JavaScript, which the C++ formatter would break (=== becomes == =).
// clang-format off
EM_JS(int, holdWanted, (const char* scene, double seconds), {
    const hold = window.coilTestHold;
    return hold && hold.scene === UTF8ToString(scene) && seconds >= hold.at ? 1 : 0;
});
// clang-format on

bool held = false;

void watchFrame() {
    static bool done = false;  // one hold per page load
    GameApp* game = browserGame();
    if (done || !game) return;
    engine::Engine& engine = game->engine();
    if (!holdWanted(engine.scenes().activeScene().name.c_str(), engine.time().timeSinceLevelLoad())) return;
    engine.time().holdGameTime();
    held = done = true;
}

[[maybe_unused]] const bool watching = (setBrowserFrameWatcher(watchFrame), true);

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void coil_test_release() {
    GameApp* game = browserGame();
    if (!game || !held) return;
    held = false;
    game->engine().time().releaseGameTime();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* coil_test_state() {
    static std::string text;
    GameApp* game = browserGame();
    if (!game) return "{}";
    engine::Engine& engine = game->engine();
    nlohmann::json state;
    state["report"] = game->tools().report(engine);
    state["scene"] = engine.scenes().activeScene().name;
    state["time_scale"] = engine.time().timeScale();
    state["frame"] = engine.time().frameCount();
    state["scene_time"] = engine.time().timeSinceLevelLoad();
    state["held"] = held;
    const engine::Screen& screen = engine.screen();
    state["screen"] = {{"width", screen.width}, {"height", screen.height}, {"pixel_ratio", screen.pixelRatio}};
    state["input_mode"] = static_cast<int>(engine.inputDevices().settings().mode);
    state["toasts"] = engine.toasts().history();
    state["axes"] = {engine.input().getAxis("Horizontal"), engine.input().getAxis("Vertical")};
    if (Snake::player.get() && Snake::player->SnakeHead.get()) {
        const glm::vec3 forward = Snake::player->SnakeHead->transform().forward();
        // Degrees in the arena's plane, from +z towards +x.
        state["player_heading"] = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979;
    }
    nlohmann::json controls = nlohmann::json::array();
    const float ratio = screen.pixelRatio > 0.0f ? screen.pixelRatio : 1.0f;
    for (const engine::UiSystem::Node& node : engine.ui().nodes()) {
        if (!node.selectable || !node.object || !node.object->activeInHierarchy()) continue;
        const engine::UiRect& r = node.screen;
        controls.push_back({{"name", node.object->name()},
                            {"x", r.min.x / ratio},
                            {"y", r.min.y / ratio},
                            {"w", r.width() / ratio},
                            {"h", r.height() / ratio},
                            {"interactable", node.selectable->interactable()},
                            {"overlay", node.overlay}});
    }
    state["controls"] = std::move(controls);
    text = state.dump();
    return text.c_str();
}
