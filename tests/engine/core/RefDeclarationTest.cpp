// Two components that refer to each other: each header can only see the other class declared, not defined.
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Tail;

class Head : public Behaviour {
public:
    Ref<Tail> tail;  // Tail is incomplete here
};

class Tail : public Behaviour {
public:
    Ref<Head> head;
};

}  // namespace

TEST_F(EngineTest, ARefToAClassOnlyDeclaredSoFarCanBeAMember) {
    GameObject& a = engine.createObject("a");
    Head& head = a.addComponent<Head>();
    GameObject& b = engine.createObject("b", &a.transform());
    Tail& tail = b.addComponent<Tail>();
    head.tail = Ref<Tail>::to(tail);
    tail.head = Ref<Head>::to(head);
    engine.step();
    EXPECT_TRUE(head.tail);
    EXPECT_EQ(head.tail->head.get(), &head);

    // The two point at each other, yet neither keeps the other: removal frees both with no hook cutting the links
    // (the sanitizer build's leak check would report them otherwise).
    Ref<Head> kept = Ref<Head>::to(head);
    engine.destroy(a);
    engine.step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.get(), nullptr);
}

namespace {

// Points at itself and at its own object: with links that owned, such an object could never be freed.
class SelfLinked : public Behaviour {
public:
    Ref<SelfLinked> self;
    Ref<GameObject> home;
    Ref<Head> sibling;
};

}  // namespace

TEST_F(EngineTest, ALinkToItsOwnObjectKeepsNothingAndTestsFalseOnceTheObjectIsFreed) {
    GameObject& object = engine.createObject("loop");
    SelfLinked& linked = object.addComponent<SelfLinked>();
    linked.self = Ref<SelfLinked>::to(linked);
    linked.home = object.ref();
    linked.sibling = Ref<Head>::to(object.addComponent<Head>());
    const Ref<SelfLinked> outside = linked.self;
    engine.step();
    ASSERT_TRUE(outside);

    engine.destroy(object);
    EXPECT_TRUE(outside) << "removal waits for the end of the frame";
    engine.step();
    EXPECT_FALSE(outside);
    EXPECT_EQ(outside.get(), nullptr) << "freed: nothing held it";
    EXPECT_FALSE(outside.as<Behaviour>());
}

TEST_F(EngineTest, AnOwningRefKeepsARemovedObjectReadableUntilItLetsGo) {
    GameObject& object = engine.createObject("kept");
    Head& head = object.addComponent<Head>();
    auto owner = OwningRef<Head>::to(head);
    const Ref<Head> link = owner.link();
    engine.destroy(object);
    engine.step();

    EXPECT_FALSE(owner) << "removal still happens";
    EXPECT_FALSE(link);
    ASSERT_EQ(owner.get(), &head);
    EXPECT_EQ(link.get(), &head) << "a link reads what an owning reference keeps";
    EXPECT_EQ(owner->gameObject().name(), "kept");

    owner.reset();
    EXPECT_EQ(link.get(), nullptr);
}

TEST_F(EngineTest, LinksCompareByObjectNeverByAFreedAddressANewerObjectTook) {
    GameObject& first = engine.createObject("first");
    const Ref<Head> old = Ref<Head>::to(first.addComponent<Head>());
    EXPECT_EQ(old, Ref<Head>::to(*first.getComponent<Head>()));
    engine.destroy(first);
    engine.step();

    // The allocator may well give the next object of the same size the same address.
    GameObject& second = engine.createObject("second");
    Head& newer = second.addComponent<Head>();
    const Ref<Head> current = Ref<Head>::to(newer);
    EXPECT_FALSE(old == current);
    EXPECT_FALSE(old == &newer);
    EXPECT_TRUE(current == &newer);
    EXPECT_EQ(current.as<Behaviour>().get(), static_cast<Behaviour*>(&newer));
    EXPECT_FALSE(current.as<Tail>()) << "not a Tail";
}
