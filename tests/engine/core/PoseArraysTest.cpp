// A transform whose pose a mover keeps in arrays reads exactly as if the mover had written it on every move (its
// local values with the world values from the parent's conversions, Transform::setLocalPose): its own values,
// a child's, a point through it and what drawing looks at, through moves, changes above, writes from outside that
// the mover takes over, leaving the arrays, and either side going away first.
#include "tests/support/EngineFixture.h"

#include "engine/core/PoseArrays.h"
#include "engine/core/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;

namespace {

const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);

// A parent, a moved object under it and a child of that one (a segment's glow).
struct Chain {
    GameObject* parent;
    GameObject* moved;
    GameObject* child;
};

Chain chain(Engine& engine, const std::string& name) {
    Chain c{&engine.createObject(name + " parent"), nullptr, nullptr};
    c.moved = &engine.createObject(name + " moved", &c.parent->transform());
    c.child = &engine.createObject(name + " child", &c.moved->transform());
    c.child->transform().setLocalPosition({0.0f, -0.005f, 0.25f});
    return c;
}

// The mover's world values for a local pose, as the body hands them over with an eager write.
void moveEagerly(Transform& t, const glm::vec3& p, const glm::quat& q) {
    const Transform* up = t.parent();
    const glm::quat above = up ? up->rotation() : kUnturned;
    t.setLocalPose(p, q, up ? up->transformPoint(p) : p, above == kUnturned ? q : above * q);
}

void expectSame(const Transform& kept, const Transform& eager, const std::string& what) {
    EXPECT_EQ(kept.localPosition(), eager.localPosition()) << what;
    EXPECT_EQ(kept.localRotation(), eager.localRotation()) << what;
    EXPECT_EQ(kept.position(), eager.position()) << what;
    EXPECT_EQ(kept.rotation(), eager.rotation()) << what;
    EXPECT_EQ(kept.lossyScale(), eager.lossyScale()) << what;
}

// What drawing sees, compared before any read brings the kept transform up to date.
void expectSameLook(const Transform& kept, const Transform& eager, const std::string& what) {
    EXPECT_EQ(kept.lookPosition(), eager.position()) << what;
    const Transform::Look look = kept.look();
    EXPECT_EQ(look.position, eager.position()) << what;
    EXPECT_EQ(look.rotation, eager.rotation()) << what;
    EXPECT_EQ(look.scale, eager.lossyScale()) << what;
}

}  // namespace

TEST_F(EngineTest, AKeptPoseReadsAsTheEagerWriteThroughMovesChangesAboveAndWritesFromOutside) {
    // Twin chains driven by one seeded script: the kept one through arrays, the eager one written on every move.
    const Chain kept = chain(engine, "kept");
    const Chain eager = chain(engine, "eager");
    PoseArrays arrays;
    arrays.resize(1);
    arrays.join(0, kept.moved->transform());

    Random random(23);
    auto anyVector = [&] {
        return glm::vec3(random.range(-9.0f, 9.0f), random.range(-1.0f, 1.0f), random.range(-9.0f, 9.0f));
    };
    auto anyTurn = [&] { return glm::angleAxis(random.range(0.0f, 6.28f), glm::vec3(0.0f, 1.0f, 0.0f)); };
    auto both = [&](auto&& change) {
        change(*kept.parent, *kept.moved);
        change(*eager.parent, *eager.moved);
    };

    for (int round = 0; round < 600; ++round) {
        const std::string what = "round " + std::to_string(round);
        // The mover steps from where the object is, so a write from outside it failed to take over shows.
        const glm::vec3 delta = anyVector() * 0.1f;
        const glm::quat turn = anyTurn();
        if (arrays.overridden(0)) arrays.takeOver(0);
        const glm::vec3 keptTo = arrays.position(0) + delta;
        const glm::quat keptTurn = glm::normalize(arrays.rotation(0) * turn);
        const Transform* up = kept.moved->transform().parent();
        arrays.move(0, keptTo, keptTurn, up->transformPoint(keptTo));
        Transform& e = eager.moved->transform();
        moveEagerly(e, e.localPosition() + delta, glm::normalize(e.localRotation() * turn));

        // The same change on both chains, its values drawn once.
        const glm::vec3 v = anyVector();
        const glm::quat q = anyTurn();
        switch (random.range(0, 10)) {
            case 0: both([&](GameObject& p, GameObject&) { p.transform().setLocalPosition(v); }); break;
            case 1: both([&](GameObject& p, GameObject&) { p.transform().setLocalRotation(q); }); break;
            case 2: both([&](GameObject& p, GameObject&) { p.transform().setLocalRotation(kUnturned); }); break;
            case 3: both([&](GameObject& p, GameObject&) { p.transform().setLocalScale(glm::vec3(1.5f)); }); break;
            case 4: both([&](GameObject&, GameObject& m) { m.transform().setLocalPosition(v); }); break;
            case 5: both([&](GameObject&, GameObject& m) { m.transform().setPosition(v); }); break;
            case 6: both([&](GameObject&, GameObject& m) { m.transform().setRotation(q); }); break;
            case 7: both([&](GameObject&, GameObject& m) { m.transform().setLocalScale(glm::vec3(0.7f)); }); break;
            default: break;  // most rounds only move
        }
        // Read now and then, in different ways: the object, its child, a point through it, or only a look.
        switch (random.range(0, 6)) {
            case 0: expectSame(kept.moved->transform(), e, what); break;
            case 1: expectSame(kept.child->transform(), eager.child->transform(), what + ", the child"); break;
            case 2: EXPECT_EQ(kept.moved->transform().transformPoint(v), e.transformPoint(v)) << what; break;
            case 3: expectSameLook(kept.moved->transform(), e, what + ", looked at"); break;
            default: break;  // not read at all this round
        }
        if (HasFailure()) return;
    }
    expectSameLook(kept.moved->transform(), eager.moved->transform(), "at the end, looked at");
    expectSame(kept.child->transform(), eager.child->transform(), "at the end, the child");
    expectSame(kept.moved->transform(), eager.moved->transform(), "at the end");

    // Leaving: the transform keeps its latest pose and no longer follows the arrays.
    arrays.move(0, {1.0f, 2.0f, 3.0f}, kUnturned, glm::vec3(0.0f));
    arrays.leave(0);
    EXPECT_EQ(arrays.transform(0), nullptr);
    EXPECT_EQ(kept.moved->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    arrays.resize(1);
    EXPECT_EQ(kept.moved->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(EngineTest, AKeptPoseFeedsTheTriggerPassWithoutAReadOfTheTransform) {
    GameObject& still = engine.createObject("still");
    still.addComponent<TriggerVolume>(1.0f);
    GameObject& parent = engine.createObject("parent");
    GameObject& mover = engine.createObject("mover", &parent.transform());
    mover.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    mover.addComponent<TriggerVolume>(1.0f);
    PoseArrays arrays;
    arrays.resize(1);
    arrays.join(0, mover.transform());
    engine.step();
    EXPECT_EQ(engine.physics().pairCount(), 0u);

    // Moved next to the still volume, then away again: the pass sees both places.
    arrays.move(0, {1.5f, 0.0f, 0.0f}, kUnturned, {1.5f, 0.0f, 0.0f});
    engine.step();
    EXPECT_EQ(engine.physics().pairCount(), 1u);
    arrays.move(0, {8.0f, 0.0f, 0.0f}, kUnturned, {8.0f, 0.0f, 0.0f});
    engine.step();
    EXPECT_EQ(engine.physics().pairCount(), 0u);
    EXPECT_EQ(mover.transform().position(), glm::vec3(8.0f, 0.0f, 0.0f));
}

TEST_F(EngineTest, EitherSideMayGoFirst) {
    // The arrays go first: the transform keeps the latest pose and is an ordinary transform again.
    GameObject& a = engine.createObject("a");
    GameObject& glow = engine.createObject("glow", &a.transform());
    {
        PoseArrays arrays;
        arrays.resize(1);
        arrays.join(0, a.transform());
        arrays.move(0, {4.0f, 0.0f, 0.0f}, kUnturned, {4.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(a.transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(glow.transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
    a.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(glow.transform().position(), glm::vec3(5.0f, 0.0f, 0.0f));

    // The object goes first: its slot empties, and the arrays can still be moved, cut and freed.
    auto arrays = std::make_unique<PoseArrays>();
    arrays->resize(2);
    GameObject& b = engine.createObject("b");
    arrays->join(1, b.transform());
    arrays->move(1, {1.0f, 0.0f, 0.0f}, kUnturned, {1.0f, 0.0f, 0.0f});
    engine.destroy(b);
    engine.step();
    EXPECT_EQ(arrays->transform(1), nullptr);
    arrays->move(1, {2.0f, 0.0f, 0.0f}, kUnturned, {2.0f, 0.0f, 0.0f});
    arrays->resize(1);
    arrays.reset();

    // Joining other arrays leaves the first ones.
    PoseArrays first, second;
    first.resize(1);
    second.resize(1);
    first.join(0, a.transform());
    first.move(0, {6.0f, 0.0f, 0.0f}, kUnturned, {6.0f, 0.0f, 0.0f});
    second.join(0, a.transform());
    EXPECT_EQ(first.transform(0), nullptr);
    EXPECT_EQ(a.transform().position(), glm::vec3(6.0f, 0.0f, 0.0f));
}
