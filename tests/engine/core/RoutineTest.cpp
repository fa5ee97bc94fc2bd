/*
 * Pins when routines and scheduled calls of a component run, wait and stop, measured in frames of
 * 1/60 s. Waiter's routines and hooks append to the fixture's journal, and the tests step the
 * engine and compare the entries, so order counts as much as content. Calling a routine method
 * only creates the Routine; its body first runs inside startRoutine, up to the first wait.
 */
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectMisuse.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::EngineTest;
using testing_support::Journal;

namespace {

class Waiter : public Behaviour {
public:
    explicit Waiter(Journal& journal) : journal_(journal) {}

    Routine gameSeconds(double s) {
        journal_.push_back("before");
        co_await seconds(s);
        journal_.push_back("after");
    }
    Routine wallClock(double ms) {
        co_await realtime(ms);
        journal_.push_back("wall");
    }
    Routine frames() {
        journal_.push_back("f0");
        co_await nextFrame();
        journal_.push_back("f1");
        co_await nextFrame();
        journal_.push_back("f2");
    }
    Routine endOfFrames() {
        co_await endOfFrame();
        journal_.push_back("end");
    }
    Routine inner() {
        journal_.push_back("inner-start");
        co_await nextFrame();
        journal_.push_back("inner-end");
    }
    // Awaiting inner runs it straight away up to its own first wait. Once inner ends, outer goes
    // on in that same frame without a wait of its own.
    Routine outer() {
        co_await inner();
        journal_.push_back("outer-end");
    }
    // Deactivation does not cut off code that is already running: the second entry is still
    // written, and the routine ends at the co_await.
    Routine deactivatesItself() {
        journal_.push_back("running");
        gameObject().setActive(false);
        journal_.push_back("still running until the next wait");
        co_await nextFrame();
        journal_.push_back("never");
    }
    // Adds an entry for each frame the object is active, which marks the place of lateUpdate
    // within the frame. Tests that don't care about it filter it out with without("late").
    void lateUpdate() override { journal_.push_back("late"); }
    void ping() { journal_.push_back("ping@" + std::to_string(engine().time().frameCount())); }

private:
    Journal& journal_;
};

class RoutineTest : public EngineTest {
protected:
    // The engine and journal come from the base class, so they exist before this initialiser uses
    // them.
    Waiter& waiter = engine.createObject("w").addComponent<Waiter>(journal);
    std::vector<std::string> without(const std::string& entry) const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            if (e != entry) out.push_back(e);
        }
        return out;
    }
};

}  // namespace

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    waiter.startRoutine(waiter.gameSeconds(0.5));
    EXPECT_THAT(journal, ElementsAre("before"));
}

TEST_F(RoutineTest, GameSecondsWaitForGameTime) {
    waiter.startRoutine(waiter.gameSeconds(0.5));
    engine.runFrames(29);  // 29/60 s < 0.5 s
    EXPECT_THAT(without("late"), ElementsAre("before"));
    engine.runFrames(1);
    EXPECT_THAT(without("late"), ElementsAre("before", "after"));
}

TEST_F(RoutineTest, AtTimeScaleZeroGameWaitsStandStillWhileWallClockWaitsGoOn) {
    engine.time().setTimeScale(0.0f);
    waiter.startRoutine(waiter.gameSeconds(0.1));
    waiter.startRoutine(waiter.wallClock(100));
    engine.runFrames(600);
    EXPECT_THAT(without("late"), ElementsAre("before", "wall"));
    engine.time().setTimeScale(1.0f);
    // 0.1 s is 6 frames, so 7 leave one to spare. Had the 600 frames at scale zero counted,
    // "after" would already have shown in the check above.
    engine.runFrames(7);
    EXPECT_THAT(without("late"), ElementsAre("before", "wall", "after"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    waiter.startRoutine(waiter.frames());
    // "f0" was written by startRoutine itself, so two steps are enough for the two remaining
    // entries.
    engine.step();
    engine.step();
    EXPECT_THAT(without("late"), ElementsAre("f0", "f1", "f2"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    engine.step();
    journal.clear();
    waiter.startRoutine(waiter.endOfFrames());
    engine.step();
    EXPECT_THAT(journal, ElementsAre("late", "end"));
}

TEST_F(RoutineTest, ANestedRoutineRunsInsideTheOuterOne) {
    waiter.startRoutine(waiter.outer());
    EXPECT_THAT(journal, ElementsAre("inner-start"));
    engine.step();
    EXPECT_THAT(without("late"), ElementsAre("inner-start", "inner-end", "outer-end"));
    EXPECT_EQ(engine.routines().runningCount(), 0);
}

// Both are due after 6 frames, within the 10 the object spends inactive. The call still fires at
// frame 6, while "after" stays missing even after 10 more active frames: the routine was ended,
// not paused.
TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButNotScheduledCalls) {
    waiter.startRoutine(waiter.gameSeconds(0.1));
    waiter.invoke(&Waiter::ping, 0.1);
    waiter.gameObject().setActive(false);
    engine.runFrames(10);
    waiter.gameObject().setActive(true);
    engine.runFrames(10);
    EXPECT_THAT(without("late"), ElementsAre("before", "ping@6"));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
    waiter.startRoutine(waiter.deactivatesItself());
    // Active again before any frame has run, yet the routine does not come back.
    waiter.gameObject().setActive(true);
    engine.runFrames(3);
    EXPECT_THAT(without("late"), ElementsAre("running", "still running until the next wait"));
    EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST_F(RoutineTest, RemovalStopsRoutinesAndDropsScheduledCalls) {
    waiter.startRoutine(waiter.gameSeconds(0.1));
    waiter.invoke(&Waiter::ping, 0.1);
    engine.destroy(waiter.gameObject());
    engine.runFrames(20);
    // The single "late" shows that a destroyed object still finishes the current frame. The counts
    // below show that the routine and the call are gone, not just silent.
    EXPECT_THAT(journal, ElementsAre("before", "late"));
    EXPECT_EQ(engine.routines().runningCount(), 0);
    EXPECT_EQ(engine.scheduledCalls().pendingCount(), 0);
}

TEST_F(RoutineTest, StartingARoutineOnAnInactiveObjectIsMisuseAndStartsNothing) {
    waiter.gameObject().setActive(false);
    // The argument is evaluated first, so a Routine does get created here. Its body never starts,
    // which is why not even "before" is in the journal.
    EXPECT_MISUSE(waiter.startRoutine(waiter.gameSeconds(1)), "cannot start on an inactive or removed object");
    engine.runFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    RoutineId first = waiter.startRoutine(waiter.gameSeconds(0.05));
    waiter.startRoutine(waiter.frames());
    waiter.stopRoutine(first);
    // The stopped wait was due after 3 frames, so 5 are enough for a wrongly surviving "after" to
    // show.
    engine.runFrames(5);
    EXPECT_THAT(without("late"), ElementsAre("before", "f0", "f1", "f2"));
}

// The step in between sets the due frames apart. If the second invoke moved the pending call, only
// "ping@4" would be left.
TEST_F(RoutineTest, SchedulingAgainAddsACallAndNeverMovesThePendingOne) {
    waiter.invoke(&Waiter::ping, 0.05);  // due at frame 3
    engine.step();
    waiter.invoke(&Waiter::ping, 0.05);  // due at frame 4
    engine.runFrames(5);
    EXPECT_THAT(without("late"), ElementsAre("ping@3", "ping@4"));
}
