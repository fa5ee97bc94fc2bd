// The match camera: following the player's head and zooming when the player eats.
#include "tests/support/ArenaFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/arena/CameraManager.h"

using namespace arena_testing;

namespace {

// Checks the match camera against a player snake: how it follows the head, what a meal does to the
// zoom, and when its animator flags change. rig() spawns a snake that stands still and hands out
// references to it, the camera and the camera's components, which tests set by hand before
// advancing frames. Zoom tests need no food: they call controlScaleHead() directly, and its effect
// depends on scene time, on zoomControl and on an earlier animeBoolState(). Waits are counted in
// frames, 60 to the second in the shared fixture.
struct CameraRig {
    Snake& player;
    engine::GameObject& camera;
    CameraManager& manager;
    engine::Camera& lens;
    engine::Animator& animator;
};

// Speed 0 keeps the head in place so that only the camera moves; tests that need a moving snake
// raise the speed themselves. The component pointers are dereferenced unchecked, so build() has to
// put all three on the camera object.
CameraRig rig(Arena& arena) {
    Snake& player = arena.spawnPlayer();
    player.speed = 0.0f;
    engine::GameObject& camera = CameraSetup::build(arena.engine, &player);
    return {player, camera, *camera.getComponent<CameraManager>(), *camera.getComponent<engine::Camera>(),
            *camera.getComponent<engine::Animator>()};
}

}  // namespace

TEST_F(ArenaTest, TheCameraClosesAboutOneSixthOfTheDistanceToTheHeadPerFrameAt60Fps) {
    CameraRig r = rig(arena);
    arena.frames(1);
    const glm::vec3 head = headTransform(r.player).position();
    r.camera.transform().setPosition({head.x - 20.0f, CameraSetup::kHeight, head.z});
    arena.frames(1);
    const glm::vec3 at = r.camera.transform().position();
    // The share of the gap closed per frame is 10 times the frame time: 10/60 here, which leaves
    // 20 * 5/6.
    EXPECT_NEAR(head.x - at.x, 20.0f * (1.0f - 10.0f / 60.0f), 1e-3f);  // about 16.7
    EXPECT_NEAR(at.z, head.z, 1e-4f);
}

TEST_F(ArenaTest, FollowingNeverChangesTheCamerasHeight) {
    CameraRig r = rig(arena);
    r.player.speed = 50.0f;
    headTransform(r.player).setPosition({0, 7, 0});  // a head above the plane does not lift the camera
    for (int i = 0; i < 300; ++i) {
        // One full swing of the sine takes about 126 frames, so 300 frames steer both ways more
        // than twice.
        input.setAxis("Horizontal", std::sin(i * 0.05f));
        arena.frames(1);
        // Compared exactly, so even rounding drift in the height would fail.
        ASSERT_EQ(r.camera.transform().position().y, CameraSetup::kHeight) << "frame " << i;
    }
    const glm::vec3 head = headTransform(r.player).position();
    // Measured in the plane, since the heights differ by design. At 50 units a second the head
    // gains about 0.83 per frame while the camera closes a sixth of the gap, so the lag settles at
    // 4 to 5 units, inside the limit of 10.
    EXPECT_LT(glm::distance(glm::vec2(head.x, head.z),
                            glm::vec2(r.camera.transform().position().x, r.camera.transform().position().z)),
              10.0f);
}

// With a step of 0.1 s the share closed per frame is 10 * 0.1 = 1, the whole gap, so a single
// frame lands on the head.
TEST(CameraFollow, AtTenFramesPerSecondOrFewerTheCameraJumpsOntoTheHead) {
    Arena slow(0.1);
    CameraRig r = rig(slow);
    slow.frames(1);
    r.camera.transform().setPosition({-40, CameraSetup::kHeight, 25});
    slow.frames(1);
    EXPECT_EQ(r.camera.transform().position(), glm::vec3(0, CameraSetup::kHeight, 0));
}

// Covers two ways of having no snake: one that died and was removed, and a manager that was never
// given one.
TEST_F(ArenaTest, WithoutAPlayerSnakeTheCameraStaysWhereItIs) {
    CameraRig r = rig(arena);
    r.player.speed = 50.0f;
    arena.frames(10);
    r.player.DeathRoutine();  // close to the camera: the fade, then the removal
    arena.frames(120);
    // The manager's reference turns false once the snake is gone. From here on r.player refers to
    // a removed object and must not be used.
    ASSERT_FALSE(r.manager.playerSnake);
    const glm::vec3 at = r.camera.transform().position();
    arena.frames(30);
    EXPECT_EQ(r.camera.transform().position(), at);

    engine::GameObject& lone = engine.createObject("Lone camera");
    lone.transform().setPosition({5, 100, 5});
    lone.addComponent<engine::Camera>();
    lone.addComponent<CameraManager>();
    arena.frames(10);
    EXPECT_EQ(lone.transform().position(), glm::vec3(5, 100, 5));
}

TEST_F(ArenaTest, TheCameraAsksForSixtyFramesPerSecondOnItsFirstFrame) {
    // Cleared first, so that the 60 read below has to come from the camera.
    engine.time().setTargetFrameRate(0);
    rig(arena);
    arena.frames(1);
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
}

namespace {

// One table row: the state before a meal and what the meal should leave. In rows at or before 4 s
// boosterEffectAfter is not consulted, because there the flag has to keep whatever value it had.
struct ZoomCase {
    const char* name;
    double sceneTime;
    bool sprinting;   // the player's zoomControl at the meal
    bool lerpMotion;  // animeBoolState was called
    bool boosterEffectAfter;
    bool sizeFromThickness;
    friend void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }
};

class CameraZoom : public ArenaTest, public ::testing::WithParamInterface<ZoomCase> {};

}  // namespace

// Up to 4 s a meal changes nothing. After that the flag follows sprinting, and the lens is resized
// only without a sprint and after animeBoolState(): a thickness of 1.2 adds 1.2 * 5 = 6 to the
// base size.
TEST_P(CameraZoom, AMealAfterTheOpeningSetsTheBoosterFlagOrTheSizeFromTheThickness) {
    const ZoomCase c = GetParam();
    CameraRig r = rig(arena);
    // Adding 0.5 rounds to the nearest frame, 234 for 3.9 s and 246 for 4.1 s, even if the product
    // falls just short of the whole number.
    arena.frames(static_cast<int>(c.sceneTime * 60.0 + 0.5));
    ASSERT_NEAR(engine.time().timeSinceLevelLoad(), c.sceneTime, 1e-6);
    if (c.lerpMotion) r.manager.animeBoolState();
    // Start from the opposite of what the meal should leave, so that a change shows.
    const bool boosterBefore = c.sceneTime <= 4.0 ? true : !c.boosterEffectAfter;
    r.animator.setBool("boosterEffect", boosterBefore);
    r.player.referenceScale = 1.2f;
    r.player.zoomControl = c.sprinting;

    headOf(r.player).controlScaleHead();  // the eat step

    const bool expectedBooster = c.sceneTime <= 4.0 ? boosterBefore : c.boosterEffectAfter;
    EXPECT_EQ(r.animator.getBool("boosterEffect"), expectedBooster);
    const float expectedSize = c.sizeFromThickness ? 1.2f * 5.0f + CameraSetup::kOrthographicSize
                                                   : CameraSetup::kOrthographicSize;
    EXPECT_FLOAT_EQ(r.lens.orthographicSize, expectedSize);
}

// The times 3.9 and 4.1 lie on either side of the 4 s limit. The names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, CameraZoom,
                         ::testing::Values(ZoomCase{"OpeningNoSprint", 3.9, false, true, true, false},
                                           ZoomCase{"OpeningSprint", 3.9, true, true, true, false},
                                           ZoomCase{"SprintNoLerp", 4.1, true, false, true, false},
                                           ZoomCase{"SprintLerp", 4.1, true, true, true, false},
                                           ZoomCase{"NoSprintNoLerp", 4.1, false, false, false, false},
                                           ZoomCase{"NoSprintLerp", 4.1, false, true, false, true}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, AMealWhileSprintingClearsTheCodeZoomUntilItIsEnabledAgain) {
    CameraRig r = rig(arena);
    // 250 frames are about 4.17 s, just past the opening in which meals have no effect.
    arena.frames(250);
    r.manager.animeBoolState();
    r.player.zoomControl = true;
    headOf(r.player).controlScaleHead();
    r.player.zoomControl = false;
    r.player.referenceScale = 1.3f;
    headOf(r.player).controlScaleHead();
    // The thickness is 1.3 and the sprint is over, yet the size stays: the sprinting meal used up
    // the first animeBoolState().
    EXPECT_FLOAT_EQ(r.lens.orthographicSize, CameraSetup::kOrthographicSize);
    r.manager.animeBoolState();
    headOf(r.player).controlScaleHead();
    EXPECT_FLOAT_EQ(r.lens.orthographicSize, 1.3f * 5.0f + CameraSetup::kOrthographicSize);
}

TEST_F(ArenaTest, AComputerSnakesMealNeverZoomsTheCamera) {
    CameraRig r = rig(arena);
    Snake& computer = arena.spawnComputer(3000, {100, 0, 0});
    // Linked by hand, so that a missing camera cannot be the reason why the lens stays unchanged.
    computer.mainCam = engine::Ref<CameraManager>::to(r.manager);
    arena.frames(250);
    r.manager.animeBoolState();
    computer.referenceScale = 1.3f;
    headOf(computer).controlScaleHead();
    EXPECT_FLOAT_EQ(r.lens.orthographicSize, CameraSetup::kOrthographicSize);
}

// Counting from the first call, the second comes at frame 120. The clears are due at 300 (120 +
// 179 + 1) and at 420 (300 + 119 + 1), and each is checked one frame early and on time.
TEST_F(ArenaTest, ZoomOutReverseCalledTwiceSchedulesTwoClearsFiveSecondsAfterEach) {
    CameraRig r = rig(arena);
    arena.frames(1);
    auto raise = [&] {
        r.animator.setBool("boosterEffect", true);
        r.animator.setBool("zoomOutBooster", true);
    };
    raise();
    r.manager.zoomOutReverse();
    arena.frames(120);
    r.manager.zoomOutReverse();  // 2 s later
    arena.frames(179);
    EXPECT_TRUE(r.animator.getBool("boosterEffect"));
    arena.frames(1);  // 5 s after the first call
    EXPECT_FALSE(r.animator.getBool("boosterEffect"));
    EXPECT_FALSE(r.animator.getBool("zoomOutBooster"));
    // Raised again after the first clear, since otherwise the second would have nothing visible to
    // do.
    raise();
    arena.frames(119);
    EXPECT_TRUE(r.animator.getBool("zoomOutBooster"));
    arena.frames(1);  // 5 s after the second call
    EXPECT_FALSE(r.animator.getBool("boosterEffect"));
    EXPECT_FALSE(r.animator.getBool("zoomOutBooster"));
    raise();
    arena.frames(600);
    EXPECT_TRUE(r.animator.getBool("boosterEffect")) << "no third clear";
}

TEST_F(ArenaTest, TheAnimationHandlersSetTheirParameterAndSize) {
    engine::LogCapture log;
    CameraRig r = rig(arena);
    arena.frames(1);
    EXPECT_TRUE(r.animator.getBool("startState"));
    r.manager.AnimatorBool();
    EXPECT_FALSE(r.animator.getBool("startState"));
    r.manager.orthoSizeSet();
    EXPECT_FLOAT_EQ(r.lens.orthographicSize, 57.0f);
    EXPECT_TRUE(log.contains("set"));

    // The link is dropped first, so the call has to find the player snake again by itself.
    r.manager.playerSnake.reset();
    r.manager.playerReferenceReassigned();
    EXPECT_EQ(r.manager.playerSnake.get(), &r.player);
}
