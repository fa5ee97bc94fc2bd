// The replays folder: names, the keep-the-ten-best-and-the-ten-newest rule, and that it touches no other file.
#include "game/tools/ReplayFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after the process and the test, so tests run at the same time do
// not meet in it.
class ReplayFolderTest : public ::testing::Test {
protected:
    ReplayFolderTest()
        : root(fs::temp_directory_path() / ("coil-replays-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A process number can come round again, so leftovers under the same name are cleared
        // before the test starts.
        fs::remove_all(root);
    }
    ~ReplayFolderTest() override { fs::remove_all(root); }

    fs::path root;
    // The folder stores these without reading them as a replay, so three bytes will do.
    const std::vector<std::uint8_t> bytes{1, 2, 3};
};

TEST_F(ReplayFolderTest, KeepsTheTenBestAndTheTenNewest) {
    // The folder does not exist yet; the first save has to create it.
    ReplayFolder folder(root / "replays");
    // Thirty matches; the scores are a jumble so that best and newest overlap only in part.
    std::vector<int> points;
    // Gives 0, 370, 740, 100 and so on. 101 is prime and i stays below it, so no score repeats and
    // the ten best are never in doubt.
    for (int i = 0; i < 30; ++i) points.push_back((i * 37) % 101 * 10);
    std::string error;
    for (int p : points) ASSERT_TRUE(folder.save(bytes, p, error)) << error;

    std::set<long long> expected;
    for (long long n = 21; n <= 30; ++n) expected.insert(n);  // the ten newest
    std::vector<std::pair<int, long long>> byScore;
    for (int i = 0; i < 30; ++i) byScore.emplace_back(points[static_cast<std::size_t>(i)], i + 1);
    // Sorting through reverse iterators puts the highest score first.
    std::sort(byScore.rbegin(), byScore.rend());
    for (int i = 0; i < 10; ++i) expected.insert(byScore[static_cast<std::size_t>(i)].second);

    std::set<long long> kept;
    for (const auto& e : folder.list()) kept.insert(e.number);
    EXPECT_EQ(kept, expected);
    EXPECT_LE(kept.size(), 20u);
    // More than ten means that some older match was kept for its score alone.
    EXPECT_GT(kept.size(), 10u);
    ASSERT_TRUE(folder.best());
    EXPECT_EQ(folder.best()->points, byScore.front().first);
    ASSERT_TRUE(folder.latest());
    EXPECT_EQ(folder.latest()->number, 30);
}

TEST_F(ReplayFolderTest, NumbersGoOnAfterTheNewestKeptAndOtherFilesAreLeftAlone) {
    ReplayFolder folder(root);
    fs::create_directories(root);
    // Each name misses the pattern by a little. Were the .tmp file counted, the next number would
    // be 100 and not 1.
    for (const char* name : {"notes.txt", "match-12-x.replay", "match-000099-10.replay.tmp", "Match-000001-5.replay"}) {
        std::ofstream(root / name) << "mine";
    }
    std::string error;
    // All scores are 0, so only the numbers can decide which of the 25 stay: 16 to 25.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(folder.save(bytes, 0, error)) << error;
    const auto newest = folder.latest();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->file.filename(), "match-000025-0.replay");
    for (const char* name : {"notes.txt", "match-12-x.replay", "match-000099-10.replay.tmp", "Match-000001-5.replay"}) {
        EXPECT_TRUE(fs::exists(root / name)) << name;
    }
    EXPECT_EQ(folder.list().size(), 10u) << "with equal scores, the ten best are the ten newest";
}

TEST_F(ReplayFolderTest, AFailedWriteLeavesNoFileAndSaysWhy) {
    fs::create_directories(root);
    // A plain file in the folder's place makes the save fail even for a user whom permissions
    // would not stop.
    std::ofstream(root / "replays") << "a file where the folder should be";
    ReplayFolder folder(root / "replays");
    std::string error;
    EXPECT_FALSE(folder.save(bytes, 100, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_regular_file(root / "replays"));
}

TEST_F(ReplayFolderTest, AMatchKeptAtItsGameOverIsReplacedByItsWholeRecordingUnderTheSameNumber) {
    ReplayFolder folder(root);
    std::string error;
    ASSERT_TRUE(folder.save(bytes, 400, error)) << error;
    // Asking for the number lets the caller save the same match twice under it; the three-argument
    // save picks a number by itself.
    const long long number = folder.nextNumber();
    EXPECT_EQ(number, 2);
    // The match so far, at its first game over; then the whole match, longer and with more points.
    const auto soFar = folder.save(bytes, number, 900, error);
    ASSERT_TRUE(soFar) << error;
    EXPECT_EQ(soFar->filename(), "match-000002-900.replay");
    const std::vector<std::uint8_t> whole{4, 5, 6, 7};
    // The points are part of the name, so this save writes a new file and has to remove the 900
    // one itself.
    const auto last = folder.save(whole, number, 1500, error);
    ASSERT_TRUE(last) << error;
    EXPECT_FALSE(fs::exists(*soFar)) << "one file per match";
    const auto all = folder.list();
    ASSERT_EQ(all.size(), 2u);
    // The list runs from the lowest number to the highest, so the last entry is the newest match.
    EXPECT_EQ(all.back().file.filename(), "match-000002-1500.replay");
    EXPECT_EQ(fs::file_size(all.back().file), whole.size());
    EXPECT_EQ(folder.nextNumber(), 3);
}

TEST_F(ReplayFolderTest, OnlyAnOwnNameOfARecordingThatIsThereIsFound) {
    ReplayFolder folder(root / "replays");
    std::string error;
    const auto kept = folder.save(bytes, 120, error);
    ASSERT_TRUE(kept) << error;
    // This file exists, so "../secret.txt" below must be refused for its form and not because
    // nothing is there.
    std::ofstream(root / "secret.txt") << "not a recording";
    EXPECT_EQ(folder.find("match-000001-120.replay"), kept);
    for (const char* name :
         {"match-000002-120.replay", "../secret.txt", "../replays/match-000001-120.replay", "", "/etc/passwd"}) {
        // The first name is well formed but has no file; the third leads to the real recording,
        // yet is refused for carrying a path.
        EXPECT_FALSE(folder.find(name)) << name;
    }
}

TEST(ReplayFolderNames, OnlyTheGamesOwnNamesAreRecordings) {
    struct Case {
        const char* name;
        bool ok;
        long long number;
        int points;
    };
    // Padding with zeros is not required when reading, so "match-1-2.replay" counts.
    // "match-1--2.replay" would mean negative points, and 99999999999 does not fit an int; both
    // must give nothing instead of a wrapped or clamped value.
    for (const Case& c :
         {Case{"match-000001-1830.replay", true, 1, 1830}, Case{"match-123456789-0.replay", true, 123456789, 0},
          Case{"match-1-2.replay", true, 1, 2}, Case{"match--2.replay", false, 0, 0},
          Case{"match-1-.replay", false, 0, 0}, Case{"match-1-2.replay.tmp", false, 0, 0},
          Case{"match-1-2-3.replay", false, 0, 0}, Case{"match-1--2.replay", false, 0, 0},
          Case{"match-1-99999999999.replay", false, 0, 0}, Case{"../match-1-2.replay", false, 0, 0}}) {
        const auto e = ReplayFolder::parseName(c.name);
        EXPECT_EQ(e.has_value(), c.ok) << c.name;
        // Rows that expect a refusal hold zeros only as fillers, so they are not compared.
        if (e && c.ok) {
            EXPECT_EQ(e->number, c.number) << c.name;
            EXPECT_EQ(e->points, c.points) << c.name;
        }
    }
}

}  // namespace
