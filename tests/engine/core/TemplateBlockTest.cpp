// A template's objects are built with their components in one block once the template has been built before.
// Whatever the builder does differently from one build to the next, every component must be there, in order,
// aligned, destroyed once with its object, and readable through an owning reference after removal.
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

int liveParts = 0;

class Part : public Component {
public:
    explicit Part(int value) : value(value) { ++liveParts; }
    ~Part() override { --liveParts; }
    int value;
};

// Asks for more than the usual alignment: the block must honour it as the allocator would.
class WidePart : public Component {
public:
    WidePart() { ++liveParts; }
    ~WidePart() override { --liveParts; }
    alignas(32) float lanes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

class PartTest : public EngineTest {
protected:
    void SetUp() override { liveParts = 0; }
    void TearDown() override {
        engine.world().removeSceneObjects(true);
        EXPECT_EQ(liveParts, 0) << "every component destroyed with its object";
    }

    static std::vector<int> values(const GameObject& object) {
        std::vector<int> out;
        for (const auto& c : object.components()) {
            if (auto* part = dynamic_cast<Part*>(c.get())) out.push_back(part->value);
            if (auto* wide = dynamic_cast<WidePart*>(c.get())) {
                out.push_back(reinterpret_cast<std::uintptr_t>(wide->lanes) % 32 == 0 ? -32 : -1);
            }
        }
        return out;
    }
};

bool inBlockOf(const GameObject& object, const Component& component) {
    const auto o = reinterpret_cast<std::uintptr_t>(&object), c = reinterpret_cast<std::uintptr_t>(&component);
    return c > o && c < o + sizeof(GameObject) + 1024;
}

}  // namespace

TEST_F(PartTest, EveryBuildGetsAllItsComponentsInOrderHoweverItDiffersFromTheFirst) {
    // The first build sets the room; later ones ask for less, more, or other sizes.
    const std::vector<std::vector<int>> builds = {{1, 2}, {}, {3, 4, 5, 6, 7}, {8}, {9, -32, 10}, {11, 12}};
    std::size_t next = 0;
    const ObjectTemplate varying("Varying", [&](GameObject& root) {
        GameObject& child = root.engine().createObject("child", &root.transform());
        for (int v : builds[next]) {
            if (v == -32) {
                root.addComponent<WidePart>();
            } else {
                root.addComponent<Part>(v);
            }
        }
        child.addComponent<Part>(100 + static_cast<int>(next));
        ++next;
    });
    std::vector<GameObject*> made;
    for (std::size_t i = 0; i < builds.size(); ++i) made.push_back(&engine.instantiate(varying));
    for (std::size_t i = 0; i < builds.size(); ++i) {
        EXPECT_EQ(values(*made[i]), builds[i]) << "build " << i;
        EXPECT_EQ(values(made[i]->transform().child(0).gameObject()), std::vector<int>{100 + static_cast<int>(i)});
    }
    EXPECT_TRUE(inBlockOf(*made.back(), *made.back()->components()[0].get())) << "a build that fits uses the block";
    engine.step();
    for (GameObject* object : made) engine.destroy(*object);
    engine.step();
    EXPECT_EQ(liveParts, 0);
}

TEST_F(PartTest, AComponentAddedAfterTheBuildOrByANestedTemplateIsKeptAndFreedLikeTheRest) {
    const ObjectTemplate inner("Inner", [](GameObject& root) { root.addComponent<Part>(1); });
    const ObjectTemplate outer("Outer", [&](GameObject& root) {
        root.addComponent<Part>(2);
        GameObject& nested = root.engine().instantiate(inner, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                                       &root.transform());
        nested.addComponent<Part>(3);  // on the inner template's object, from the outer builder
        root.addComponent<WidePart>();
    });
    for (int i = 0; i < 3; ++i) {
        GameObject& made = engine.instantiate(outer);
        made.addComponent<Part>(4);  // after the build: not in any block's room
        EXPECT_EQ(values(made), (std::vector<int>{2, -32, 4}));
        EXPECT_EQ(values(made.transform().child(0).gameObject()), (std::vector<int>{1, 3}));
    }
    EXPECT_EQ(liveParts, 3 * 5);
}

TEST_F(PartTest, AnOwningRefKeepsAComponentBuiltInTheBlockReadable) {
    const ObjectTemplate single("Single", [](GameObject& root) { root.addComponent<Part>(7); });
    engine.instantiate(single);
    GameObject& second = engine.instantiate(single);
    Part& part = *second.getComponent<Part>();
    ASSERT_TRUE(inBlockOf(second, part));
    auto owner = OwningRef<Part>::to(part);
    const Ref<Part> link = Ref<Part>::to(part);
    engine.destroy(second);
    engine.step();
    EXPECT_FALSE(owner);
    EXPECT_EQ(owner->value, 7);
    EXPECT_EQ(liveParts, 2);
    owner.reset();
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_EQ(liveParts, 1);
}
