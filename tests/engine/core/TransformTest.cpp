/*
 * Checks that transforms combine local values down the parent chain, convert world values back to
 * local ones, and keep their links and active state right when moved between parents. The tests
 * build small trees through the engine and read results straight after each write, with no frame
 * stepped in between.
 */
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectMisuse.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using testing_support::EngineTest;

namespace {
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
const glm::quat kQuarterTurnAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
}  // namespace

TEST_F(EngineTest, WorldValuesComeFromTheChainOfParents) {
    GameObject& parent = engine.createObject("p");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalRotation(kQuarterTurnAboutY);
    parent.transform().setLocalScale(glm::vec3(2));
    GameObject& child = engine.createObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});

    // A quarter turn about y takes +z to +x; scale 2 doubles the offset.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Backwards through the parent: the offset (0, 0, 4) turned back a quarter is (-4, 0, 0), and
    // halving it for scale 2 gives (-2, 0, 0).
    child.transform().setPosition({10, 0, 4});
    expectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST_F(EngineTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject& parent = engine.createObject("p");
    parent.transform().setLocalPosition({5, 0, 5});
    parent.transform().setLocalRotation(kQuarterTurnAboutY);
    parent.transform().setLocalScale(glm::vec3(2));

    GameObject& kept = engine.createObject("kept");
    kept.transform().setLocalPosition({1, 2, 3});
    // Keeping the world placement is the default, so the parent's scale of 2 must be cancelled in
    // the child's local scale.
    kept.transform().setParent(&parent.transform());
    expectNear(kept.transform().position(), {1, 2, 3});
    expectNear(kept.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(kept.transform().parent(), &parent.transform());

    GameObject& moved = engine.createObject("moved");
    moved.transform().setLocalPosition({0, 0, 1});
    // With false the local values stay and the world ones change: (0, 0, 1) doubled and turned is
    // (2, 0, 0), plus (5, 0, 5) gives (7, 0, 5).
    moved.transform().setParent(&parent.transform(), false);
    expectNear(moved.transform().position(), {7, 0, 5});

    moved.transform().setParent(nullptr);
    expectNear(moved.transform().position(), {7, 0, 5});
    EXPECT_EQ(parent.transform().childCount(), 1);
}

// Either move would close a loop in the parent chain. The refused calls must leave the existing
// links as they were.
TEST_F(EngineTest, MovingAnObjectBelowItselfOrItsOwnDescendantIsMisuse) {
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b", &a.transform());
    EXPECT_MISUSE(a.transform().setParent(&b.transform()), "cannot move under itself or its own descendant");
    EXPECT_MISUSE(a.transform().setParent(&a.transform()), "cannot move under itself or its own descendant");
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(&b.transform().parent()->gameObject(), &a);
}

// The item's own active flag is not touched by the shelf, so it becomes active again once it is
// back at the top.
TEST_F(EngineTest, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    GameObject& shelf = engine.createObject("shelf");
    shelf.setActive(false);
    GameObject& item = engine.createObject("item");
    item.transform().setParent(&shelf.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    item.transform().setParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}
