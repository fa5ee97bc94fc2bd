// Damaged, cut or hostile save files: loadGameData returns none with exactly one error line, and never crashes,
// hangs or allocates without bound (these run under the sanitizer build too).
#include "engine/core/Log.h"
#include "game/progress/GameConfiguration.h"
#include "game/progress/saveLoadSystem.h"
#include "tests/engine/serial/NrbfBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::LogCapture;
using engine::LogLevel;
using nrbf_test::Bytes;

namespace {

class SaveFileMalformed : public testing::Test {
protected:
    static std::vector<std::uint8_t> validFile() {
        GameConfiguration config;
        config.persistantCoins = 1234;
        config.totalPlayTime = 0.1f;
        config.savedTime = "2024-01-01T00:00:00+02:00";
        config.check5 = 1;
        return config.toSaveFile();
    }

    // A plain write: thousands of files are written here, and flushing each to disk would only cost time.
    void put(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(saveLoadSystem::saveFilePath(folder.path()), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    // Loads and checks the one rule: a snapshot and no error line, or none and exactly one.
    std::optional<GameConfiguration> load() {
        LogCapture log;
        std::optional<GameConfiguration> loaded = saveLoadSystem::loadGameData(folder.path());
        EXPECT_EQ(log.lines().size(), loaded ? 0u : 1u);
        if (!loaded && !log.lines().empty()) {
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
        }
        return loaded;
    }

    progress_test::TempFolder folder;
};

TEST_F(SaveFileMalformed, EmptyFile) {
    put({});
    LogCapture log;
    EXPECT_FALSE(saveLoadSystem::loadGameData(folder.path()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("SerializationHeaderRecord at offset 0: the stream is empty"), std::string::npos)
        << log.lines()[0].text;
}

TEST_F(SaveFileMalformed, TruncatedAtEveryByteOffset) {
    const std::vector<std::uint8_t> full = validFile();
    for (std::size_t length = 0; length < full.size(); ++length) {
        put(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_FALSE(load()) << "cut at " << length;
    }
    put(full);
    EXPECT_TRUE(load());
}

TEST_F(SaveFileMalformed, FlippedBytesLoadOrFailCleanly) {
    const std::vector<std::uint8_t> full = validFile();
    std::size_t refused = 0;
    for (std::size_t at = 0; at < full.size(); ++at) {
        for (const std::uint8_t mask : {0x01, 0x40, 0x80, 0xFF}) {
            std::vector<std::uint8_t> damaged = full;
            damaged[at] ^= mask;
            put(damaged);
            if (!load()) ++refused;
        }
    }
    // Every byte before the values is structure (record kinds, ids, names, member kinds): a flip there is refused
    // or, for a few (an id, a library name's text), still gives a legal file.
    EXPECT_GT(refused, full.size());
}

// Flips the reader must notice: they break the structure the snapshot needs.
TEST_F(SaveFileMalformed, StructuralFlipsAreRefused) {
    const std::vector<std::uint8_t> full = validFile();
    const std::size_t classRecord = 17 + 1 + 4 + 1 + GameConfiguration::defaultLibraryName.size();
    const std::size_t offsets[] = {
        0,                 // the header's record kind
        9,                 // the major version
        13,                // the minor version
        17,                // the library record's kind
        classRecord,       // the class record's kind
        classRecord + 6,   // a letter of the class name
        classRecord + 24,  // the member count
        classRecord + 28,  // a letter of the first member's name
        full.size() - 1,   // the end record
    };
    for (const std::size_t at : offsets) {
        std::vector<std::uint8_t> damaged = full;
        damaged[at] ^= 0x20;
        put(damaged);
        EXPECT_FALSE(load()) << "flip at " << at;
    }
}

TEST_F(SaveFileMalformed, HugeDeclaredLengthsAndCounts) {
    const auto prefix = [] { return Bytes().header().library(2, "CoilArena"); };
    const auto classStart = [&](std::int32_t memberCount) {
        return prefix().u8(5).i32(1).str("GameConfiguration").i32(memberCount);
    };
    const std::vector<std::vector<std::uint8_t>> files = {
        Bytes().header().u8(12).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).data,  // library name length
        prefix().u8(5).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).data,           // class name length
        classStart(0x7FFFFFFF).data,                                                       // member count
        classStart(-1).data,                                                               // negative count
        prefix().u8(6).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F).data,           // length past 32 bits
        prefix().u8(15).i32(3).i32(0x7FFFFFFF).u8(6).data,                                 // array of doubles
        prefix().u8(16).i32(3).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end().data,          // null runs
        prefix().u8(7).i32(3).u8(2).i32(32).data,                                          // rank 32, no lengths
        prefix().u8(1).i32(1).i32(0x7FFFFFFF).end().data,                                  // unknown metadata id
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        put(files[i]);
        EXPECT_FALSE(load()) << "file " << i;
    }
}

TEST_F(SaveFileMalformed, FileTooLargeOrNotAFile) {
    put(std::vector<std::uint8_t>(saveLoadSystem::maxSaveFileBytes + 1, 0));
    EXPECT_FALSE(load());
    std::filesystem::remove(saveLoadSystem::saveFilePath(folder.path()));
    std::filesystem::create_directory(saveLoadSystem::saveFilePath(folder.path()));
    EXPECT_FALSE(load());
}

}  // namespace
