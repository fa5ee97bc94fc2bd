// Names and tags are kept once for the whole program; objects share the one copy.
#include "engine/core/InternedName.h"
#include "engine/core/ObjectTemplate.h"
#include "tests/support/EngineFixture.h"

#include <string>

using namespace engine;
using testing_support::EngineTest;

TEST(InternedName, TheSameTextIsTheSameCopyWhereverItComesFrom) {
    // Joined at run time so that the text has a buffer of its own; the addresses below can then
    // match only by way of the shared table.
    const std::string built = std::string("Seg") + "ment";
    // The braces matter: with parentheses the last declarator would be read as a function taking a
    // string_view named built.
    const InternedName a("Segment"), b(built), c{std::string_view(built)};
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_EQ(&a.str(), &c.str());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == InternedName("segment")) << "texts compare exactly, case and all";
    EXPECT_TRUE(a == std::string_view("Segment"));
    EXPECT_EQ(InternedName().str(), "");

    // A text seen again adds nothing to the table.
    const std::size_t before = InternedName::count();
    for (int i = 0; i < 100; ++i) (void)InternedName(built);
    EXPECT_EQ(InternedName::count(), before);
}

TEST_F(EngineTest, ObjectsOfATemplateShareTheirNameAndTagButRenamingOneLeavesTheOthers) {
    // The builder runs anew for each copy, so the shared addresses below come from the name table
    // and not from copying an object.
    const ObjectTemplate segment("Segment", [](GameObject& root) {
        root.setTag("Snake");
        engine::GameObject& glow = root.engine().createObject("Glow", &root.transform());
        glow.setTag(std::string("Sn") + "ake");
    });
    GameObject& first = engine.instantiate(segment);
    GameObject& second = engine.instantiate(segment);
    EXPECT_EQ(&first.name(), &second.name());
    EXPECT_EQ(&first.tag(), &second.tag());
    EXPECT_EQ(&first.tag(), &first.transform().child(0).gameObject().tag());

    // Renaming points this object at another entry and leaves the shared text as it is; editing
    // that text would rename the first object too.
    second.setName("Tail");
    second.setTag("Untagged");
    EXPECT_EQ(first.name(), "Segment");
    EXPECT_EQ(second.name(), "Tail");
    EXPECT_TRUE(first.compareTag("Snake"));
    EXPECT_FALSE(second.compareTag("Snake"));
    EXPECT_EQ(engine.find("Tail"), &second);
    // Two roots and two glows were tagged and one root has been retagged, which leaves 4 - 1 = 3.
    EXPECT_EQ(engine.world().findAllWithTag("Snake").size(), 3u);
}
