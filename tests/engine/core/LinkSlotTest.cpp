// Links keep a slot and its generation, not a count: what that must guarantee when slots are taken again.
#include "engine/core/ObjectSlots.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Marker : public Behaviour {};

// On a 64-bit platform that is 8 bytes of address and 4 each for slot and generation, with no room
// for a pointer to a shared count.
static_assert(sizeof(Ref<GameObject>) == 16 && sizeof(Ref<Marker>) == 16,
              "a link is an address, a slot and a generation");

}  // namespace

TEST_F(EngineTest, AFreedObjectsSlotIsTakenAgainAndItsOldLinksStayEmpty) {
    GameObject& first = engine.createObject("first");
    const Ref<GameObject> oldObject = first.ref();
    const Ref<Marker> oldMarker = Ref<Marker>::to(first.addComponent<Marker>());
    // Copied while the object exists, because the reference is dead after the step below.
    const std::uint32_t slot = first.linkSlot();
    engine.destroy(first);
    engine.step();

    GameObject& second = engine.createObject("second");
    Marker& marker = second.addComponent<Marker>();
    // An assertion and not an expectation: unless the slot is really reused, the checks below
    // would not test the generation.
    ASSERT_EQ(second.linkSlot(), slot) << "the freed slot is the next one taken";
    const Ref<GameObject> newObject = second.ref();
    const Ref<Marker> newMarker = Ref<Marker>::to(marker);

    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldMarker);
    EXPECT_EQ(oldObject.get(), nullptr) << "same slot, older generation";
    EXPECT_EQ(oldMarker.get(), nullptr);
    EXPECT_TRUE(newObject);
    EXPECT_EQ(newMarker.get(), &marker);
    EXPECT_FALSE(oldObject == newObject);
    EXPECT_FALSE(oldMarker == newMarker);
    // Both give a null pointer, yet they compare unequal, so compare get() with null to find out
    // whether a link leads anywhere.
    EXPECT_FALSE(oldObject == Ref<GameObject>()) << "a link to a freed object is not an empty link";
}

TEST_F(EngineTest, AnOwningRefKeepsTheSlotUntilItLetsGo) {
    GameObject& kept = engine.createObject("kept");
    auto owner = OwningRef<GameObject>::to(kept);
    const Ref<GameObject> link = kept.ref();
    engine.destroy(kept);
    engine.step();

    GameObject& other = engine.createObject("other");
    // Reading the removed object is allowed here only because the owning reference still holds its
    // memory.
    EXPECT_NE(other.linkSlot(), kept.linkSlot()) << "the removed object's memory, and so its slot, is still held";
    EXPECT_EQ(link.get(), &kept);

    // Taken before the reset, which lets the memory go and ends the use of this reference.
    const std::uint32_t slot = kept.linkSlot();
    owner.reset();
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_EQ(engine.createObject("later").linkSlot(), slot);
}

TEST_F(EngineTest, EveryObjectOfARemovedTreeGivesItsSlotBack) {
    // The count covers the whole program, so the test measures against what is already in use and
    // not against zero.
    const std::uint32_t before = detail::ObjectSlots::inUse();
    GameObject& root = engine.createObject("root");
    for (int i = 0; i < 20; ++i) {
        GameObject& child = engine.createObject("child", &root.transform());
        engine.createObject("grandchild", &child.transform()).addComponent<Marker>();
    }
    // One root, 20 children and 20 grandchildren make 41. The 20 markers add nothing, so a
    // component takes no slot of its own.
    EXPECT_EQ(detail::ObjectSlots::inUse(), before + 41);
    engine.destroy(root);
    engine.step();
    // Only the root was destroyed; the other 40 slots come back because removal takes the whole
    // tree.
    EXPECT_EQ(detail::ObjectSlots::inUse(), before);
}
