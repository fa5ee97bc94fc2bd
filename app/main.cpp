// coil-arena: for now a headless demonstration of the engine layer. It builds a small scene of moving trigger
// volumes, runs it for a number of frames and says what happened.
#include "SaveFileCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <string_view>

namespace {

struct DemoStats {
    int enters = 0;
    int stays = 0;
};

// Circles the origin and counts the contacts it makes.
class Orbiter : public engine::Behaviour {
public:
    Orbiter(DemoStats& stats, float radius, float speed) : stats_(stats), radius_(radius), speed_(speed) {}
    void update() override {
        angle_ += speed_ * engine().time().deltaTime();
        transform().setPosition({radius_ * std::cos(angle_), 0.0f, radius_ * std::sin(angle_)});
    }
    void onTriggerEnter(engine::TriggerVolume&) override { ++stats_.enters; }
    void onTriggerStay(engine::TriggerVolume&) override { ++stats_.stays; }

private:
    DemoStats& stats_;
    float radius_, speed_, angle_ = 0.0f;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "savefile") return runSaveFileCommand(argc - 1, argv + 1);
    CLI::App app{"coil-arena: an arcade snake arena (engine demonstration build)"};
    int frames = 600;
    double fixedDt = 1.0 / 60.0;
    app.add_option("--frames", frames, "frames to run")->check(CLI::PositiveNumber);
    app.add_option("--fixed-dt", fixedDt, "seconds per frame")->check(CLI::PositiveNumber);
    app.set_version_flag("--version", COIL_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    engine::EngineConfig config;
    config.fixedFrameTime = fixedDt;
    engine::Engine engine(config);
    DemoStats stats;
    engine.scenes().registerScene(0, "Demo", [&](engine::Engine& e) {
        for (int i = 0; i < 40; ++i) {
            engine::GameObject& mover = e.createObject("mover" + std::to_string(i));
            mover.addComponent<engine::TriggerVolume>(1.0f);
            mover.addComponent<Orbiter>(stats, 5.0f + 0.5f * static_cast<float>(i % 8), i % 2 ? 1.0f : -1.3f);
        }
    });
    engine.scenes().switchTo(0);
    engine.runFrames(frames);
    engine::log::info("coil-arena engine demo: {} frames, {:.2f} s of game time, {} physics volumes, {} contacts "
                      "begun, {} continued",
                      engine.time().frameCount(), engine.time().time(), engine.physics().volumeCount(), stats.enters,
                      stats.stays);
    return 0;
}
