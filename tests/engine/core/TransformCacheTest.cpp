// Kept world values never go stale: after any mix of local and world writes (a mover's pose with its world
// values among them), turns, scalings and moves between parents, every transform's world values equal those worked out
// afresh from the chain of local values.
#include "tests/support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace {

using testing_support::EngineTest;

struct Fresh {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// The world values from the local ones, walking up the parents each time.
Fresh fresh(const engine::Transform& t) {
    Fresh f{t.localPosition(), t.localRotation(), t.localScale()};
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
        f.position = p->localRotation() * (p->localScale() * f.position) + p->localPosition();
        f.rotation = p->localRotation() * f.rotation;
        f.scale = p->localScale() * f.scale;
    }
    return f;
}

void expectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-3f * (1.0f + std::abs(b[i]))) << what << " axis " << i;
}

void expectFresh(const engine::Transform& t, const std::string& what) {
    const Fresh f = fresh(t);
    expectNear(t.position(), f.position, what + " position");
    expectNear(t.lossyScale(), f.scale, what + " scale");
    // The same turn either way round (q and -q).
    EXPECT_GT(std::abs(glm::dot(t.rotation(), f.rotation)), 0.9999f) << what << " rotation";
}

TEST_F(EngineTest, KeptWorldValuesFollowEveryChangeAboveAndBelow) {
    // Two trees: a → b → c → d and e → f; writes land anywhere, reads anywhere, in a seeded random order.
    std::array<engine::GameObject*, 6> objects{};
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    objects[0] = &engine.createObject(names[0]);
    for (int i = 1; i < 4; ++i) objects[i] = &engine.createObject(names[i], &objects[i - 1]->transform());
    objects[4] = &engine.createObject(names[4]);
    objects[5] = &engine.createObject(names[5], &objects[4]->transform());

    engine::Random random(5);
    auto anyVector = [&] {
        return glm::vec3(random.range(-9.0f, 9.0f), random.range(-9.0f, 9.0f), random.range(-9.0f, 9.0f));
    };
    auto anyTurn = [&] {
        return glm::angleAxis(random.range(0.0f, 6.28f), glm::normalize(anyVector() + glm::vec3(0.01f)));
    };
    auto anyScale = [&] {
        return glm::vec3(random.range(0.5f, 2.0f), random.range(0.5f, 2.0f), random.range(0.5f, 2.0f));
    };

    for (int step = 0; step < 400; ++step) {
        engine::Transform& t = objects[static_cast<std::size_t>(random.range(0, 6))]->transform();
        const std::string what = "step " + std::to_string(step) + " on " + t.gameObject().name();
        switch (random.range(0, 9)) {
            case 0: t.setLocalPosition(anyVector()); break;
            case 1: t.setLocalRotation(anyTurn()); break;
            case 2: t.setLocalScale(anyScale()); break;
            case 3: t.setPosition(anyVector()); break;
            case 4: t.setRotation(anyTurn()); break;
            case 5: t.setLocalRotation(glm::quat(1, 0, 0, 0)); break;  // an unturned parent takes the short way
            case 6: {
                // Under another object (never under its own subtree: that is misuse), or to the top.
                const int to = random.range(-1, 6);
                engine::Transform* parent = to < 0 ? nullptr : &objects[static_cast<std::size_t>(to)]->transform();
                if (parent && (parent == &t || parent->isChildOf(t))) parent = nullptr;
                t.setParent(parent, random.range(0, 2) == 0);
                break;
            }
            case 7: {
                // A mover's write with the world values it worked out from the parent.
                const glm::vec3 p = anyVector();
                const glm::quat q = anyTurn();
                const engine::Transform* up = t.parent();
                t.setLocalPose(p, q, up ? up->transformPoint(p) : p, up ? up->rotation() * q : q);
                break;
            }
            default: t.setLocalScale(glm::vec3(1.0f)); break;
        }
        // Read a random few (which fills their kept values), then check all of them.
        for (int r = 0; r < 2; ++r) (void)objects[static_cast<std::size_t>(random.range(0, 6))]->transform().position();
        for (engine::GameObject* o : objects) expectFresh(o->transform(), what + ", read " + o->name());
        if (HasFailure()) return;
    }
}

TEST_F(EngineTest, ARemovedChildReadsItsLocalValuesAsWorldValues) {
    engine::GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject& child = engine.createObject("child", &parent.transform());
    child.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(child.transform().position(), glm::vec3(11.0f, 2.0f, 3.0f));  // kept while it has its parent
    const auto held = engine::OwningRef<engine::GameObject>::to(child);
    engine.destroy(child);
    engine.step();
    ASSERT_FALSE(held.exists());
    EXPECT_EQ(held->transform().parent(), nullptr);
    EXPECT_EQ(held->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
