/*
 * Checks what the engine's log hands to a LogCapture in memory and what it writes to a file: line
 * format, rotation by size, and refusal of a path that is no ordinary file. The log is reached
 * through free functions, so its open file and stderr switch outlive a single test. The file tests
 * therefore share a fixture that gives them an empty folder and afterwards closes the file and
 * turns stderr back on.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

TEST(Log, CaptureSeesLinesWithTheirLevel) {
    engine::LogCapture capture;
    engine::log::info("hello {}", 1);
    engine::log::error("broken {}", "thing");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("broken thing"));
}

namespace {

namespace fs = std::filesystem;

class LogFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Test name and process id together keep test processes running side by side out of each
        // other's folder. An id can come round again, so leftovers are deleted before the folder
        // is made.
        folder = fs::temp_directory_path() /
                 ("coil-log-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::log::setStderrEnabled(false);
    }
    void TearDown() override {
        engine::log::closeFile();
        engine::log::setStderrEnabled(true);
        fs::remove_all(folder);
    }
    static std::vector<std::string> linesOf(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder;
};

TEST_F(LogFileTest, EveryLineInTheFileStartsWithItsUtcTimeStamp) {
    ASSERT_TRUE(engine::log::openFile(folder / "game.log"));
    engine::log::info("first");
    engine::log::error("second");
    // Read while the log still has the file open, so this also needs lines to reach the file
    // without waiting for closeFile.
    const std::vector<std::string> lines = linesOf(folder / "game.log");
    ASSERT_EQ(lines.size(), 2u);
    // The message part is \w+, so this only fits one-word messages. The level is optional because
    // info lines carry none, which is why the error line gets its own check below.
    const std::regex stamped(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z (error: )?\w+$)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_NE(lines[1].find("Z error: second"), std::string::npos) << lines[1];
}

TEST_F(LogFileTest, AFullFileIsRotatedAndOnlyTheLastFewAreKept) {
    const engine::log::Rotation rotation{1000, 2};
    ASSERT_TRUE(engine::log::openFile(folder / "game.log", rotation));
    // A line is 49 bytes with its time stamp and newline, so 400 of them make about 19600 bytes.
    // That is far more than three files of about 1000 bytes hold, so the oldest must be dropped.
    for (int i = 0; i < 400; ++i) engine::log::info("line {:04d} of a long run", i);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
        // A line of about 50 bytes past the limit at most.
        EXPECT_LT(fs::file_size(entry.path()), rotation.fileBytes + 100) << entry.path();
    }
    EXPECT_EQ(names, (std::set<std::string>{"game.log", "game.log.1", "game.log.2"}));
    // The newest lines are in the current file, the ones before them in .1, then .2.
    const auto current = linesOf(folder / "game.log"), older = linesOf(folder / "game.log.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_NE(older.back().find(" line "), std::string::npos);
    // Cutting at " line " skips the time stamps, and the zero-padded numbers sort as text just as
    // they do as numbers. The check above comes first because substr would throw if " line " were
    // not found.
    EXPECT_LT(older.back().substr(older.back().find(" line ")), current.front().substr(current.front().find(" line ")));
    EXPECT_NE(current.back().find("line 0399"), std::string::npos);
}

TEST_F(LogFileTest, AnOversizedFileFromAnEarlierRunIsRotatedWhenOpened) {
    { std::ofstream(folder / "game.log") << std::string(5000, 'x') << "\n"; }
    ASSERT_TRUE(engine::log::openFile(folder / "game.log", {1000, 3}));
    engine::log::info("new run");
    // 5000 characters and the newline: the old file is moved whole, not cut down to the limit.
    EXPECT_EQ(fs::file_size(folder / "game.log.1"), 5001u);
    EXPECT_EQ(linesOf(folder / "game.log").size(), 1u);
}

TEST_F(LogFileTest, AFifoInThePlaceOfTheFileIsRefusedWithoutWaiting) {
    // Opening a FIFO for writing normally blocks until a reader appears. There is none here, so a
    // plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "game.log").c_str(), 0644), 0);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::log::openFile(folder / "game.log"));
    EXPECT_TRUE(capture.contains("game.log"));
    engine::log::info("still logging to stderr");
    // The refused path is left as it was, neither deleted nor replaced by a file.
    EXPECT_TRUE(fs::is_fifo(folder / "game.log"));
}

}  // namespace
