/*
 * Drives an animation state machine through the engine fixture and checks the values, events and
 * state names that come out. A test adds states with tracks and events, sets parameters, then lets
 * time pass in one of two ways: step and runFrames move whole frames of 1/60 s, while advance
 * moves one animator by an exact amount, which suits jumps across several events. Tracks and
 * handlers write through pointers and references, so their targets must live as long as the
 * animator can reach them, or be components whose removal it notices.
 */
#include "engine/anim/Animator.h"

#include "engine/render/Camera.h"

#include "tests/support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using engine::AnimationState;
using engine::Animator;
using engine::Ease;

namespace {

class Animation : public testing_support::EngineTest {
protected:
    // Declared before animator, whose initializer adds the component to this object; members are
    // initialized in the order they are declared.
    engine::GameObject& object = engine.createObject("animated");
    Animator& animator = object.addComponent<Animator>();
    // Starts outside the ranges the tests animate, so a track that never wrote would show up as
    // -1.
    float value = -1.0f;
};

// The first frame already writes a sixtieth of the way from 10 to 20. Thirty frames give 15 and
// sixty give 20; ten more change nothing, because stateTime stops at the length instead of growing
// to 70/60.
TEST_F(Animation, AStateMovesItsPropertyAlongTheCurveAndHoldsTheEnd) {
    animator.addState("Grow", 1.0f).animate(&value, 10.0f, 20.0f, Ease::Linear);
    engine.step();
    EXPECT_NEAR(value, 10.0f + 10.0f / 60.0f, 1e-4) << "advanced in the first frame";
    engine.runFrames(29);
    EXPECT_NEAR(value, 15.0f, 1e-4);
    EXPECT_NEAR(animator.normalizedTime(), 0.5, 1e-6);
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_TRUE(animator.isFinished());
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_DOUBLE_EQ(animator.stateTime(), 1.0);
}

TEST_F(Animation, TracksInARowShareAPropertyAndAFrameThatJumpsStillWritesTheirEnds) {
    float other = 0.0f;
    animator.addState("Pop", 1.0f)
        .animate(&value, 0.0f, 2.0f, Ease::Linear, 0.0f, 0.5f)
        .animate(&value, 2.0f, 1.0f, Ease::Linear, 0.5f, 1.0f)
        .animate(&other, 0.0f, 5.0f, Ease::Linear, 0.2f, 0.4f);
    // Time 0.25 is halfway through the first track, so 1 of 0 to 2, and a quarter into the span
    // 0.2 to 0.4, so 1.25 of 5.
    animator.advance(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 1.25f);
    animator.advance(0.5f);  // at 0.75: the first track has ended, the second is halfway
    EXPECT_FLOAT_EQ(value, 1.5f);
    EXPECT_FLOAT_EQ(other, 5.0f) << "the track that ended in between was written at its end";
    other = 42.0f;
    // Moving from 0.75 to 0.85 neither enters nor crosses the span that ended at 0.4, so the value
    // set by hand must survive.
    animator.advance(0.1f);
    EXPECT_FLOAT_EQ(other, 42.0f) << "outside its span a track leaves the property alone";
}

// No start value is given: the track begins at the camera's 30. InOutQuad is at one half in the
// middle, which makes 35 on the way to 40.
TEST_F(Animation, AStateCanStartFromThePropertysCurrentValue) {
    engine::Camera& camera = object.addComponent<engine::Camera>();
    camera.orthographicSize = 30.0f;
    animator.addState("Widen", 1.0f)
        .animateFromCurrent(engine::FloatProperty::member(camera, &engine::Camera::orthographicSize), 40.0f,
                            Ease::InOutQuad);
    animator.advance(0.5f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 35.0f);
    animator.advance(0.5f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 40.0f);
}

TEST_F(Animation, SetterAndFieldPropertiesLeaveARemovedComponentAlone) {
    engine::GameObject& other = engine.createObject("camera");
    engine::Camera& camera = other.addComponent<engine::Camera>();
    std::vector<float> written;
    animator.addState("Zoom", 1.0f)
        .animate(engine::FloatProperty::member(camera, &engine::Camera::orthographicSize), 0.0f, 10.0f)
        .animate([&](float v) { written.push_back(v); }, 0.0f, 1.0f);
    animator.advance(0.5f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
    // The step after destroy completes a frame before the animator is moved again. The setter
    // track in the same state must go on being written even though its neighbour has lost its
    // target.
    engine.destroy(other);
    engine.step();
    animator.advance(0.2f);  // under ASan a write to the removed camera would show here
    EXPECT_GE(written.size(), 2u);
}

// The table is one continuous run, so each row starts from the state the row before it left.
// Reordering rows changes what they test.
TEST_F(Animation, TransitionsFollowTheirBoolConditions) {
    animator.addState("Idle", 1.0f).setLoop(true);
    animator.addState("Zoom", 0.5f);
    animator.addState("Back", 0.5f);
    // Both conditions must hold to enter Zoom, but leaving it needs just boosterEffect to be
    // false, which is why the fifth row leaves with zoomOutBooster still set.
    animator.addTransition("Idle", "Zoom", {{"boosterEffect", true}, {"zoomOutBooster", true}});
    animator.addTransition("Zoom", "Back", {{"boosterEffect", false}});
    animator.addTransition("Back", "Idle", {}, /*afterEnd=*/true);

    struct Frame {
        const char* what;
        bool booster, zoomOut;
        const char* state;
    };
    const Frame frames[] = {
        {"nothing set", false, false, "Idle"}, {"one condition is not enough", true, false, "Idle"},
        {"both hold", true, true, "Zoom"},     {"stays while they hold", true, true, "Zoom"},
        {"the way back", false, true, "Back"}, {"an end-only transition waits for the end", false, false, "Back"},
    };
    for (const Frame& f : frames) {
        animator.setBool("boosterEffect", f.booster);
        animator.setBool("zoomOutBooster", f.zoomOut);
        engine.step();
        EXPECT_EQ(animator.currentStateName(), f.state) << f.what;
    }
    engine.runFrames(28);  // Back has now run 30 frames: its half second
    EXPECT_EQ(animator.currentStateName(), "Back");
    EXPECT_TRUE(animator.isFinished());
    // The end is reached in frame 30 of Back, yet the end-only transition is taken one frame
    // later, so a finished state is still current for that frame.
    engine.step();
    EXPECT_EQ(animator.currentStateName(), "Idle") << "once Back has played to its end";
}

// The condition stays true for the whole run, and Alarm lasts 10 s, so it cannot end within 20
// frames. Its event at time 0 counts entries: a transition into itself would raise the count above
// 1.
TEST_F(Animation, AnyStateTransitionsReachFromEverywhereButNotIntoThemselves) {
    int entries = 0;
    animator.addState("A", 1.0f);
    animator.addState("Alarm", 10.0f).addEvent(0.0f, [&] { ++entries; });
    animator.addTransition(Animator::kAnyState, "Alarm", {{"alarm", true}});
    animator.setBool("alarm", true);
    engine.runFrames(20);
    EXPECT_EQ(animator.currentStateName(), "Alarm");
    EXPECT_EQ(entries, 1) << "the alarm is not re-entered every frame";
}

// Fifteen frames are exactly one 0.25 s cycle, and the state is still Spin then. A looping state
// has no final end, so a completed cycle is what lets the transition go.
TEST_F(Animation, ALoopEndOnlyTransitionFiresAfterACycle) {
    animator.addState("Spin", 0.25f).setLoop(true);
    animator.addState("Rest", 0.0f);
    animator.addTransition("Spin", "Rest", {}, true);
    engine.runFrames(15);
    EXPECT_EQ(animator.currentStateName(), "Spin");
    engine.runFrames(2);
    EXPECT_EQ(animator.currentStateName(), "Rest");
}

// Transitions have to be judged after the behaviours' updates: if the animator ran in creation
// order, it would look before Setter had set the parameter and switch a frame late.
TEST_F(Animation, ParametersSetInThisFramesUpdateTakeEffectThisFrame) {
    struct Setter : engine::Behaviour {
        Animator* animator = nullptr;
        void update() override { animator->setBool("go", true); }
    };
    animator.addState("Wait", 1.0f);
    animator.addState("Gone", 1.0f);
    animator.addTransition("Wait", "Gone", {{"go", true}});
    object.addComponent<Setter>().animator = &animator;  // updated after the animator was created
    engine.step();
    EXPECT_EQ(animator.currentStateName(), "Gone");
}

TEST_F(Animation, TheSpeedParameterScalesPlaybackUnderTheAnimatorsOwnName) {
    struct Case {
        const char* parameterName;
        std::vector<std::pair<std::string, float>> set;
        int frames;
        float expected;  // value after the frames, on a 0..1 over 1 s track
    };
    const Case cases[] = {
        {"speed", {}, 30, 0.5f},  // never set: speed 1
        {"speed", {{"speed", 2.0f}}, 15, 0.5f},
        {"speed", {{"speed", 0.25f}}, 60, 0.25f},
        {"Speed", {{"Speed", 0.5f}, {"speed", 4.0f}}, 60, 0.5f},  // only its own name counts
        {"speed", {{"speed", 0.0f}}, 60, 0.0f},
        {"speed", {{"speed", -1.0f}}, 60, 0.0f},  // never backwards
    };
    // Each case gets its own object, so no parameter carries over. The expected value is speed
    // times frames over 60: 0.25 for 60 frames gives 0.25.
    for (const Case& c : cases) {
        engine::GameObject& o = engine.createObject(c.parameterName);
        Animator& a = o.addComponent<Animator>();
        float v = -1.0f;
        a.setSpeedParameter(c.parameterName);
        for (const auto& [name, speed] : c.set) a.setFloat(name, speed);
        a.addState("Clip", 1.0f).animate(&v, 0.0f, 1.0f);
        engine.runFrames(c.frames);
        EXPECT_NEAR(v, c.expected, 1e-4) << c.parameterName << " after " << c.frames << " frames";
        // The track holds the address of v, a local of this loop body, so the object is destroyed
        // and a frame run before v goes out of scope.
        engine.destroy(o);
        engine.step();
    }
}

// The two speeds multiply: 0.5 times 4 is 2, so 0.25 s of time moves the clip 0.5 s.
TEST_F(Animation, AStatesOwnSpeedMultipliesTheParameter) {
    animator.setFloat("speed", 0.5f);
    AnimationState& s = animator.addState("Clip", 1.0f).animate(&value, 0.0f, 1.0f);
    s.speed = 4.0f;
    animator.advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// Events of a one-second state at 0, 0.25, 0.5 and 1 s: the frame (at 60 per second) in which each fires.
TEST_F(Animation, EventsFireAtTheirTimesScaledBySpeed) {
    struct Case {
        float speed;
        std::vector<int> firstFrames;  // -1: not within 120 frames
    };
    // An event fires in the first frame that reaches it: at speed 2 the one at 0.25 s is due after
    // 7.5 frames, so in frame 8. At speed 0.5 the end falls in frame 120, the last one run.
    const Case cases[] = {
        {1.0f, {1, 15, 30, 60}},
        {2.0f, {1, 8, 15, 30}},
        {0.5f, {1, 30, 60, 120}},
        {0.0f, {1, -1, -1, -1}},  // a stopped clip only passes its start
    };
    const float times[] = {0.0f, 0.25f, 0.5f, 1.0f};
    for (const Case& c : cases) {
        engine::GameObject& o = engine.createObject("events");
        Animator& a = o.addComponent<Animator>();
        a.setFloat("speed", c.speed);
        std::vector<int> fired(4, -1);
        std::vector<int> counts(4, 0);
        AnimationState& s = a.addState("Clip", 1.0f);
        // Declared outside the loop below because the handlers read it by reference when they
        // fire; the index i is captured by value, as it changes while they are being added.
        int frame = 0;
        for (int i = 0; i < 4; ++i) {
            s.addEvent(times[i], [&, i] {
                if (fired[i] < 0) fired[i] = frame;
                ++counts[i];
            });
        }
        for (frame = 1; frame <= 120; ++frame) engine.step();
        EXPECT_EQ(fired, c.firstFrames) << "speed " << c.speed;
        for (int i = 0; i < 4; ++i) EXPECT_LE(counts[i], 1) << "a one-shot's events fire once, speed " << c.speed;
        engine.destroy(o);
        engine.step();
    }
}

TEST_F(Animation, ALoopFiresItsEventsEveryCycleEvenWhenAFrameSpansSeveral) {
    std::vector<std::string> log;
    animator.addState("Blink", 0.1f).setLoop(true).addEvent(0.0f, [&] { log.push_back("on"); }).addEvent(0.05f, [&] {
        log.push_back("off");
    });
    // Advancing by zero still enters the state and fires its event at time 0, so the next advance
    // must not fire that one again.
    animator.advance(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"on"}));
    animator.advance(0.26f);  // through 0.05, 0.1, 0.15, 0.2, 0.25 (and each cycle's start)
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off", "on", "off", "on", "off"}));
}

TEST_F(Animation, EventsCallAComponentsMethodUntilItIsRemoved) {
    struct Panel : engine::Behaviour {
        int offs = 0;
        void turnOffPanel() { ++offs; }
    };
    engine::GameObject& other = engine.createObject("panel");
    Panel& panel = other.addComponent<Panel>();
    animator.addState("Count", 0.1f).setLoop(true).addEvent(0.1f, panel, &Panel::turnOffPanel);
    // Seven frames are about 0.117 s, just past the first cycle's end at 0.1. The later 30 frames
    // pass several more ends, each a chance to call the removed panel. The reference panel must
    // not be read after destroy.
    engine.runFrames(7);
    EXPECT_EQ(panel.offs, 1);
    engine.destroy(other);
    engine.runFrames(30);  // under ASan a call on the removed panel would show here
    SUCCEED();
}

TEST_F(Animation, AnEventThatMovesTheMachineEndsTheFramesEvents) {
    std::vector<std::string> log;
    animator.addState("First", 1.0f)
        .addEvent(0.1f,
                  [&] {
                      log.push_back("jump");
                      animator.play("Second");
                  })
        .addEvent(0.2f, [&] { log.push_back("never"); });
    animator.addState("Second", 1.0f).addEvent(0.0f, [&] { log.push_back("second"); });
    // The step to 0.5 covers both events of First, but play in the first one drops the second. The
    // start event of Second waits for the next advance, even one of zero length.
    animator.advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"jump"}));
    EXPECT_EQ(animator.currentStateName(), "Second");
    animator.advance(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"jump", "second"}));
}

// Both events lie inside the one advance, so the second is skipped because the handler switched
// off the animator's own object, not because its time was not reached.
TEST_F(Animation, AnEventThatDeactivatesTheObjectStopsTheRest) {
    int later = 0;
    animator.addState("Clip", 1.0f).addEvent(0.1f, [&] { object.setActive(false); }).addEvent(0.2f, [&] { ++later; });
    animator.advance(0.5f);
    EXPECT_EQ(later, 0);
}

TEST_F(Animation, AnEventThatAddsEventsToItsOwnStateRunsToItsEndAndTheNewOnesFireLater) {
    std::vector<std::string> log;
    AnimationState& clip = animator.addState("Clip", 1.0f);
    const std::string word = "grown";  // read after the list has moved under the running handler
    clip.addEvent(0.1f, [&, word] {
        // Adding 64 events makes the list grow while one of its handlers runs. They lie at 0.5,
        // beyond this advance to 0.2, so they fire in the next one, to 0.7: 64 lines plus the
        // first make 65.
        for (int i = 0; i < 64; ++i) clip.addEvent(0.5f, [&] { log.push_back("late"); });
        log.push_back(word);
    });
    animator.advance(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"grown"}));
    animator.advance(0.5f);
    ASSERT_EQ(log.size(), 65u);
    EXPECT_EQ(log.back(), "late");
}

TEST_F(Animation, DisablingSendsItBackToTheEntryStateAndKeepsTheParameters) {
    animator.addState("Start", 1.0f).animate(&value, 0.0f, 1.0f);
    animator.addState("Other", 1.0f);
    animator.setFloat("speed", 2.0f);
    animator.play("Other");
    engine.runFrames(5);
    object.setActive(false);
    engine.runFrames(5);
    // While the object is inactive there is no current state. On return it enters Start, the first
    // state added, and not Other; 15 frames at the kept speed of 2 make half a second.
    EXPECT_EQ(animator.currentState(), nullptr);
    object.setActive(true);
    engine.runFrames(15);
    EXPECT_EQ(animator.currentStateName(), "Start");
    EXPECT_NEAR(value, 0.5f, 1e-4) << "at speed 2 still";
}

TEST_F(Animation, TheGamesTimeScaleHoldsIt) {
    animator.addState("Clip", 1.0f).animate(&value, 0.0f, 1.0f);
    // One frame runs first so that the held value comes from the track and is not the initial -1.
    engine.step();
    const float before = value;
    engine.time().setTimeScale(0.0f);
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(value, before);
}

// Each of the three calls logs one error and leaves the machine as it was, so the entry state is
// still Only.
TEST_F(Animation, UnknownStatesAreErrorLinesNotCrashes) {
    engine::LogCapture log;
    animator.addState("Only", 1.0f);
    animator.play("Missing");
    animator.addTransition("Only", "Missing", {});
    animator.setEntryState("Missing");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
    engine.step();
    EXPECT_EQ(animator.currentStateName(), "Only");
}

// The three uses in the game: the camera's opening zoom, the splash logo and a countdown panel.
TEST_F(Animation, TheCamerasOpeningZoomEndsWithAnEventThatLeavesTheState) {
    struct CameraManager : engine::Behaviour {
        bool controlLerpMotion = false;
        void animeBoolState() { controlLerpMotion = true; }
        void AnimatorBool() { gameObject().getComponent<Animator>()->setBool("startState", false); }
    };
    engine::Camera& camera = object.addComponent<engine::Camera>();
    CameraManager& manager = object.addComponent<CameraManager>();
    // Set before the first frame, so the transition's condition stays unmet until the end event
    // clears it.
    animator.setBool("startState", true);
    animator.addState("Opening", 4.0f)
        .animate(&camera.orthographicSize, 120.0f, 57.0f, Ease::InOutCubic)
        .addEvent(4.0f, manager, &CameraManager::animeBoolState)
        .addEvent(4.0f, manager, &CameraManager::AnimatorBool);
    animator.addState("Follow", 0.0f);
    animator.addTransition("Opening", "Follow", {{"startState", false}});
    engine.runFrames(120);
    EXPECT_NEAR(camera.orthographicSize, (120.0f + 57.0f) / 2, 0.5f);
    EXPECT_FALSE(manager.controlLerpMotion);
    // Frame 240 reaches 4 s, where both events share the same time and both must run. The move to
    // Follow is checked after one more step, and Follow has no track, so it does not write the
    // size.
    engine.runFrames(120);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 57.0f);
    EXPECT_TRUE(manager.controlLerpMotion);
    engine.step();
    EXPECT_EQ(animator.currentStateName(), "Follow");
}

TEST_F(Animation, ACountdownAuthoredForOneSecondStretchesOverItsLoadingTime) {
    int closed = 0;
    animator.setFloat("speed", 1.0f / 5.0f);  // loadingTime 5
    animator.addState("Count", 1.0f).animate(&value, 5.0f, 0.0f).addEvent(1.0f, [&] { ++closed; });
    // At a fifth of the speed the one-second clip takes 300 frames, so frame 299 must not close it
    // and the next one must.
    engine.runFrames(299);
    EXPECT_EQ(closed, 0);
    engine.step();
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

}  // namespace
