#pragma once
// A fresh headless engine for one test. Around it the program's statics are released (before, so that nothing
// a previous test left behind reaches in; after, so that no static link outlives the objects it names), and the
// log's stderr copy is quiet while it lives (log lines still reach a LogCapture). It carries the one scripted
// input of the tests: axes, buttons and the pointer set from the test, sampled every frame.
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestConfig.h"

namespace testing_support {

// Each test program says what its statics are: the game's tests release the game's through the one function the
// game keeps for it; the engine's tests have none.
void releaseProgramStatics();

namespace detail {
// A base so that it is set up before the engine and undone after it.
class ProgramStaticsReleased {
protected:
    ProgramStaticsReleased();
    ~ProgramStaticsReleased();
};
}  // namespace detail

class TestEngine final : private detail::ProgramStaticsReleased, public engine::Engine {
public:
    explicit TestEngine(engine::EngineConfig config = testConfig());
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    engine::ScriptedInput& scriptedInput() { return scripted_; }

private:
    engine::ScriptedInput scripted_{time()};
};

}  // namespace testing_support
