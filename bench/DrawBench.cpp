// The CPU side of drawing: culling, sorting and building the vertices of the world's sprites and handing them to
// SDL, measured against SDL_RenderCopyEx with a colour mod per sprite and against one SDL_RenderGeometry batch
// built by hand, all on the same SDL renderer in the same process. Presenting (where the pixels are made) is left
// out of the timing. Needs a display: scripts/bench runs the program under a virtual X server when there is none.
// SDL's OpenGL renderer is asked for; its software renderer is the fallback.
#include "AllocationCounter.h"
#include "MatchRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPass.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The window, the engine's screen and the hand-computed pixel positions share this size, so that
// the benchmarks draw the same field at the same scale.
constexpr int kWidth = 1920, kHeight = 1080;

// Holds the one window and renderer that the drawing benchmarks share. Either renderer is set, or
// it is null and problem says which step of the setup failed.
struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string driver;
    std::string problem;

    // Setup runs at the first call, not at program start, so the display is left alone until
    // something asks for it. A failed setup is not retried: later calls find the same problem
    // text. There is no destructor, so the window and renderer stay open until the process ends.
    static Display& get() {
        static Display d;
        return d;
    }

private:
    Display() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            problem = std::string("no display: ") + SDL_GetError();
            return;
        }
        // Both hints are read when the renderer is created, so they must come before
        // SDL_CreateRenderer. SDL 2 turns batching off by default when a driver is asked for by
        // name, and the second hint turns it back on.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("coil-bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                  SDL_WINDOW_HIDDEN);
        if (!window) {
            problem = std::string("no window: ") + SDL_GetError();
            return;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            problem = std::string("no renderer: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) driver = info.name;
        // This covers SDL's own fills and lines; a texture carries its own blend mode, which
        // whiteTexture sets.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
};

}  // namespace

namespace bench {
// Null when the setup failed, so a caller has to check it. The first call may be what opens the
// window.
SDL_Renderer* benchmarkRenderer() { return Display::get().renderer; }
}  // namespace bench

namespace {

// Must come first in a benchmark that uses the renderer: on false the state already carries the
// error, and the caller has to return before its timing loop. The driver's name goes into the
// label because figures from OpenGL and from the software fallback are not comparable.
bool ready(benchmark::State& state) {
    Display& d = Display::get();
    if (!d.renderer) {
        state.SkipWithError(d.problem.c_str());
        return false;
    }
    state.SetLabel(d.driver);
    return true;
}

// Hands the queued commands to the driver and presents, outside the timing; the driver's share is kept apart.
struct Presenter {
    double flushSeconds = 0;
    std::uint64_t frames = 0;
    // Called at the end of an iteration with the timer running, as PauseTiming expects. The flush
    // goes before the present so that its time is measured by itself; otherwise SDL_RenderPresent
    // would submit the queued commands and the two costs would be mixed.
    void operator()(benchmark::State& state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        SDL_RenderFlush(Display::get().renderer);
        flushSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        SDL_RenderPresent(Display::get().renderer);
        state.ResumeTiming();
    }
    void report(benchmark::State& state) const {
        // An average in microseconds: 0.3 s of flushing over 1,000 frames is reported as 300. With
        // no frames the counter is left out, which avoids a division by zero.
        if (frames) state.counters["driver_us_per_frame"] = 1e6 * flushSeconds / static_cast<double>(frames);
    }
};

// 10,000 sprites on the x–z plane, all in view, each turned and tinted its own way.
struct Field {
    static constexpr int kSprites = 10000;
    static constexpr float kHalfHeight = 100.0f;  // the camera's orthographic size
    std::vector<glm::vec3> positions;
    std::vector<float> angles;
    std::vector<engine::Color> tints;
    float size = 3.0f;

    // The fixed seed repeats the same field from run to run, so figures can be compared. Half the
    // width is 100 * 1920 / 1080, about 177.8 units; it is the centres that are kept within the
    // view, so sprites at the edge may reach past it.
    Field() {
        engine::Random random(11);
        const float halfWidth = kHalfHeight * kWidth / kHeight;
        for (int i = 0; i < kSprites; ++i) {
            // Heights cycle through 50 layers from 0 to 0.049 with 200 sprites on each, so a sort
            // by height meets many ties. Braces evaluate left to right, which fixes the order in
            // which the random numbers are drawn.
            positions.push_back({random.range(-halfWidth, halfWidth), 0.001f * static_cast<float>(i % 50),
                                 random.range(-kHalfHeight, kHalfHeight)});
            angles.push_back(random.range(0.0f, 6.2831853f));
            tints.push_back({random.range(0.2f, 1.0f), random.range(0.2f, 1.0f), random.range(0.2f, 1.0f), 1.0f});
        }
    }
    // The scale is 1080 / 200 = 5.4 pixels per unit, with the world's origin at the centre of the
    // screen. World z grows upwards and screen y downwards, hence the minus: (100, 50) lands on
    // (1500, 270).
    glm::vec2 toScreen(glm::vec2 xz) const {
        const float pixels = kHeight / (2.0f * kHalfHeight);
        return {xz.x * pixels + kWidth * 0.5f, kHeight * 0.5f - xz.y * pixels};
    }
    float pixelsPerUnit() const { return kHeight / (2.0f * kHalfHeight); }
};

// Built once and shared, so the engine and both hand-written baselines draw the same positions,
// angles and tints.
const Field& field() {
    static Field f;
    return f;
}

engine::EngineConfig frames60() {
    engine::EngineConfig c;
    c.fixedFrameTime = 1.0 / 60.0;
    return c;
}

// The field of sprites as the engine's objects, stepped once so their world values are known.
struct FieldScene {
    engine::Engine engine{frames60()};
    engine::GameObject* cameraObject = nullptr;

    FieldScene() {
        const Field& f = field();
        engine.screen() = {kWidth, kHeight, 1.0f};
        const engine::Sprite* picture = engine.sprites().add("disc", 32, 32);
        cameraObject = &engine.createObject("Camera");
        // The same half height as in Field::toScreen, to give the engine's view the baselines' 5.4
        // pixels per unit.
        cameraObject->addComponent<engine::Camera>().orthographicSize = Field::kHalfHeight;
        for (int i = 0; i < Field::kSprites; ++i) {
            engine::GameObject& o = engine.createObject("s");
            auto& r = o.addComponent<engine::SpriteRenderer>(picture, f.tints[static_cast<std::size_t>(i)]);
            r.size = f.size;
            o.transform().setPosition(f.positions[static_cast<std::size_t>(i)]);
            // Turning about y keeps the sprite flat in the x–z plane. The angle is in radians, and
            // on toScreen's axes a positive one turns clockwise, as in the baselines.
            o.transform().setRotation(glm::angleAxis(f.angles[static_cast<std::size_t>(i)], glm::vec3(0, 1, 0)));
        }
        engine.step();
    }
};

// The engine's own part of drawing the field (culling, the sort, the vertices), without SDL: what the goal of
// 50 ns per sprite is about. The whole render with SDL's queue is BM_DrawEngine10k.
void BM_DrawWorldPass10k(benchmark::State& state) {
    // There is no call to ready() because this part uses no SDL renderer, so it can be measured
    // without a display.
    FieldScene scene;
    engine::SpriteAtlas atlas;
    // The atlas and the view are prepared once, outside the timing, since neither the sprites nor
    // the camera change between passes.
    atlas.update(scene.engine.sprites());
    const engine::CameraView view = engine::CameraView::of(*scene.cameraObject->getComponent<engine::Camera>(),
                                                           scene.engine.screen());
    engine::DrawList list;
    std::size_t drawn = 0;
    // Read after the setup, so that its allocations stay out of the count. Any growth of the list
    // during the first pass is still counted, spread over the iterations.
    const std::uint64_t allocationsBefore = bench::allocationsSoFar().allocations;
    for (auto _ : state) {
        list.clear();
        drawn = engine::WorldPass::build(scene.engine.spriteRenderers(), view, atlas, list).drawn;
        // Keeps the compiler from dropping vertex work whose result nothing else reads.
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["sprites"] = static_cast<double>(drawn);
    state.counters["allocs_per_pass"] = static_cast<double>(bench::allocationsSoFar().allocations - allocationsBefore) /
                                        static_cast<double>(state.iterations());
    // The flags multiply the count by the iterations, divide by the measured time and then invert,
    // which gives seconds per sprite: 10,000 sprites in 400 us make 4e-8, that is 40 ns.
    state.counters["ns_per_sprite"] = benchmark::Counter(static_cast<double>(drawn),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

// Times render() with SDL's queueing of commands, while Presenter keeps the flush and the present
// out. The scene is not stepped between iterations, so the figures read from the last frame after
// the loop stand for the others too.
void BM_DrawEngine10k(benchmark::State& state) {
    if (!ready(state)) return;
    FieldScene scene;
    engine::Engine& engine = scene.engine;
    engine::RenderResources resources;
    resources.glyphs.reset();
    engine::SdlFrameRenderer renderer(Display::get().renderer, resources);
    renderer.render(engine);  // uploads the atlas
    Presenter present;
    for (auto _ : state) {
        renderer.render(engine);
        present(state);
    }
    present.report(state);
    state.counters["sprites"] = static_cast<double>(renderer.lastFrame().spritesDrawn);
    state.counters["draw_calls"] = renderer.lastFrame().worldDrawCalls;
    state.counters["ns_per_sprite"] = benchmark::Counter(static_cast<double>(renderer.lastFrame().spritesDrawn),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

// Made at the first call from the shared renderer, so ready() must have succeeded before. It is
// plain white because a tint multiplies the texel, and white times a tint is the tint itself.
SDL_Texture* whiteTexture() {
    static SDL_Texture* t = [] {
        SDL_Texture* made = SDL_CreateTexture(Display::get().renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              32, 32);
        std::vector<std::uint32_t> pixels(32 * 32, 0xFFFFFFFFu);
        // The last argument is the length of a row in bytes: 32 pixels of 4 bytes, 128.
        SDL_UpdateTexture(made, nullptr, pixels.data(), 32 * 4);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        return made;
    }();
    return t;
}

// Clamping first keeps an out-of-range value from wrapping in the cast to eight bits. 0.5 becomes
// 127.5 and rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The baseline with a separate SDL call per sprite. Converting positions and tints happens inside
// the timing, as it does in the batch below.
void BM_DrawRenderCopyEx10k(benchmark::State& state) {
    if (!ready(state)) return;
    const Field& f = field();
    SDL_Renderer* r = Display::get().renderer;
    SDL_Texture* texture = whiteTexture();
    const float pixels = f.size * f.pixelsPerUnit();
    Presenter present;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < Field::kSprites; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const glm::vec2 c = f.toScreen({f.positions[k].x, f.positions[k].z});
            // SDL wants the top left corner, so half a side is taken off the centre; a side is 3 *
            // 5.4 = 16.2 pixels.
            const SDL_FRect box{c.x - 0.5f * pixels, c.y - 0.5f * pixels, pixels, pixels};
            // The modulation is state of the texture that the copy picks up when it is called, so
            // it has to be set before each copy.
            SDL_SetTextureColorMod(texture, channel(f.tints[k].r), channel(f.tints[k].g), channel(f.tints[k].b));
            SDL_SetTextureAlphaMod(texture, channel(f.tints[k].a));
            // SDL takes degrees, hence the factor 180 / pi. The null centre makes it turn the box
            // about its own middle.
            SDL_RenderCopyExF(r, texture, nullptr, &box, f.angles[k] * 57.29578, nullptr, SDL_FLIP_NONE);
        }
        present(state);
    }
    present.report(state);
    state.counters["ns_per_sprite"] = benchmark::Counter(Field::kSprites,
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void BM_DrawOneGeometryBatch10k(benchmark::State& state) {
    if (!ready(state)) return;
    const Field& f = field();
    SDL_Renderer* r = Display::get().renderer;
    SDL_Texture* texture = whiteTexture();
    const float half = 0.5f * f.size * f.pixelsPerUnit();
    // Both vectors live outside the loop: clear() keeps their capacity, so after the first
    // iteration the 40,000 vertices and 60,000 indices need no new memory.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Presenter present;
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        for (int i = 0; i < Field::kSprites; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const glm::vec2 c = f.toScreen({f.positions[k].x, f.positions[k].z});
            // Scaling by half a side here reduces the corner formulas to sums. At angle 0, cs is
            // 8.1 and sn is 0, so the corners lie 8.1 pixels from c along both axes.
            const float cs = std::cos(f.angles[k]) * half, sn = std::sin(f.angles[k]) * half;
            const SDL_Color colour{channel(f.tints[k].r), channel(f.tints[k].g), channel(f.tints[k].b),
                                   channel(f.tints[k].a)};
            const int first = static_cast<int>(vertices.size());
            vertices.push_back({{c.x - cs + sn, c.y - sn - cs}, colour, {0, 0}});
            vertices.push_back({{c.x + cs + sn, c.y + sn - cs}, colour, {1, 0}});
            vertices.push_back({{c.x + cs - sn, c.y + sn + cs}, colour, {1, 1}});
            vertices.push_back({{c.x - cs - sn, c.y - sn + cs}, colour, {0, 1}});
            // Two triangles share the diagonal from corner 0 to corner 2. The third sprite starts
            // at vertex 8 and adds 8, 9, 10, 8, 10, 11.
            for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Triangles are drawn in index order, so a later sprite covers an earlier one.
        // SDL_RenderGeometry takes colour from the vertices and ignores the texture's modulation,
        // so what BM_DrawRenderCopyEx10k left on the shared texture has no effect.
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        present(state);
    }
    present.report(state);
    state.counters["ns_per_sprite"] = benchmark::Counter(Field::kSprites,
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

// The default match as the player sees it after ten seconds: the world and the HUD, every frame a new state.
void BM_DrawMatch(benchmark::State& state) {
    if (!ready(state)) return;
    bench::MatchRun run({});
    run.engine().screen() = {kWidth, kHeight, 1.0f};
    run.frames(600);
    engine::RenderResources resources;
    engine::SdlFrameRenderer renderer(Display::get().renderer, resources);
    // An untimed first render keeps one-time work, such as uploads, out of the figures.
    renderer.render(run.engine());
    double sprites = 0, calls = 0, uiCalls = 0;
    std::uint64_t frames = 0, renderAllocations = 0;
    Presenter present;
    for (auto _ : state) {
        // The match moves on with the timer stopped, so the simulation is not charged to drawing.
        state.PauseTiming();
        run.engine().step();
        state.ResumeTiming();
        // Read after the step and compared before the present, so the count covers the render
        // alone.
        const std::uint64_t allocationsBefore = bench::allocationsSoFar().allocations;
        {
            // The inner braces end this object's life before the allocations are read again.
            const bench::AllocationStacks stacks;
            renderer.render(run.engine());
        }
        renderAllocations += bench::allocationsSoFar().allocations - allocationsBefore;
        present(state);
        sprites += static_cast<double>(renderer.lastFrame().spritesDrawn);
        calls += renderer.lastFrame().worldDrawCalls;
        uiCalls += renderer.lastFrame().uiDrawCalls;
        ++frames;
    }
    present.report(state);
    // The match changes from frame to frame, so these are averages over the loop and not the last
    // frame's values.
    state.counters["sprites"] = sprites / frames;
    state.counters["world_draw_calls"] = calls / frames;
    state.counters["ui_draw_calls"] = uiCalls / frames;
    state.counters["allocs_per_render"] = static_cast<double>(renderAllocations) / static_cast<double>(frames);
    state.counters["ns_per_sprite"] = benchmark::Counter(sprites / frames,
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

// MinTime becomes part of the reported name, here "/min_time:0.500", and GoalsReport looks the run
// up by that full name. Changing the time drops the row from its table.
BENCHMARK(BM_DrawWorldPass10k)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_DrawEngine10k)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_DrawRenderCopyEx10k)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_DrawOneGeometryBatch10k)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
// A fixed count makes each run draw the same stretch of the match, the 300 frames after the first
// 600. It also gives the name the "/iterations:300" that GoalsReport expects.
BENCHMARK(BM_DrawMatch)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
