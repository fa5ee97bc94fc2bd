// The live ranking table of the HUD, on its own and in the match scene.
#include "MatchFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/match/HighScoreTable.h"
#include "game/scenes/MatchHud.h"

#include <numeric>
#include <set>
#include <vector>

namespace {

struct Row {
    std::string pos, score, name;
    float y;
};

// A table with its row template, built as scene data would build it.
class Table : public ::testing::Test {
protected:
    Table() {
        engine::log::setStderrEnabled(false);
        engine::GameObject& canvas = engine::Widgets::canvas(engine, "Canvas");
        object = &engine::Widgets::empty(canvas, "Table");
        object->setActive(false);  // the names go in before its creation hook runs
        engine::GameObject& container = engine::Widgets::empty(*object, "highScoreEntryContainer");
        engine::GameObject& row = engine::Widgets::empty(container, "highScoreEntryTemplate");
        for (const char* label : {"posText", "scoreText", "nameText"}) engine::Widgets::text(row, label, "?");
        table = &object->addComponent<HighScoreTable>();
        table->namesRanking.assign(names.begin(), names.end());
    }
    ~Table() override { engine::log::setStderrEnabled(true); }

    void open() { object->setActive(true); }

    engine::GameObject& container() { return object->transform().find("highScoreEntryContainer")->gameObject(); }
    // The rows on show, top to bottom as the table keeps them.
    std::vector<Row> rows() {
        std::vector<Row> out;
        for (const auto& r : table->highScoreEntryTransformList) {
            auto label = [&](const char* n) { return r->transform().find(n)->gameObject().getComponent<engine::Text>()->text; };
            out.push_back({label("posText"), label("scoreText"), label("nameText"),
                           r->getComponent<engine::RectTransform>()->anchoredPosition.y});
        }
        return out;
    }
    int activeChildren() {
        int n = 0;
        for (int i = 0; i < container().transform().childCount(); ++i) {
            n += container().transform().child(i).gameObject().activeSelf() ? 1 : 0;
        }
        return n;
    }
    int sum() {
        int total = 0;
        for (const auto& e : table->entries()) total += e.score;
        return total;
    }

    const std::vector<std::string> names{"Ana", "Ben", "Cy", "Dee", "Eve", "Fox", "Gus", "Hal", "Ivy", "Jo",
                                         "Kit", "Lu",  "Mo", "Ned", "Oz",  "Pia", "Quin", "Rae", "Sol", "Tam"};
    engine::Engine engine{match_testing::configFor(1.0 / 60.0)};
    engine::GameObject* object = nullptr;
    HighScoreTable* table = nullptr;
};

void expectShownInOrder(const std::vector<Row>& rows, const std::vector<HighScoreTable::HighScoreEntry>& entries,
                        const std::vector<std::string>& names) {
    static const char* ranks[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH"};
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(rows[k].pos, ranks[k]);
        EXPECT_EQ(rows[k].score, std::to_string(entries[k].score));
        EXPECT_EQ(rows[k].name, entries[k].name);
        EXPECT_FLOAT_EQ(rows[k].y, -30.0f * static_cast<float>(k)) << "30 units apart";
        EXPECT_NE(std::find(names.begin(), names.end(), rows[k].name), names.end());
        if (k > 0) {
            EXPECT_GE(entries[k - 1].score, entries[k].score) << "falling order";
        }
    }
}

TEST_F(Table, RightAfterCreationSixRowsShowScoresFrom5000To9999InFallingOrderWithTheirRanks) {
    open();
    expectShownInOrder(rows(), table->entries(), names);
    for (const auto& e : table->entries()) {
        EXPECT_GE(e.score, 5000);
        EXPECT_LE(e.score, 9999);
    }
    EXPECT_EQ(activeChildren(), 6);
    EXPECT_FALSE(container().transform().find("highScoreEntryTemplate")->gameObject().activeSelf());
}

TEST_F(Table, EverySecondTheSumGrowsBy300AndTheRowsAreRedrawnInFallingOrder) {
    open();
    int before = sum();
    for (int second = 1; second <= 12; ++second) {
        const std::vector<engine::GameObject*> old = [&] {
            std::vector<engine::GameObject*> out;
            for (const auto& r : table->highScoreEntryTransformList) out.push_back(r.get());
            return out;
        }();
        engine.runFrames(60);
        EXPECT_EQ(sum(), before + 300) << "second " << second;
        before = sum();
        expectShownInOrder(rows(), table->entries(), names);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NE(table->highScoreEntryTransformList[k].get(), old[k]) << "new rows";
        engine.step();  // the old rows are removed at the end of their frame
        EXPECT_EQ(container().transform().childCount(), 7) << "six rows and the template";
        EXPECT_EQ(activeChildren(), 6);
    }
}

TEST_F(Table, RankTextsFollowTheirRowNumber) {
    const std::vector<std::string> expected{"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "11TH"};
    const std::vector<int> k{0, 1, 2, 3, 4, 5, 6, 10};
    for (std::size_t i = 0; i < k.size(); ++i) EXPECT_EQ(HighScoreTable::rankText(k[i]), expected[i]);
}

TEST_F(Table, DeactivatingTheTableStopsItsUpdatesForGood) {
    open();
    engine.runFrames(61);
    const int frozen = sum();
    object->setActive(false);
    engine.runFrames(120);
    object->setActive(true);
    engine.runFrames(120);
    EXPECT_EQ(sum(), frozen);
}

TEST_F(Table, WithoutItsNamedChildrenTheTableSaysSoAndShowsNothing) {
    engine::LogCapture log;
    engine::GameObject& bare = engine::Widgets::empty(*engine.find("Canvas"), "Bare");
    auto& empty = bare.addComponent<HighScoreTable>();
    EXPECT_TRUE(empty.highScoreEntryTransformList.empty());
    EXPECT_TRUE(log.contains("highScoreEntryContainer"));
}

TEST(HighScoreTableInTheMatch, DrawsTwentyRivalNamesAndNeverThePlayer) {
    match_testing::Match match;
    match.start();
    auto* table = match.engine.world().findObjectOfType<HighScoreTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->namesRanking.size(), 20u);
    const std::set<std::string> distinct(table->namesRanking.begin(), table->namesRanking.end());
    EXPECT_EQ(distinct.size(), 20u);
    match.player().points = 50000;
    match.seconds(3.0);
    for (const auto& e : table->entries()) {
        EXPECT_NE(e.score, 50000);
        EXPECT_TRUE(distinct.count(e.name)) << e.name;
    }
}

}  // namespace
