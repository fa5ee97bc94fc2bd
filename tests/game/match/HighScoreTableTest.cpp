// The live ranking table of the HUD: the snakes of the arena by their real points, on its own (bare snakes that
// only carry points) and in the match scene (the real population).
#include "tests/support/MatchFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/arena/Population.h"
#include "game/match/ArenaStandings.h"
#include "game/match/HighScoreTable.h"
#include "game/match/SnakeList.h"
#include "game/scenes/MatchHud.h"

#include <set>
#include <vector>

namespace {

// Fills an arena with snakes of known points, lets the ranking table redraw once a second, and
// reads the texts and heights back from its row objects. Most tests use a small fixture whose
// snakes are disabled, so ranks and scores can be worked out by hand; the last two run the real
// match and check names and the player's row there. In the fixture the snakes are added first,
// then the table is opened, and later changes to points show only after the next redraw. Replaced
// rows stay in the scene until their frame ends, which is why some checks step once more before
// counting children.
struct Row {
    std::string pos, score, name;
    float y;
};

// Labels are looked up by child name, so a row must have all three children named as in the
// template, and an Image with a RectTransform to give its height.
Row rowOf(const engine::GameObject& r) {
    auto label = [&](const char* n) { return r.transform().find(n)->gameObject().getComponent<engine::Text>()->text; };
    return {label("posText"), label("scoreText"), label("nameText"),
            r.getComponent<engine::RectTransform>()->anchoredPosition.y};
}

// Covers the ranked rows only. The player's extra row below them is not in this list and is read
// through playerRow().
std::vector<Row> rowsOf(const HighScoreTable& table) {
    std::vector<Row> out;
    for (const auto& r : table.highScoreEntryTransformList) out.push_back(rowOf(*r));
    return out;
}

// A table with its row template, built as scene data would build it, over snakes that only carry points and
// names (no head: they neither move nor eat), so every figure is known.
class Table : public ::testing::Test {
protected:
    Table() {
        engine::GameObject& canvas = engine::Widgets::canvas(engine, "Canvas");
        object = &engine::Widgets::empty(canvas, "Table");
        // The children and the component are also added while the object is inactive, so the hook
        // finds the container and the template complete when open() runs it.
        object->setActive(false);  // the snakes go in before its creation hook runs
        engine::GameObject& container = engine::Widgets::empty(*object, "highScoreEntryContainer");
        engine::GameObject& row =
            engine::Widgets::image(container, "highScoreEntryTemplate", nullptr, {1, 1, 1, 0.06f}).gameObject();
        for (const char* label : {"posText", "scoreText", "nameText"}) engine::Widgets::text(row, label, "?");
        table = &object->addComponent<HighScoreTable>();
        table->playerColor = {0.2f, 0.9f, 0.4f, 1.0f};
    }
    Snake& snake(const std::string& name, int points, std::uint64_t birth, bool isPlayer = false) {
        auto& s = engine.createObject(name).addComponent<Snake>();
        s.setEnabled(false);  // no head: it never starts
        s.nickname = name;
        s.points = points;
        // The birth order is given by hand so that ties can be tested apart from the order in
        // which the snakes are created.
        s.birthOrder = birth;
        s.isPlayer = isPlayer;
        return s;
    }
    // Rivals "R1" ... "Rn" with 10000, 9900, ... points, born in that order.
    void rivals(int n) {
        for (int i = 0; i < n; ++i)
            snake("R" + std::to_string(i + 1), 10000 - 100 * i, static_cast<std::uint64_t>(i + 1));
    }
    // Call it after the snakes are in: the first rows are drawn during this call, with no frame
    // run in between.
    void open() { object->setActive(true); }
    // Runs to just after the next redraw.
    void nextSecond() { engine.runFrames(60); }

    engine::GameObject& container() { return object->transform().find("highScoreEntryContainer")->gameObject(); }
    // The row template stays in the container but inactive, so this counts visible rows, including
    // replaced ones whose frame has not ended yet.
    int activeChildren() {
        int n = 0;
        for (int i = 0; i < container().transform().childCount(); ++i) {
            n += container().transform().child(i).gameObject().activeSelf() ? 1 : 0;
        }
        return n;
    }

    testing_support::TestEngine engine;
    engine::GameObject* object = nullptr;
    HighScoreTable* table = nullptr;
};

TEST_F(Table, RightAfterCreationSixRowsShowTheBestSixSnakesByPointsWithTheirRanks30UnitsApart) {
    rivals(10);
    open();
    const std::vector<Row> rows = rowsOf(*table);
    ASSERT_EQ(rows.size(), 6u);
    static const char* ranks[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH"};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(rows[k].pos, ranks[k]);
        EXPECT_EQ(rows[k].name, "R" + std::to_string(k + 1));
        EXPECT_EQ(rows[k].score, std::to_string(10000 - 100 * static_cast<int>(k)));
        // Rows go downwards from zero: the sixth, k = 5, sits at -150.
        EXPECT_FLOAT_EQ(rows[k].y, -30.0f * static_cast<float>(k));
    }
    EXPECT_EQ(table->entries().size(), 10u) << "every snake is counted, six are shown";
    EXPECT_FALSE(table->playerRow()) << "no player in this arena";
    EXPECT_EQ(activeChildren(), 6);
    EXPECT_FALSE(container().transform().find("highScoreEntryTemplate")->gameObject().activeSelf());
}

TEST_F(Table, EverySecondTheRowsAreRebuiltFromTheArenasPointsAndTheOldOnesRemoved) {
    rivals(8);
    Snake& climber = snake("Climber", 500, 20);
    open();
    for (int second = 1; second <= 4; ++second) {
        // Held, so that a row removed meanwhile cannot hand its memory (and address) to a new one.
        const std::vector<engine::Ref<engine::GameObject>> old = table->highScoreEntryTransformList;
        climber.points += 2000;  // 2500, 4500, 6500, 8500 ... climbing the table
        nextSecond();
        const std::vector<Row> rows = rowsOf(*table);
        ASSERT_EQ(rows.size(), 6u);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NE(table->highScoreEntryTransformList[k].get(), old[k].get()) << "new rows";
        // Scores are compared as numbers, since as text "9900" would sort above "10000".
        for (std::size_t k = 1; k < 6; ++k) EXPECT_GE(std::stoi(rows[k - 1].score), std::stoi(rows[k].score));
        const bool shown = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.name == "Climber"; });
        // With eight rivals, sixth place belongs to R6 with 10000 - 5 * 100 = 9500 points, the
        // figure the climber must beat to get a row.
        EXPECT_EQ(shown, climber.points > 9500) << "second " << second;
        engine.step();  // the old rows are removed at the end of their frame
        EXPECT_EQ(container().transform().childCount(), 7) << "six rows and the template";
        EXPECT_EQ(activeChildren(), 6);
    }
}

TEST_F(Table, APlayerGrownPastEverySnakeIsFirstAsYouInThePlayersColour) {
    rivals(35);
    // One point above R1 is enough for first place. The nickname "Me" must not appear, as the
    // player's row reads "YOU".
    snake("Me", 10001, 0, true);
    open();
    const std::vector<Row> rows = rowsOf(*table);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].pos, "1ST");
    EXPECT_EQ(rows[0].name, "YOU");
    EXPECT_EQ(rows[0].score, "10001");
    EXPECT_EQ(rows[1].name, "R1");
    // Places count from 1, whereas rankText() takes an index from 0.
    EXPECT_EQ(table->playerPlace(), 1);
    EXPECT_FALSE(table->playerRow()) << "already among the six";
    const engine::Color band = table->highScoreEntryTransformList[0]->getComponent<engine::Image>()->color;
    // Only red, green and blue are compared, so the band may have its own transparency.
    EXPECT_EQ(glm::vec3(band.r, band.g, band.b), glm::vec3(0.2f, 0.9f, 0.4f));
    const engine::Color other = table->highScoreEntryTransformList[1]->getComponent<engine::Image>()->color;
    EXPECT_NE(glm::vec3(other.r, other.g, other.b), glm::vec3(0.2f, 0.9f, 0.4f)) << "only the player's row";
}

TEST_F(Table, APlayerIn14thPlaceShowsInASeventhRowBelowAGap) {
    rivals(35);
    Snake& me = snake("Me", 8750, 0, true);  // below R13 (8800), above R14 (8700)
    open();
    ASSERT_EQ(rowsOf(*table).size(), 6u);
    ASSERT_TRUE(table->playerRow());
    const Row own = rowOf(*table->playerRow());
    EXPECT_EQ(own.pos, "14TH");
    EXPECT_EQ(own.name, "YOU");
    EXPECT_EQ(own.score, "8750");
    // The seventh row would sit at -180 in the even spacing; the gap pushes it further down, apart
    // from the six.
    EXPECT_FLOAT_EQ(own.y, -30.0f * 6 - HighScoreTable::kPlayerRowGap);
    EXPECT_EQ(activeChildren(), 7);
    // Up into the six: the seventh row goes.
    me.points = 9950;
    nextSecond();
    EXPECT_FALSE(table->playerRow());
    EXPECT_EQ(rowsOf(*table)[1].name, "YOU");
    engine.step();
    EXPECT_EQ(activeChildren(), 6);
}

// The snakes are created in an order that differs from their birth order, so neither creation
// order nor an untouched list can give the expected result. Repeating it over several redraws
// shows that ties do not swap places.
TEST_F(Table, EqualPointsKeepTheirOrderTheOlderSnakeFirst) {
    snake("Young", 5000, 9);
    snake("Old", 5000, 2);
    snake("Middle", 5000, 5);
    open();
    for (int second = 0; second < 5; ++second) {
        const std::vector<Row> rows = rowsOf(*table);
        ASSERT_EQ(rows.size(), 3u) << "as many rows as snakes";
        EXPECT_EQ(rows[0].name, "Old");
        EXPECT_EQ(rows[1].name, "Middle");
        EXPECT_EQ(rows[2].name, "Young");
        nextSecond();
    }
}

TEST_F(Table, DyingSnakesLeaveTheTable) {
    rivals(7);
    open();
    // R1 keeps its 10000 points and would still lead if dying snakes were counted. Of seven snakes
    // six remain, so R2 moves up to first.
    engine.find("R1")->getComponent<Snake>()->dieing = true;
    nextSecond();
    EXPECT_EQ(rowsOf(*table)[0].name, "R2");
    EXPECT_EQ(table->entries().size(), 6u);
}

TEST_F(Table, RankTextsAreOrdinals) {
    // The first number is the index from 0, so 20 gives "21ST". Ranks ending in 11, 12 or 13 take
    // TH despite their last digit, also above a hundred: 110 gives "111TH" but 100 gives "101ST".
    const std::vector<std::pair<int, std::string>> cases{{0, "1ST"},   {1, "2ND"},     {2, "3RD"},    {3, "4TH"},
                                                         {5, "6TH"},   {6, "7TH"},     {10, "11TH"},  {11, "12TH"},
                                                         {12, "13TH"}, {13, "14TH"},   {20, "21ST"},  {21, "22ND"},
                                                         {22, "23RD"}, {100, "101ST"}, {110, "111TH"}};
    for (const auto& [k, text] : cases) EXPECT_EQ(HighScoreTable::rankText(k), text) << k;
}

TEST_F(Table, DeactivatingTheTableStopsItsUpdatesForGood) {
    rivals(6);
    open();
    nextSecond();
    object->setActive(false);
    // With 20000 points R6 would take first place at the very next redraw, so R1 still leading at
    // the end proves that none happened, neither while the table was off nor after it came back
    // on.
    engine.find("R6")->getComponent<Snake>()->points = 20000;
    engine.runFrames(120);
    object->setActive(true);
    engine.runFrames(120);
    EXPECT_EQ(rowsOf(*table)[0].name, "R1");
}

TEST_F(Table, WithoutItsNamedChildrenTheTableSaysSoAndShowsNothing) {
    engine::LogCapture log;
    engine::GameObject& bare = engine::Widgets::empty(*engine.find("Canvas"), "Bare");
    // The object is active, so the creation hook runs inside this call; the log capture has to
    // exist before it.
    auto& empty = bare.addComponent<HighScoreTable>();
    EXPECT_TRUE(empty.highScoreEntryTransformList.empty());
    EXPECT_TRUE(log.contains("highScoreEntryContainer"));
}

using match_testing::Match;

TEST(HighScoreTableInTheMatch, ListsTheRealSnakesUnderNamesUniqueInTheMatchAndAReplacementGetsANewOne) {
    Match match;
    match.start();
    // Just over a second, so that at least one redraw has happened since the start.
    match.seconds(1.1);
    auto* table = match.engine.world().findObjectOfType<HighScoreTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->namesRanking.size(), 20u);
    std::set<std::string> given;
    int snakes = 0;
    for (const Snake* snake : SnakeList::inScene(match.engine)) {
        ++snakes;
        // The player is left out because the table shows it as "YOU"; uniqueness is checked among
        // the 35 rivals.
        if (snake->isPlayer) continue;
        EXPECT_FALSE(snake->nickname.empty());
        EXPECT_TRUE(given.insert(snake->nickname).second) << snake->nickname << " twice";
    }
    EXPECT_EQ(snakes, 36) << "35 rivals and the player";
    EXPECT_EQ(table->entries().size(), 36u);
    // The first twenty names are the table's own.
    const std::set<std::string> twenty(table->namesRanking.begin(), table->namesRanking.end());
    EXPECT_EQ(twenty.size(), 20u);
    // The rows are the arena's leaders with their real points.
    std::vector<HighScoreTable::HighScoreEntry> arena;
    ArenaStandings::collect(match.engine, arena);
    std::sort(arena.begin(), arena.end(), ArenaStandings::ranksAbove);
    const std::vector<Row> rows = rowsOf(*table);
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(rows[k].name, table->entries()[k].name);
        EXPECT_EQ(rows[k].score, std::to_string(table->entries()[k].score));
    }

    // Rivals die and are replaced: every replacement has a name no snake of this match has had.
    for (int round = 0; round < 30; ++round) {
        for (Snake* snake : SnakeList::inScene(match.engine)) {
            if (!snake->isPlayer && !snake->dieing) {
                // One living rival dies per round, the first one found; the break also ends the
                // walk over the list before the arena changes further.
                snake->DeathRoutine();
                break;
            }
        }
        match.frames(2);
        for (const Snake* snake : SnakeList::inScene(match.engine)) {
            // A name seen before adds nothing to the set, so a replacement that reused one would
            // leave the final count below 65.
            if (snake->isPlayer || snake->dieing || given.count(snake->nickname)) continue;
            given.insert(snake->nickname);
        }
    }
    EXPECT_EQ(given.size(), 35u + 30u) << "65 snakes in the match, 65 names";
}

TEST(HighScoreTableInTheMatch, ThePlayerIsInTheTableWithItsRealPoints) {
    Match match;
    match.start();
    match.player().points = 50000;
    match.seconds(1.1);
    auto* table = match.engine.world().findObjectOfType<HighScoreTable>();
    ASSERT_NE(table, nullptr);
    const Row first = rowOf(*table->highScoreEntryTransformList[0]);
    EXPECT_EQ(first.name, "YOU");
    // The match keeps running after the points are set, so the expected score is read from the
    // player instead of being fixed at 50000.
    EXPECT_EQ(first.score, std::to_string(match.player().points));
}

}  // namespace
