/*
 * Tests the preferences store, which keeps typed values by key in an SQLite file: what survives
 * reopening, how values convert between types, when writes reach the disk, and what happens to
 * files it cannot use. Writes are readable at once but reach the file at commitFrame(), save() or
 * destruction, so many tests close one store in an inner block and check with a second. The
 * fixture supplies a separate folder and a fixed clock, which makes the names of folders for
 * damaged files predictable. Derived fixtures run tables of cases for conversions, damage, newer
 * files and interrupted repairs.
 */
#include "engine/services/Preferences.h"

#include "engine/core/Log.h"
#include "engine/services/ManualClock.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
// Only to build databases the store must reject and to hold a lock on one; the store itself is the only user of
// SQLite in the engine.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Preferences;

// A missing file reads as an empty string, the same as an empty file, so a test that compares
// contents should first make sure that what it expects is not empty.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of its statement, so the bytes are in the file when
// this returns and a store can be opened on it.
void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a connection of its own, outside the store. A failed ASSERT leaves just this
// function, and the calling test goes on. On success error stays null, which sqlite3_free()
// accepts.
void runSql(const fs::path& file, const char* sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Compares representation, not value: 0.0f == -0.0f is true, but their sign bits differ, so a lost
// sign shows here.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each test gets its own folder; the store's file sits in a subfolder the store has to create.
class PreferencesFile : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = fmt::format("{}.{}", info->test_suite_name(), info->name());
        // Names of parameterised tests hold '/', which would nest folders.
        // "Kinds/PreferencesDamaged" becomes "Kinds_PreferencesDamaged".
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::path(testing::TempDir()) / fmt::format("coil-prefs-{}-{}", getpid(), name);
        fs::remove_all(folder_);
        engine::log::setStderrEnabled(false);
    }
    void TearDown() override {
        engine::log::setStderrEnabled(true);
        fs::remove_all(folder_);
    }

    fs::path file() const { return folder_ / "data" / "preferences.db"; }
    // The folder a damaged file goes into with the clock below, and the file's place in it.
    fs::path asideFolder(int n = 0) const {
        // The += joins text without a separator, so the folder lies beside the store:
        // preferences.db.damaged-20261222T221553 for 0, and the same with "-1" at the end for 1.
        fs::path p = file();
        p += n == 0 ? ".damaged-20261222T221553" : fmt::format(".damaged-20261222T221553-{}", n);
        return p;
    }
    // Inside the folder the database keeps its own file name; a test adds "-wal" or "-shm" for the
    // files that go with it.
    fs::path asideName(int n = 0) const { return asideFolder(n) / file().filename(); }
    // Sorted because a directory is listed in no fixed order. The store's folder must exist, or
    // the iterator throws.
    std::vector<std::string> filesNextToTheStore() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file().parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    // asideFolder() spells out this instant, so the two must change together. The clock stands
    // still, which lets two repairs fall into the same second.
    engine::ManualClock clock_{1797977753000};  // 2026-12-22T22:15:53Z
};

TEST_F(PreferencesFile, AllThreeTypesRoundTripAcrossReopening) {
    const std::vector<int> ints = {0, 1, -1, 42, INT_MIN, INT_MAX};
    // The edges of the type: both zeros, the largest and smallest normal values, the smallest
    // subnormal, both infinities and NaN. A detour through rounded decimal text would lose some of
    // them.
    const std::vector<float> floats = {0.0f,    -0.0f,    0.1f,      -2.5f,
                                       FLT_MAX, -FLT_MAX, FLT_MIN,   FLT_TRUE_MIN,
                                       1e-30f,  INFINITY, -INFINITY, std::numeric_limits<float>::quiet_NaN()};
    // The length given with "a\0b" matters: built from the literal alone, the string would end at
    // the zero byte and the case would test just "a".
    const std::vector<std::string> texts = {"",
                                            "hello",
                                            "2026-12-22T23:15:53+01:00",
                                            "\xc4\x8d\xe6\x97\xa5 text",
                                            std::string("a\0b", 3),
                                            std::string(100000, 'x'),
                                            "line\nbreak"};
    {
        engine::LogCapture capture;
        Preferences prefs(file());
        EXPECT_TRUE(prefs.isPersistent());
        for (std::size_t i = 0; i < ints.size(); ++i) prefs.setInt(fmt::format("int{}", i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) prefs.setFloat(fmt::format("float{}", i), floats[i]);
        for (std::size_t i = 0; i < texts.size(); ++i) prefs.setString(fmt::format("text{}", i), texts[i]);
        prefs.save();
        EXPECT_EQ(capture.count(LogLevel::Error), 0);
    }
    // Made before the store, so errors logged while it opens are counted too.
    engine::LogCapture capture;
    Preferences prefs(file());
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(prefs.getInt(fmt::format("int{}", i)), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = prefs.getFloat(fmt::format("float{}", i));
        // The bits must match, except for NaN, which may come back as a different NaN. Comparing
        // with == would fail for NaN and miss a lost minus sign.
        EXPECT_TRUE(sameBits(read, floats[i]) || (std::isnan(read) && std::isnan(floats[i])))
            << i << ": wrote " << floats[i] << ", read " << read;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(prefs.getString(fmt::format("text{}", i)), texts[i]);
    EXPECT_TRUE(prefs.hasKey("text0")) << "an empty text is still a value";
}

TEST_F(PreferencesFile, AbsentKeysReadAsZeroAndEmpty) {
    {
        Preferences prefs(file());
        prefs.setInt("coins", 5);
    }
    Preferences prefs(file());
    // "coins2" and "Coins" are near misses of the stored key: a match must be exact, including
    // case. hasKey() is asked after the three reads, so a read that stored a default value would
    // be caught.
    for (const char* key : {"missing", "", "coins2", "Coins"}) {
        EXPECT_EQ(prefs.getInt(key), 0) << key;
        EXPECT_EQ(prefs.getFloat(key), 0.0f) << key;
        EXPECT_EQ(prefs.getString(key), "") << key;
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
    EXPECT_EQ(prefs.getInt("coins"), 5);
}

TEST_F(PreferencesFile, WritingAnotherTypeReplacesTheValueAndItsType) {
    {
        Preferences prefs(file());
        prefs.setInt("k", 5);
        // Both writes to "k" fall into one frame, while the writes to "k2" have a commit between
        // them. That covers replacing a type in memory and replacing one already in the database.
        prefs.setString("k", "x");
        EXPECT_EQ(prefs.getString("k"), "x");
        EXPECT_EQ(prefs.getInt("k"), 0);
        prefs.setFloat("k2", 1.5f);
        prefs.commitFrame();
        prefs.setInt("k2", 3);
    }
    Preferences prefs(file());
    EXPECT_EQ(prefs.getString("k"), "x");
    EXPECT_EQ(prefs.getInt("k"), 0);
    EXPECT_EQ(prefs.getString("k2"), "3") << "the integer written last, not the real before it";
    prefs.setFloat("k", 2.5f);
    // 2.5 is truncated to 2 when read as an integer.
    EXPECT_EQ(prefs.getInt("k"), 2);
    EXPECT_EQ(prefs.getString("k"), "2.5");
}

// One write and what each of the three getters must return for it afterwards.
struct ConversionCase {
    const char* name;
    std::function<void(Preferences&)> write;  // writes key "v"
    int asInt;
    float asFloat;
    const char* asString;
};

class PreferencesConversion : public PreferencesFile, public testing::WithParamInterface<ConversionCase> {};

TEST_P(PreferencesConversion, ReadingAsAnotherTypeConvertsTheSameBeforeAndAfterReopening) {
    const ConversionCase& c = GetParam();
    // Run on the store that made the write and again on a reopened one, so the conversion must
    // give the same result for a value held in memory and for one loaded from the file.
    auto check = [&c](const Preferences& prefs, const char* when) {
        EXPECT_EQ(prefs.getInt("v"), c.asInt) << when;
        const float f = prefs.getFloat("v");
        EXPECT_TRUE(f == c.asFloat || (std::isnan(f) && std::isnan(c.asFloat))) << when << ": " << f;
        EXPECT_EQ(prefs.getString("v"), c.asString) << when;
    };
    {
        Preferences prefs(file());
        c.write(prefs);
        check(prefs, "before");
    }
    Preferences prefs(file());
    check(prefs, "after reopening");
}

const float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Rules, PreferencesConversion,
    testing::Values(
        ConversionCase{"Int", [](Preferences& p) { p.setInt("v", 42); }, 42, 42.0f, "42"},
        ConversionCase{"NegativeInt", [](Preferences& p) { p.setInt("v", -7); }, -7, -7.0f, "-7"},
        ConversionCase{"LargeIntToNearestFloat", [](Preferences& p) { p.setInt("v", INT_MAX); }, INT_MAX, 2147483648.0f,
                       "2147483647"},
        ConversionCase{"FloatTruncatesTowardZero", [](Preferences& p) { p.setFloat("v", 2.75f); }, 2, 2.75f, "2.75"},
        ConversionCase{"NegativeFloatTruncatesTowardZero", [](Preferences& p) { p.setFloat("v", -2.75f); }, -2, -2.75f,
                       "-2.75"},
        ConversionCase{"FloatTextIsShortest", [](Preferences& p) { p.setFloat("v", 0.1f); }, 0, 0.1f, "0.1"},
        ConversionCase{"HugeFloatClampsToIntRange", [](Preferences& p) { p.setFloat("v", -3e9f); }, INT_MIN, -3e9f,
                       "-3000000000"},
        ConversionCase{"NanReadsAsZeroInt", [](Preferences& p) { p.setFloat("v", nan); }, 0, nan, "nan"},
        ConversionCase{"IntegerText", [](Preferences& p) { p.setString("v", "42"); }, 42, 42.0f, "42"},
        ConversionCase{"RealText", [](Preferences& p) { p.setString("v", "-1.5"); }, -1, -1.5f, "-1.5"},
        ConversionCase{"ExponentText", [](Preferences& p) { p.setString("v", "1e3"); }, 1000, 1000.0f, "1e3"},
        ConversionCase{"WordText", [](Preferences& p) { p.setString("v", "abc"); }, 0, 0.0f, "abc"},
        ConversionCase{"NumberWithTrailingWord", [](Preferences& p) { p.setString("v", "12abc"); }, 0, 0.0f, "12abc"},
        ConversionCase{"NumberWithSpaces", [](Preferences& p) { p.setString("v", " 42"); }, 0, 0.0f, " 42"},
        ConversionCase{"EmptyText", [](Preferences& p) { p.setString("v", ""); }, 0, 0.0f, ""},
        ConversionCase{"TextBeyondInt", [](Preferences& p) { p.setString("v", "99999999999"); }, INT_MAX, 1e11f,
                       "99999999999"},
        ConversionCase{"TextBeyondFloat", [](Preferences& p) { p.setString("v", "-1e39"); }, INT_MIN, -INFINITY,
                       "-1e39"}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesFile, WritesAreReadAtOnceButStoredOnlyWhenTheFrameCommits) {
    // Stays open through the whole test, so what the other stores see must have come through the
    // file and not from this one's destructor.
    Preferences writer(file());
    writer.setInt("coins", 10);
    writer.setString("savedTime", "2026-12-22T23:15:53+01:00");
    EXPECT_EQ(writer.getInt("coins"), 10);
    EXPECT_EQ(writer.getString("savedTime"), "2026-12-22T23:15:53+01:00");
    {
        Preferences other(file());
        EXPECT_FALSE(other.hasKey("coins")) << "nothing is in the database before the frame ends";
    }
    writer.commitFrame();
    {
        Preferences other(file());
        EXPECT_EQ(other.getInt("coins"), 10);
        EXPECT_EQ(other.getString("savedTime"), "2026-12-22T23:15:53+01:00");
    }
    writer.setInt("coins", 20);
    writer.save();
    Preferences other(file());
    EXPECT_EQ(other.getInt("coins"), 20) << "save() commits at once";
}

TEST_F(PreferencesFile, DestructorCommitsPendingWrites) {
    {
        Preferences prefs(file());
        // Neither commitFrame() nor save() follows, so the destructor is what has to store this
        // value.
        prefs.setInt("bestScore", 1234);
    }
    Preferences prefs(file());
    EXPECT_EQ(prefs.getInt("bestScore"), 1234);
}

// The child process commits frame 1, writes frame 2 and is killed before frame 2 commits; reopening must find
// exactly frame 1 and a healthy database.
TEST_F(PreferencesFile, AKilledProcessLosesOnlyTheFrameThatWasNotCommitted) {
    // The child uses this pipe to tell the parent that it has written frame 2 and is waiting to be
    // killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Never destroyed: the process ends by SIGKILL, as a crash would end it.
        auto* prefs = new Preferences(file());
        prefs->setInt("coins", 100);
        prefs->setFloat("playTime", 12.5f);
        prefs->setString("savedTime", "2026-12-22T23:15:53+01:00");
        prefs->commitFrame();
        // Frame 2 changes two keys of frame 1 and adds a new one. Nothing commits it, so none of
        // the three changes may be found later.
        prefs->setInt("coins", 250);
        prefs->setInt("totalKills", 3);
        prefs->setString("savedTime", "2026-12-23T23:15:53+01:00");
        const char byte = 1;
        // Sent after the last write of frame 2, so the kill cannot come too early. _exit() ends
        // the child without running the exit handlers and test cleanup it copied from the parent.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
    }
    // While the parent holds a write end of its own, read() would block forever if the child died.
    // With it closed, read() returns 0 and the ASSERT fails.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child died before frame 2";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the store is opened
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the kill apart from the child's own _exit(2), which would mean that the situation
    // under test never arose.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::LogCapture capture;
    {
        Preferences prefs(file());
        EXPECT_EQ(capture.count(LogLevel::Error), 0);
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_EQ(prefs.getInt("coins"), 100);
        EXPECT_EQ(prefs.getFloat("playTime"), 12.5f);
        EXPECT_EQ(prefs.getString("savedTime"), "2026-12-22T23:15:53+01:00");
        // This key was written in frame 2 alone, so finding it would mean that an uncommitted
        // write reached the file.
        EXPECT_FALSE(prefs.hasKey("totalKills"));
        prefs.setInt("coins", 101);
    }
    // A crash in mid-frame is not damage: reopening must not have moved the store aside.
    for (const std::string& name : filesNextToTheStore()) {
        EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
    }
    Preferences prefs(file());
    EXPECT_EQ(prefs.getInt("coins"), 101) << "the reopened store takes new commits";
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

// The child commits frame after frame, each writing two keys that must agree, and is killed at whatever point it
// has reached: every frame reported as committed is kept, and no frame is ever half there.
TEST_F(PreferencesFile, AProcessKilledWhileCommittingLeavesWholeFramesOnly) {
    // Carries the number of each frame as a raw int, sent once its commit has returned.
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(progress[0]);
        auto* prefs = new Preferences(file());
        for (int frame = 1;; ++frame) {
            prefs->setInt("frame", frame);
            prefs->setString("twice", std::to_string(2 * frame));
            // Cycles through seven keys, frame0 to frame6, so consecutive frames touch different
            // ones. Frame 40 writes "frame5", since 40 % 7 is 5.
            prefs->setFloat(fmt::format("frame{}", frame % 7), static_cast<float>(frame));
            prefs->commitFrame();
            // Sent after commitFrame(), so a number the parent has read belongs to a frame that
            // must survive. A write this small goes into a pipe in one piece, so the parent reads
            // whole ints.
            if (write(progress[1], &frame, sizeof frame) != sizeof frame) _exit(2);
        }
    }
    close(progress[1]);
    int reported = 0;
    // The child does not stop at 40 but goes on committing, so the kill may hit it at any point of
    // a frame.
    while (reported < 40) {
        ASSERT_EQ(read(progress[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::LogCapture capture;
    Preferences prefs(file());
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    const int frame = prefs.getInt("frame");
    // The child may have committed more frames than the parent read about, so the stored frame can
    // be later than the reported one, but not earlier.
    EXPECT_GE(frame, reported);
    EXPECT_EQ(prefs.getInt("twice"), 2 * frame);
    // The third key of the same frame must agree as well, as a frame is stored whole or not at
    // all.
    EXPECT_EQ(prefs.getFloat(fmt::format("frame{}", frame % 7)), static_cast<float>(frame));
}

// make puts a damaged file at the path it is given, creating the folder if needed.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class PreferencesDamaged : public PreferencesFile, public testing::WithParamInterface<DamageCase> {};

// Covers the whole repair: one error line, the old file kept in the folder named after the clock,
// and an empty store in its place that saves and reopens normally.
TEST_P(PreferencesDamaged, IsMovedAsideUnchangedWithOneErrorLineAndTheStoreStartsEmpty) {
    GetParam().make(file());
    const std::string before = readBytes(file());
    // Guards the comparison further down: a missing file also reads as empty, so an empty original
    // would match an aside copy that does not exist.
    ASSERT_FALSE(before.empty());
    {
        engine::LogCapture capture;
        Preferences prefs(file(), clock_);
        ASSERT_EQ(capture.count(LogLevel::Error), 1);
        const std::string& line = capture.lines().front().text;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
        // The trailing space matters: the aside folder's path begins with the store's path, so
        // without it that path alone would satisfy the check.
        EXPECT_NE(line.find(file().string() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(asideFolder().string()), std::string::npos) << line;
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_FALSE(prefs.hasKey("coins"));
        EXPECT_EQ(prefs.getInt("coins"), 0);
        prefs.setInt("coins", 7);
    }
    EXPECT_EQ(readBytes(asideName()), before) << "the damaged file is kept byte for byte";
    engine::LogCapture capture;
    Preferences prefs(file(), clock_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0) << "the fresh store is healthy";
    EXPECT_EQ(prefs.getInt("coins"), 7);
}

// A fixed pattern rather than random bytes, so a failure can be repeated. It starts 3, 10, 17 and
// wraps at 251: index 36 gives 255 % 251 = 4.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    return bytes;
}

// The kinds run from files that are no database to a real store with broken pages. Between them
// lie healthy databases that are not this store: without its mark, or with the mark but the wrong
// columns or schema version.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesDamaged,
    testing::Values(
        DamageCase{"Garbage", [](const fs::path& f) { writeBytes(f, garbage(5000)); }},
        DamageCase{"ShortGarbage", [](const fs::path& f) { writeBytes(f, "not a database"); }},
        DamageCase{"SqliteHeaderThenGarbage",
                   [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + garbage(4080)); }},
        DamageCase{"ForeignSchema",
                   [](const fs::path& f) {
                       runSql(f,
                              "CREATE TABLE scores (name TEXT, points INTEGER);"
                              "INSERT INTO scores VALUES ('a', 5);");
                   }},
        DamageCase{"ForeignSchemaInWalMode",
                   [](const fs::path& f) {
                       // The journal mode is recorded in the database file, so it still applies
                       // when the store opens this file later.
                       runSql(f,
                              "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT, points INTEGER);"
                              "INSERT INTO scores VALUES ('a', 5);");
                   }},
        DamageCase{"OurMarkWrongColumns",
                   [](const fs::path& f) {
                       // Mark and version are right but the type column is missing, so the columns
                       // themselves have to be checked.
                       runSql(f,
                              "PRAGMA application_id = 1131374956; PRAGMA user_version = 1;"
                              "CREATE TABLE preferences (key TEXT PRIMARY KEY, value);");
                   }},
        DamageCase{"OurMarkNoSchemaVersion",
                   [](const fs::path& f) {
                       // Here the mark and the columns are right, and the version of 0 is what
                       // rules the file out.
                       runSql(f,
                              "PRAGMA application_id = 1131374956; PRAGMA user_version = 0;"
                              "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                              " value);");
                   }},
        DamageCase{"CorruptedTablePage",
                   [](const fs::path& f) {
                       {
                           // The inner block closes the store, so its values are in the database
                           // file before the bytes are read. 300 keys make the file large enough
                           // for the overwrite below.
                           Preferences prefs(f);
                           for (int i = 0; i < 300; ++i) prefs.setInt(fmt::format("key{}", i), i);
                       }
                       std::string bytes = readBytes(f);
                       ASSERT_GE(bytes.size(), 3 * 4096u);
                       // Overwrites bytes 4096 to 12287 and leaves the start of the file intact,
                       // so a check of the header alone would not notice the damage.
                       std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xAA');
                       writeBytes(f, bytes);
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Both repairs see the same clock time, so the second finds its folder name taken and must use the
// one ending in "-1".
TEST_F(PreferencesFile, ASecondDamageInTheSameSecondNeverReplacesTheFirst) {
    writeBytes(file(), "first damaged file");
    { Preferences prefs(file(), clock_); }
    writeBytes(file(), "second damaged file");
    engine::LogCapture capture;
    { Preferences prefs(file(), clock_); }
    EXPECT_EQ(readBytes(asideName()), "first damaged file");
    EXPECT_EQ(readBytes(asideName(1)), "second damaged file");
    EXPECT_TRUE(capture.contains(asideFolder(1).string()));
}

TEST_F(PreferencesFile, ItsWriteAheadLogGoesAsideWithADamagedDatabase) {
    writeBytes(file(), garbage(8192));
    // SQLite looks for a database's log under the same name with "-wal" added. Left behind, it
    // would lie beside the fresh store as if it were that store's log, and the data in it would be
    // missing from the set moved aside.
    fs::path wal = file();
    wal += "-wal";
    writeBytes(wal, "stale log of the damaged file");
    { Preferences prefs(file(), clock_); }
    fs::path walAside = asideName();
    walAside += "-wal";
    EXPECT_EQ(readBytes(walAside), "stale log of the damaged file");
    engine::LogCapture capture;
    Preferences prefs(file(), clock_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(PreferencesFile, WithoutAUsableFolderTheStoreRunsInMemory) {
    // A regular file in the place of the folder stops the store from creating it, whatever rights
    // the test runs with.
    writeBytes(folder_ / "data", "a file where the folder should be");
    engine::LogCapture capture;
    Preferences prefs(file(), clock_);
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains(file().string()));
    EXPECT_FALSE(prefs.isPersistent());
    prefs.setInt("coins", 3);
    prefs.setString("Skin", "4");
    // With no file behind the store, both calls must do nothing harmful: the values stay readable
    // and no second error is logged.
    prefs.commitFrame();
    prefs.save();
    EXPECT_EQ(prefs.getInt("coins"), 3);
    EXPECT_EQ(prefs.getInt("Skin"), 4);
    EXPECT_EQ(capture.count(LogLevel::Error), 1) << "commits in memory are no errors";
}

TEST_F(PreferencesFile, AnEntryOfTheWrongKindReadsAsAbsentAndTheRestIsKept) {
    {
        Preferences prefs(file());
        prefs.setInt("coins", 9);
    }
    // Type 0 marks an integer, yet the value is text, so the row contradicts itself. It is added
    // after the store has closed, and the next open has to skip this one row without treating the
    // file as damaged.
    runSql(file(), "INSERT INTO preferences VALUES ('bad', 0, 'text where an integer belongs');");
    engine::LogCapture capture;
    Preferences prefs(file());
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("\"bad\""));
    EXPECT_FALSE(prefs.hasKey("bad"));
    EXPECT_EQ(prefs.getInt("coins"), 9);
}

TEST_F(PreferencesFile, ACommitThatFailsIsLoggedOnceAndRetriedUntilItSucceeds) {
    Preferences prefs(file());
    prefs.setInt("coins", 1);
    // Commits once before the lock is taken, so the table exists and the failures below come from
    // the lock alone.
    prefs.commitFrame();

    // Another program holds the write lock for a while.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without a write of its own, and holds it until
    // the ROLLBACK. Commits of the store fail in between.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture capture;
    prefs.setInt("coins", 2);
    prefs.commitFrame();
    prefs.setInt("totalGames", 5);
    // This commit fails as well but must not log again: one error covers the whole run of
    // failures.
    prefs.commitFrame();
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_EQ(prefs.getInt("coins"), 2) << "reads still see the writes";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing new was written since the lock went away, so this commit must carry the changes of
    // both failed frames: coins = 2 and totalGames = 5.
    prefs.commitFrame();
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    // The first success after a failure is logged too, and not as an error, since the error count
    // stays at 1.
    EXPECT_TRUE(capture.contains("saved to"));
    Preferences reread(file());
    EXPECT_EQ(reread.getInt("coins"), 2);
    EXPECT_EQ(reread.getInt("totalGames"), 5);
}

TEST_F(PreferencesFile, KeysThatLookLikeSqlAreJustKeys) {
    // Quotes would end an SQL literal, % and _ are wildcards of LIKE, and ?1, :key and $x are how
    // SQLite writes parameters. "a" and "a\0b" must stay two keys, which fails if a key is cut at
    // its zero byte.
    const std::vector<std::string> keys = {"'",
                                           "\"",
                                           "''",
                                           "'; DROP TABLE preferences; --",
                                           "x' OR '1'='1",
                                           "Robert'); DELETE FROM preferences; --",
                                           "%",
                                           "_",
                                           "?1",
                                           ":key",
                                           "$x",
                                           "",
                                           "a",
                                           std::string("a\0b", 3),
                                           "key with spaces",
                                           "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87"};
    {
        Preferences prefs(file());
        // Each key gets a number of its own, so two keys taken for one would show. Starting at 100
        // keeps a stored value apart from the 0 of an absent key.
        for (std::size_t i = 0; i < keys.size(); ++i) prefs.setInt(keys[i], static_cast<int>(i) + 100);
        prefs.setString("'; DROP TABLE preferences; --text", "'); DROP TABLE preferences; --");
    }
    engine::LogCapture capture;
    Preferences prefs(file());
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(prefs.getInt(keys[i]), static_cast<int>(i) + 100) << "key '" << keys[i] << "'";
    }
    EXPECT_EQ(prefs.getString("'; DROP TABLE preferences; --text"), "'); DROP TABLE preferences; --");
    // "a%" was not stored, but as a pattern it would match "a". The lookup must compare and not
    // match.
    EXPECT_FALSE(prefs.hasKey("a%"));
}

}  // namespace

namespace {

// sql builds a store as a later version of the program might leave it.
struct NewerCase {
    const char* name;
    const char* sql;
    bool readable;  // whether this version can still read the values
};

class PreferencesNewer : public PreferencesFile, public testing::WithParamInterface<NewerCase> {};

// A newer file is neither damaged nor usable for writing: the store reads what it understands,
// works from memory and leaves the file alone. The player's notice is handed out once.
TEST_P(PreferencesNewer, IsReadAsFarAsUnderstoodAndNeverWrittenNorMovedAside) {
    fs::create_directories(file().parent_path());
    runSql(file(), GetParam().sql);
    const std::string before = readBytes(file());
    {
        engine::LogCapture capture;
        Preferences prefs(file(), clock_);
        EXPECT_TRUE(prefs.isNewerVersion());
        EXPECT_FALSE(prefs.isPersistent());
        EXPECT_EQ(capture.count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains("newer version"));
        // 509 is what the readable cases store under this key. Where the table has another shape,
        // the key reads as absent.
        EXPECT_EQ(prefs.getInt("coins"), GetParam().readable ? 509 : 0);
        EXPECT_EQ(prefs.getString("savedTime"), GetParam().readable ? "2026-12-20T10:00:00+00:00" : "");
        const std::optional<std::string> notice = prefs.takeNotice();
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->find("newer version"), std::string::npos) << *notice;
        EXPECT_FALSE(prefs.takeNotice()) << "told once";
        // Played from memory: changes are readable, and nothing reaches the file.
        prefs.setInt("coins", 600);
        prefs.commitFrame();
        prefs.save();
        EXPECT_EQ(prefs.getInt("coins"), 600);
    }
    // Compared after the store is destroyed, so a write from its destructor would be caught too.
    EXPECT_TRUE(readBytes(file()) == before) << "never overwritten";
    for (const std::string& name : filesNextToTheStore()) {
        EXPECT_EQ(name.find("damaged"), std::string::npos) << "never moved aside: " << name;
    }
}

// An extra column counts as newer even when the version is still 1, whereas a missing column
// counts as damage in the cases further up. The last case has no preferences table at all, so
// nothing of it can be read.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesNewer,
    testing::Values(
        NewerCase{"HigherSchemaVersion",
                  "PRAGMA application_id = 1131374956; PRAGMA user_version = 2;"
                  "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                  "INSERT INTO preferences VALUES ('coins', 0, 509), ('savedTime', 2, '2026-12-20T10:00:00+00:00');",
                  true},
        NewerCase{"AnExtraColumn",
                  "PRAGMA application_id = 1131374956; PRAGMA user_version = 1;"
                  "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, changed);"
                  "INSERT INTO preferences VALUES ('coins', 0, 509, 1), "
                  "('savedTime', 2, '2026-12-20T10:00:00+00:00', 2);",
                  true},
        NewerCase{"HigherVersionInWalMode",
                  "PRAGMA journal_mode = WAL; PRAGMA application_id = 1131374956; PRAGMA user_version = 7;"
                  "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, extra);"
                  "INSERT INTO preferences VALUES ('coins', 0, 509, 'x'), "
                  "('savedTime', 2, '2026-12-20T10:00:00+00:00', 'y');",
                  true},
        NewerCase{"HigherVersionOfAnotherShape",
                  "PRAGMA application_id = 1131374956; PRAGMA user_version = 3;"
                  "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('coins', x'01');",
                  false}),
    [](const testing::TestParamInfo<NewerCase>& info) { return std::string(info.param.name); });

// States a process killed in the middle of moving a damaged store aside leaves behind: the partial folder made,
// and none, some or all of the set moved into it.
struct InterruptedCase {
    const char* name;
    std::vector<const char*> alreadyMoved;  // suffixes of the set ("" for the database itself) in the folder
};

class PreferencesInterruptedRepair : public PreferencesFile, public testing::WithParamInterface<InterruptedCase> {};

TEST_P(PreferencesInterruptedRepair, IsFinishedAtTheNextOpenAndNothingOfTheSetIsLost) {
    // The three files SQLite may keep for one database, each with contents of its own, so a file
    // that ends up under the wrong name shows.
    const std::vector<std::pair<const char*, std::string>> set{{"", garbage(8192)},
                                                               {"-wal", "the newest data of the damaged store"},
                                                               {"-shm", "its index"}};
    // Files are collected in this folder first, and it takes its final name once the set is
    // complete. A leftover ".partial" is thus the sign of an unfinished move.
    fs::path partial = asideFolder();
    partial += ".partial";
    fs::create_directories(partial);
    for (const auto& [suffix, bytes] : set) {
        // Compares as strings, since comparing the two pointers would not compare the text.
        const bool moved = std::find_if(GetParam().alreadyMoved.begin(), GetParam().alreadyMoved.end(),
                                        [&](const char* s) { return std::string(s) == suffix; }) !=
                           GetParam().alreadyMoved.end();
        // Files already moved go into the partial folder, the others beside the store. With {""}
        // the database is in the folder, while its -wal and -shm still lie where the store will
        // look for its own.
        fs::path name = moved ? partial / file().filename() : file();
        name += suffix;
        writeBytes(name, bytes);
    }
    {
        engine::LogCapture capture;
        Preferences prefs(file(), clock_);
        EXPECT_TRUE(capture.contains("finished moving"));
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_FALSE(prefs.hasKey("coins")) << "a fresh store, not one made from a stale log";
        prefs.setInt("coins", 5);
    }
    // The partial folder must be gone, and the loop below finds its contents under the final name,
    // whichever side of the interruption they were on.
    EXPECT_FALSE(fs::exists(partial));
    for (const auto& [suffix, bytes] : set) {
        fs::path kept = asideName();
        kept += suffix;
        EXPECT_TRUE(readBytes(kept) == bytes) << "kept byte for byte: " << kept;
    }
    engine::LogCapture capture;
    Preferences prefs(file(), clock_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(prefs.getInt("coins"), 5);
}

// One case for each step at which the process can die: before the first move, after the database,
// after its log, and after the index but before the folder is renamed.
INSTANTIATE_TEST_SUITE_P(States, PreferencesInterruptedRepair,
                         testing::Values(InterruptedCase{"FolderMadeNothingMoved", {}},
                                         InterruptedCase{"DatabaseMovedLogLeftBehind", {""}},
                                         InterruptedCase{"DatabaseAndLogMovedIndexLeftBehind", {"", "-wal"}},
                                         InterruptedCase{"AllMovedFolderNotRenamed", {"", "-wal", "-shm"}}),
                         [](const testing::TestParamInfo<InterruptedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
