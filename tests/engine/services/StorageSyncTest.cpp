// StorageSync: the stores say when a write that must survive is done, so that a platform whose data folders live
// elsewhere (the browser's copy to IndexedDB) can keep it. The listener must be told after every write that
// reached the file, with the file already holding it, and never for a write that failed or did not happen.
#include "engine/services/StorageSync.h"

#include "engine/core/Log.h"
#include "engine/services/BinaryFile.h"
#include "engine/services/Preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::StorageSync;

namespace {

class StorageSyncTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("coil-storagesync-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::log::setStderrEnabled(false);
        StorageSync::setListener([this] { journal.push_back(observe ? observe() : "written"); });
    }
    void TearDown() override {
        StorageSync::setListener({});
        engine::log::setStderrEnabled(true);
        fs::remove_all(folder);
    }

    fs::path folder;
    std::vector<std::string> journal;      // one line per time the listener was told
    std::function<std::string()> observe;  // what the listener notes; by default "written"
};

TEST_F(StorageSyncTest, EachPreferencesCommitWithWritesIsToldOnceAndACommitWithNoneIsNot) {
    const fs::path file = folder / "preferences.db";
    {
        engine::Preferences prefs(file);
        journal.clear();  // opening may create the store; only the commits matter here
        prefs.setInt("coins", 10);
        prefs.setInt("kills", 2);
        prefs.commitFrame();
        EXPECT_EQ(journal.size(), 1u) << "two writes, one commit: told once";
        prefs.commitFrame();
        EXPECT_EQ(journal.size(), 1u) << "nothing pending: no commit, nothing to keep";
        // When told, the committed value is in the file (another reader sees it).
        observe = [&] { return std::to_string(engine::Preferences(file).getInt("coins")); };
        prefs.setInt("coins", 25);
        prefs.commitFrame();
        ASSERT_EQ(journal.size(), 2u);
        EXPECT_EQ(journal.back(), "25");
        observe = nullptr;
    }
}

TEST_F(StorageSyncTest, AReplacedFileIsToldWithTheNewContentInPlaceAndAFailedReplaceIsNot) {
    const fs::path file = folder / "save.bin";
    observe = [&] {
        const engine::BinaryFile::ReadResult read = engine::BinaryFile::read(file, 100);
        return read.bytes ? std::to_string(read.bytes->size()) + " bytes" : "missing";
    };
    std::string error;
    ASSERT_TRUE(engine::BinaryFile::replace(file, std::vector<std::uint8_t>{1, 2, 3}, error)) << error;
    ASSERT_TRUE(engine::BinaryFile::replace(file, std::vector<std::uint8_t>{4, 5, 6, 7}, error)) << error;
    EXPECT_EQ(journal, (std::vector<std::string>{"3 bytes", "4 bytes"}));

    EXPECT_FALSE(
        engine::BinaryFile::replace(folder / "no-such-folder" / "save.bin", std::vector<std::uint8_t>{1}, error));
    EXPECT_EQ(journal.size(), 2u) << "nothing was written: " << error;
}

}  // namespace
