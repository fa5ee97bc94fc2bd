#include "tests/support/TestEngine.h"

#include "engine/core/Log.h"

namespace testing_support {

namespace {
// Engines may overlap (a test that starts the game a second time): stderr speaks again when the last one ends.
int quietEngines = 0;
}  // namespace

detail::ProgramStaticsReleased::ProgramStaticsReleased() {
    releaseProgramStatics();
    if (quietEngines++ == 0) engine::log::setStderrEnabled(false);
}

detail::ProgramStaticsReleased::~ProgramStaticsReleased() {
    releaseProgramStatics();
    if (--quietEngines == 0) engine::log::setStderrEnabled(true);
}

TestEngine::TestEngine(engine::EngineConfig config) : engine::Engine(std::move(config)) {
    input().addSource(scripted_);
}

TestEngine::~TestEngine() {
    input().removeSource(scripted_);
    // Released while the engine's objects still exist, as the program does before it ends.
    releaseProgramStatics();
}

}  // namespace testing_support
