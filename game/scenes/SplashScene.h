#pragma once
// The splash (build index 0): the logo pops in over a dark backdrop while the progress records load, then the
// menu replaces it. The animation is authored for one second; the splash stretches it over its loading time.
namespace engine {
class Engine;
}

struct DataAssets;

class SplashScene {
public:
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kName = "Splash";
    // Seconds of the splash's clip; the splash shows for one second less, then the menu loads.
    static constexpr float kLoadingTime = 3.0f;

    static void build(engine::Engine& engine, DataAssets& assets);
};
