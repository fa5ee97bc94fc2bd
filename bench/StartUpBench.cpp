// Start-up: a fresh engine, every procedural picture and sound made (GameArt::install), and the first frame of a
// simple scene (a camera over a few of the made pictures) drawn and presented on the benchmark's display, or
// built headless when there is none. The splash shows for 3 s of loading: the goal is a tenth of that.
// The program makes its art on worker threads, the music behind the first frames; the benchmarks run pinned to one
// core, so this one is measured twice: on that core alone (argument 0), and with every core of the machine
// allowed, as the game runs (1). music_ready_ms is when the music is done, from the start of GameArt::install.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/GameArt.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {
SDL_Renderer* benchmarkRenderer();  // DrawBench.cpp: null without a display
}

namespace {

// Seconds since this process started, from the kernel's own records (a resolution of one clock tick).
double secondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat"), uptimeFile("/proc/uptime");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Lets this process run on every core for a while, and puts the old set back afterwards.
class AllCores {
public:
    explicit AllCores(bool wanted) {
        if (!wanted || sched_getaffinity(0, sizeof(saved_), &saved_) != 0) return;
        cpu_set_t all;
        CPU_ZERO(&all);
        for (long c = 0; c < sysconf(_SC_NPROCESSORS_ONLN) && c < CPU_SETSIZE; ++c) CPU_SET(static_cast<int>(c), &all);
        active_ = sched_setaffinity(0, sizeof(all), &all) == 0;
    }
    ~AllCores() {
        if (active_) sched_setaffinity(0, sizeof(saved_), &saved_);
    }
    AllCores(const AllCores&) = delete;
    AllCores& operator=(const AllCores&) = delete;

private:
    cpu_set_t saved_{};
    bool active_ = false;
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const AllCores cores(state.range(0) != 0);
    double artSeconds = 0, musicSeconds = 0;
    static double sinceProcessStart = -1;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.fixedFrameTime = 1.0 / 60.0;
        engine::Engine engine(config);
        const auto artStart = std::chrono::steady_clock::now();
        GameArt::install(engine);
        artSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - artStart).count();
        engine::GameObject& camera = engine.createObject("Camera");
        camera.addComponent<engine::Camera>().orthographicSize = 10.0f;
        for (const char* name : {"head0", "body0", "food0", "boosterSpeed"}) {
            engine.createObject(name).addComponent<engine::SpriteRenderer>(engine.sprites().load(name)).size = 3.0f;
        }
        if (SDL_Renderer* r = bench::benchmarkRenderer()) {
            engine::RenderResources resources;
            engine::SdlFrameRenderer renderer(r, resources);
            engine.setRenderer(&renderer);
            engine.step();
            SDL_RenderPresent(r);
            engine.setRenderer(nullptr);
        } else {
            engine.step();
        }
        if (sinceProcessStart < 0) sinceProcessStart = secondsSinceProcessStart();
        // The music goes on being made behind the first frames (the splash plays none); when it is done is
        // counted apart, not as start-up.
        state.PauseTiming();
        engine.audioClips().finishPending();
        musicSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - artStart).count();
        state.ResumeTiming();
    }
    state.counters["art_ms"] = 1e3 * artSeconds / static_cast<double>(state.iterations());
    state.counters["music_ready_ms"] = 1e3 * musicSeconds / static_cast<double>(state.iterations());
    state.counters["first_run_ms_since_process_start"] = 1e3 * sinceProcessStart;
    state.counters["drawn"] = bench::benchmarkRenderer() ? 1 : 0;
}
// First, so that "since process start" is the program's own first frame.
BENCHMARK(BM_StartUpToFirstFrame)->ArgName("all_cores")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
