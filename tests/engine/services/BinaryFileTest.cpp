// Whole-file reads with a size cap, and replacing a file so that a failed write leaves the old one whole.
#include "engine/services/BinaryFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::BinaryFile;

namespace {

class BinaryFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders. Removing the folder first clears what an earlier run with the same id may have
        // left.
        folder = fs::temp_directory_path() / ("coil-binaryfile-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Sorted, because a directory iterator gives entries in no set order. Comparing the full list
    // shows a leftover temporary file whatever its name is.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

// The two contents differ in length and share no byte, so a mixture of old and new cannot pass for
// either.
const std::vector<std::uint8_t> first = {1, 2, 3};
const std::vector<std::uint8_t> second = {9, 8, 7, 6, 5};

TEST_F(BinaryFileTest, ReplaceWritesAndReplacesWithoutLeavingTemporaries) {
    const fs::path file = folder / "data.bin";
    std::string error;
    ASSERT_TRUE(BinaryFile::replace(file, first, error)) << error;
    ASSERT_TRUE(BinaryFile::replace(file, second, error)) << error;
    const BinaryFile::ReadResult read = BinaryFile::read(file, 100);
    ASSERT_TRUE(read.bytes) << read.error;
    EXPECT_EQ(*read.bytes, second);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"data.bin"});
}

TEST_F(BinaryFileTest, ReadRefusesWhatIsNotASmallRegularFile) {
    std::string error;
    // One byte over the cap of 100 used below. The same file is read with a cap of 101 at the end,
    // which shows that a file of exactly the cap's size is accepted.
    ASSERT_TRUE(BinaryFile::replace(folder / "big.bin", std::vector<std::uint8_t>(101, 0), error));
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "missing.bin", "cannot open"},
        {folder, "not a regular file"},
        {folder / "big.bin", "more than the 100 allowed"},
    };
    for (const Case& c : cases) {
        const BinaryFile::ReadResult read = BinaryFile::read(c.file, 100);
        EXPECT_FALSE(read.bytes) << c.file;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.file.string()), std::string::npos) << read.error;
    }
    EXPECT_TRUE(BinaryFile::read(folder / "big.bin", 101).bytes);
}

TEST_F(BinaryFileTest, EmptyFileReadsAsNoBytes) {
    std::string error;
    ASSERT_TRUE(BinaryFile::replace(folder / "empty.bin", {}, error));
    const BinaryFile::ReadResult read = BinaryFile::read(folder / "empty.bin", 10);
    // An empty file gives a present but empty vector; a missing value would mean that the read
    // failed.
    ASSERT_TRUE(read.bytes);
    EXPECT_TRUE(read.bytes->empty());
}

TEST_F(BinaryFileTest, ReplaceIntoMissingFolderFailsAndCreatesNothing) {
    std::string error;
    // Replace does not create parent folders, and the error names the file it could not write.
    EXPECT_FALSE(BinaryFile::replace(folder / "no" / "such" / "file.bin", first, error));
    EXPECT_NE(error.find("file.bin"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder / "no"));
}

TEST_F(BinaryFileTest, FailedRenameLeavesTheTargetAndNoTemporary) {
    // A folder in the file's place: the new bytes cannot be renamed over it.
    fs::create_directories(folder / "data.bin" / "inside");
    std::string error;
    EXPECT_FALSE(BinaryFile::replace(folder / "data.bin", first, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::exists(folder / "data.bin" / "inside"));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"data.bin"});
}

// A write that fails halfway (the file size limit stands in for a full disk or a dying process) leaves the old
// file's bytes exactly as they were. Run in a child, because the limit applies to the whole process.
TEST_F(BinaryFileTest, WriteFailingHalfwayLeavesTheOldFileWhole) {
    const fs::path file = folder / "data.bin";
    std::string error;
    ASSERT_TRUE(BinaryFile::replace(file, first, error));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past its file size limit. With it
        // ignored, the write call returns an error that replace can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit of 1000 bytes: the 5000 bytes written below cannot all fit.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string childError;
        // The exit code carries the result to the parent: 0 for a failure with the expected
        // reason, 1 for a write that succeeded, 2 for another failure. Leaving through _exit keeps
        // the child from returning into the test framework, where TearDown would delete the folder
        // the parent still has to check.
        const bool written = BinaryFile::replace(file, std::vector<std::uint8_t>(5000, 0xAB), childError);
        ::_exit(written ? 1 : childError.find("cannot write") != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case the exit status below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed with a reason";
    EXPECT_EQ(*BinaryFile::read(file, 100).bytes, first);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"data.bin"});
}

}  // namespace
