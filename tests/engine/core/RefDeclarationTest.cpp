// Two components that refer to each other: each header can only see the other class declared, not defined.
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Tail;

class Head : public Behaviour {
public:
    Ref<Tail> tail;  // Tail is incomplete here
    void onDestroy() override { tail.reset(); }
};

class Tail : public Behaviour {
public:
    Ref<Head> head;
    void onDestroy() override { head.reset(); }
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

    // The two refer to each other through shared ownership: clearing them on removal lets both go.
    Ref<Head> kept = Ref<Head>::to(head);
    engine.destroy(a);
    engine.step();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(kept->tail);
}
