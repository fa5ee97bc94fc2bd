// `coil-arena savefile read|write` run as a program: its output, its exit codes, and its files against the
// .NET serialiser.
#include "game/progress/GameConfiguration.h"
#include "game/progress/saveLoadSystem.h"
#include "tests/support/Process.h"
#include "tests/support/SnapshotCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>

namespace fs = std::filesystem;

namespace {

// Runs the program itself and checks what it prints, its exit code and the files it leaves. Most
// checks cross the command with saveLoadSystem or the .NET peer: one side writes a file and the
// other reads it, so a mistake made alike in the command's own read and write still shows. The
// test framework builds a new fixture for each test, so the folder and its files are not shared
// between tests. app() and file() both work inside that folder, and a test that writes to the same
// path again replaces its earlier file.
class SaveFileCommand : public testing::Test {
protected:
    interop_test::Finished app(std::vector<std::string> args) {
        // The program and the word savefile go in front, so a test passes just what follows them.
        // An empty list runs the bare command, which must answer with the usage error.
        args.insert(args.begin(), {COIL_APP, "savefile"});
        return interop_test::run(args, folder.path());
    }

    fs::path file(const char* name = "save.fun") const { return folder.path() / name; }

    progress_test::TempFolder folder;
};

// Without a precision argument, to_chars picks the fewest digits that parse back to the same
// float, so 0.1f becomes 0.1 and no bits are lost on the way through the command line.
std::string shortest(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text has to come from the pointer it
    // returns.
    return std::string(buffer, end);
}

// Counts newline characters, not pieces of text: a one-line message that lacks its newline gives
// 0, so a test that expects 1 also requires the newline.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(SaveFileCommand, ReadPrintsEveryFieldInMemberOrder) {
    GameConfiguration config;
    config.persistantCoins = -12;
    // Stored as a float, this must print as 0.1. Widened to double before printing, it would show
    // the extra digits 0.10000000149011612.
    config.totalPlayTime = 0.1f;
    config.bestSurvivaltime = 1e30f;
    // Holds a backslash, a newline and a tab, which must come out as two-character escapes so that
    // the value stays on one line, and a non-ASCII letter, which must come out as it is.
    config.savedTime = "a\\b\nc\tf\u00fcr";
    config.check13 = 1;
    ASSERT_TRUE(saveLoadSystem::writeSnapshot(file(), config));
    const interop_test::Finished read = app({"read", file().string()});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    // The whole output is compared at once, so a missing, extra or reordered line fails as surely
    // as a wrong value.
    EXPECT_EQ(read.out,
              "persistantCoins=-12\ntotalGamesPlayed=0\ntotalKills=0\ntotalPlayTime=0.1\nbestScore=0\n"
              "bestSurvivaltime=1e+30\ncurrentLevelScore=0\ncurrentLevelTime=0\nsavedTime=a\\\\b\\nc\\tf\u00fcr\n"
              "daysPassed=0\nskinPrefValue=0\ngroundValue=0\ncheck0=0\ncheck1=0\ncheck2=0\ncheck3=0\ncheck4=0\n"
              "check5=0\ncheck6=0\ncheck7=0\ncheck8=0\ncheck9=0\ncheck10=0\ncheck11=0\ncheck12=0\ncheck13=1\n"
              "oneTimeChecker=0\n");
    EXPECT_TRUE(read.err.empty());
}

TEST_F(SaveFileCommand, WriteSetsTheGivenFieldsAndZeroesTheRest) {
    const interop_test::Finished written = app(
        {"write", file().string(), "totalKills=7", "currentLevelTime=-2.5", "check3=1"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    GameConfiguration expected;
    expected.totalKills = 7;
    expected.currentLevelTime = -2.5f;
    expected.check3 = 1;
    // readSnapshot returns an optional. An empty one compares unequal to any configuration, so an
    // unreadable file fails here without a separate check.
    EXPECT_EQ(saveLoadSystem::readSnapshot(file()), expected);
}

TEST_F(SaveFileCommand, TextRoundTripsThroughWriteAndRead) {
    // These are in the escaped form that read prints, so the same text must come back. The
    // unescaped <null> stands for no string, the empty text for an empty string, and \x3c hides
    // the < so that a string which really reads <null> can be told from no string.
    const std::string texts[] = {"<null>", "", "\\x3cnull>", "line\\none\\r\\ttab\\\\", "\\x01\\x7f", "\u65e5\u672c"};
    for (const std::string& text : texts) {
        ASSERT_EQ(app({"write", file().string(), "savedTime=" + text}).exitCode, 0) << text;
        const interop_test::Finished read = app({"read", file().string()});
        // The newlines on both sides make this match a whole line. Without the last one, the empty
        // text would be found in front of any other value.
        EXPECT_NE(read.out.find("\nsavedTime=" + text + "\n"), std::string::npos) << text << "\n" << read.out;
    }
    // The loop compares printed text only, so the two spellings are now checked in the stored
    // file: the first must leave no string, the second a string of six characters.
    ASSERT_EQ(app({"write", file().string(), "savedTime=<null>"}).exitCode, 0);
    EXPECT_FALSE(saveLoadSystem::readSnapshot(file())->savedTime);
    ASSERT_EQ(app({"write", file().string(), "savedTime=\\x3cnull>"}).exitCode, 0);
    EXPECT_EQ(saveLoadSystem::readSnapshot(file())->savedTime, "<null>");
}

// What the command writes, the .NET serialiser reads; what it writes, the command prints the same.
TEST_F(SaveFileCommand, FilesMatchTheDotNetSerialiser) {
    for (const progress_test::SnapshotCase& c : progress_test::snapshotCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"write", file().string()};
        for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
            switch (field.kind) {
                case GameConfiguration::FieldKind::Int:
                    args.push_back(std::string(field.name) + "=" + std::to_string(c.config.*field.integer));
                    break;
                case GameConfiguration::FieldKind::Real:
                    args.push_back(std::string(field.name) + "=" + shortest(c.config.*field.real));
                    break;
                case GameConfiguration::FieldKind::Text:
                    // A missing string is passed by leaving the argument out, while an empty one
                    // still gives "savedTime=". The comparison after the write checks that both
                    // arrive as they were.
                    if (c.config.savedTime) args.push_back("savedTime=" + *c.config.savedTime);
                    break;
            }
        }
        ASSERT_EQ(app(args).exitCode, 0);
        EXPECT_EQ(saveLoadSystem::readSnapshot(file()), c.config);
        const interop_test::Finished dotnet = interop_test::run({COIL_MONO, COIL_PEER, "read", file().string()},
                                                                folder.path());
        EXPECT_EQ(dotnet.exitCode, 0) << dotnet.err;
        // One line for each of the 27 fields, the same number that
        // ReadPrintsEveryFieldInMemberOrder spells out. A new field changes both.
        EXPECT_EQ(lineCount(dotnet.out), 27u);

        // The same snapshot written by .NET prints exactly as the command's own file does.
        const std::string ours = app({"read", file().string()}).out;
        const fs::path fields = folder.path() / "fields.txt";
        {
            // The inner block closes the stream, which flushes fields.txt before the peer opens
            // it. The peer's read output is used unchanged as the input of its write.
            std::ofstream out(fields);
            std::istringstream lines(dotnet.out);
            out << lines.rdbuf();
        }
        // A second name keeps the command's own file apart from the one written by .NET.
        const fs::path theirs = file("dotnet.fun");
        ASSERT_EQ(interop_test::run({COIL_MONO, COIL_PEER, "write", theirs.string(), fields.string()}, folder.path())
                      .exitCode,
                  0);
        EXPECT_EQ(app({"read", theirs.string()}).out, ours);
    }
}

TEST_F(SaveFileCommand, BadInputIsOneErrorLineAndItsExitCode) {
    ASSERT_TRUE(saveLoadSystem::writeSnapshot(file("good.fun"), GameConfiguration{}));
    {
        std::ofstream damaged(file("damaged.fun"), std::ios::binary);
        damaged << "not a save file";
    }
    // Exit code 2 goes with a command line that can't be accepted, 1 with a file that can't be
    // read or written. The last member is a part of the error line, enough to show that the right
    // check refused the input.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* mentions;
    };
    // The refused writes to an existing folder share this path, so one check after the loop covers
    // them together.
    const std::string out = file("out.fun").string();
    // The numbers sit just outside what a field can hold: 2147483648 is one more than the largest
    // 32-bit int, and 1e39 is above the largest float, about 3.4e38. The byte ff can't occur in
    // UTF-8.
    const Case cases[] = {
        {{}, 2, "usage"},
        {{"read"}, 2, "usage"},
        {{"list", out}, 2, "usage"},
        {{"read", file("missing.fun").string()}, 1, "missing.fun"},
        {{"read", file("damaged.fun").string()}, 1, "at offset 0: a stream must start with a Serialization"},
        {{"write", out, "coins=1"}, 2, "no field 'coins'"},
        {{"write", out, "persistantCoins"}, 2, "'persistantCoins' is not name=value"},
        {{"write", out, "persistantCoins=12x"}, 2, "'12x' for persistantCoins"},
        {{"write", out, "persistantCoins="}, 2, "for persistantCoins"},
        {{"write", out, "totalKills=2147483648"}, 2, "'2147483648' for totalKills"},
        {{"write", out, "totalPlayTime=1e39"}, 2, "'1e39' for totalPlayTime"},
        {{"write", out, "totalPlayTime=+1"}, 2, "'+1' for totalPlayTime"},
        {{"write", out, "savedTime=bad\\q"}, 2, "for savedTime"},
        {{"write", out, "savedTime=\\xff"}, 2, "expected UTF-8 text"},
        {{"write", out, "daysPassed=1", "daysPassed=2"}, 2, "'daysPassed' is given twice"},
        {{"write", file("no-folder/x.fun").string(), "daysPassed=1"}, 1, "x.fun"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        const interop_test::Finished done = app(args);
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(done.exitCode, c.exitCode) << shown;
        EXPECT_EQ(lineCount(done.err), 1u) << shown << done.err;
        EXPECT_NE(done.err.find(c.mentions), std::string::npos) << shown << done.err;
        EXPECT_TRUE(done.out.empty()) << shown;
    }
    EXPECT_FALSE(fs::exists(out)) << "no bad write leaves a file";
}

TEST_F(SaveFileCommand, OnlyARegularFileOrANewOneIsWrittenAndNothingElseIsWaitedFor) {
    ASSERT_TRUE(saveLoadSystem::writeSnapshot(file("target.fun"), GameConfiguration{}));
    // Taken before the runs, so that a write which follows the link and changes its target shows
    // up as a newer time.
    const auto before = fs::last_write_time(file("target.fun"));
    fs::create_symlink(file("target.fun"), file("link.fun"));
    ASSERT_EQ(::mkfifo(file("fifo.fun").c_str(), 0644), 0);
    fs::create_directory(file("folder.fun"));
    // A device node of our own (the null device's numbers), never the system's: root could replace that one.
    const bool device = ::mknod(file("device.fun").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    struct Case {
        const char* name;
        const char* kind;
    };
    std::vector<Case> cases{{"link.fun", "symbolic link"}, {"fifo.fun", "FIFO"}, {"folder.fun", "folder"}};
    // Making a device node usually needs root. Where mknod fails, the device case is left out and
    // the rest still runs.
    if (device) cases.push_back({"device.fun", "device"});
    for (const Case& c : cases) {
        for (const char* action : {"read", "write"}) {
            // Reading through a link to a regular file is fine; only replacing the link would be wrong.
            if (std::string_view(c.name) == "link.fun" && std::string_view(action) == "read") continue;
            // Opening a FIFO can block until something opens its other end. If the program hangs,
            // timeout stops it after 20 seconds and returns 124, which fails the check for 1. It
            // has to come before the program, so app() can't be used here.
            std::vector<std::string> args{"/usr/bin/timeout", "20",   COIL_APP,
                                          "savefile",         action, file(c.name).string()};
            // A valid field makes the command line acceptable, so the error must come from the
            // kind of file.
            if (std::string_view(action) == "write") args.push_back("daysPassed=1");
            const interop_test::Finished done = interop_test::run(args, folder.path());
            EXPECT_EQ(done.exitCode, 1) << c.name << " " << action << ": " << done.err;
            EXPECT_EQ(lineCount(done.err), 1u) << done.err;
            if (std::string_view(action) == "write") {
                EXPECT_NE(done.err.find(c.kind), std::string::npos) << done.err;
            }
        }
    }
    // The error alone doesn't prove that nothing was touched, so each path must still be what it
    // was before the runs.
    EXPECT_TRUE(fs::is_symlink(file("link.fun")));
    EXPECT_EQ(fs::last_write_time(file("target.fun")), before);
    EXPECT_TRUE(fs::is_fifo(file("fifo.fun")));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(file("device.fun")));
    }
}

TEST_F(SaveFileCommand, AWriteKeepsTheFilesPermissionsAndClearsTemporariesLeftByAKilledWrite) {
    ASSERT_EQ(app({"write", file().string(), "daysPassed=1"}).exitCode, 0);
    const auto permissions = [&] { return fs::status(file()).permissions(); };
    // umask can be read only by setting it, so the old mask is put back at once. With a mask of
    // 022, a new file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(permissions()), 0666 & ~mask) << "a new file gets what a plain create gives";
    // At most one of these modes can equal what a new file gets, so a write that gave the file
    // default permissions would fail for the others.
    for (const fs::perms chosen : {fs::perms(0644), fs::perms(0640), fs::perms(0604)}) {
        fs::permissions(file(), chosen);
        ASSERT_EQ(app({"write", file().string(), "daysPassed=2"}).exitCode, 0);
        EXPECT_EQ(permissions(), chosen);
    }
    // What a write killed before its rename leaves, and a file of another name that only looks alike.
    { std::ofstream(file("save.fun.tmp-Ab12Cd")) << "half"; }
    { std::ofstream(file("save.fun.tmp-notours")) << "keep"; }
    ASSERT_EQ(app({"write", file().string(), "daysPassed=3"}).exitCode, 0);
    // The two leftovers differ in the length of their ending: six characters for the one to be
    // removed, seven for the one to be kept.
    EXPECT_FALSE(fs::exists(file("save.fun.tmp-Ab12Cd")));
    EXPECT_TRUE(fs::exists(file("save.fun.tmp-notours")));
    EXPECT_EQ(saveLoadSystem::readSnapshot(file())->daysPassed, 3);
}

}  // namespace
