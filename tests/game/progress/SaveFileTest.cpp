// The save file: the snapshot's mapping onto the binary format, and saving and loading it in the data folder.
#include "engine/core/Log.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/services/BinaryFile.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/GameConfiguration.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/progress/saveLoadSystem.h"
#include "tests/support/SnapshotCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::LogCapture;
using engine::LogLevel;

namespace {

using progress_test::distinctValues;
using progress_test::SnapshotCase;
using progress_test::snapshotCases;

// Runs one test for each prepared snapshot. The trip is made in memory, from toSaveFile straight
// to fromSaveFile, so a failure here points at the mapping and not at the disk. The tests further
// down add the data folder, the log and the replacing of an old file.
class SaveFileRoundTrip : public testing::TestWithParam<SnapshotCase> {};

TEST_P(SaveFileRoundTrip, ReadsBackFieldByField) {
    const GameConfiguration& config = GetParam().config;
    std::string error;
    const std::optional<GameConfiguration> read = GameConfiguration::fromSaveFile(config.toSaveFile(), error);
    // Stops here when nothing was read, because the next line dereferences the result; the
    // reader's own reason is printed.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, config);
}

// The case's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Snapshots, SaveFileRoundTrip, testing::ValuesIn(snapshotCases()),
                         [](const testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

TEST(SaveFileFormat, OneClassRecordNamedGameConfigurationWithTypedMembers) {
    GameConfiguration config;
    // A text with a value is stored as an object of its own, which is why two objects are counted
    // below.
    config.savedTime = "t";
    const std::vector<std::uint8_t> bytes = config.toSaveFile("My.Library");
    const engine::NrbfReadResult read = engine::NrbfReader::read(bytes);
    ASSERT_TRUE(read) << read.error.message();
    const engine::NrbfClassObject* root = read.graph->rootClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layout->name, "GameConfiguration");
    EXPECT_EQ(read.graph->libraryOf(*root), "My.Library");
    EXPECT_EQ(root->layout->members.size(), 27u);
    // The expected layout is built with the library id found in the file, since the id is part of
    // a layout and the comparison should not depend on which number the writer chose.
    EXPECT_EQ(*root->layout, GameConfiguration::layout(*root->layout->libraryId));
    // Indices follow the field table: 3 is totalPlayTime and 8 is savedTime.
    EXPECT_EQ(root->layout->members[3].type.primitiveType, engine::NrbfPrimitiveType::Single);
    EXPECT_EQ(root->layout->members[8].type.binaryType, engine::NrbfBinaryType::String);
    EXPECT_EQ(read.graph->objects.size(), 2u);  // the snapshot and its string
    EXPECT_EQ(bytes.back(), 11);                // the end record
}

// Streams the .NET runtime may write for the same snapshot, in forms other than ours.
TEST(SaveFileFormat, ReadsOtherLegalFormsOfTheSameSnapshot) {
    using engine::NrbfWriter;
    const GameConfiguration expected = distinctValues();
    // Builds the member values in the field table's order, the order in which the layout expects
    // them. Only the text is left to the caller, because the streams below differ in how they
    // store it: as a reference, a null or an inline string.
    const auto valuesWith = [&](NrbfWriter::MemberValue text) {
        std::vector<NrbfWriter::MemberValue> values;
        for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
            switch (field.kind) {
                case GameConfiguration::FieldKind::Int:
                    values.emplace_back(engine::NrbfPrimitive(expected.*field.integer));
                    break;
                case GameConfiguration::FieldKind::Real:
                    values.emplace_back(engine::NrbfPrimitive(expected.*field.real));
                    break;
                case GameConfiguration::FieldKind::Text: values.push_back(text); break;
            }
        }
        return values;
    };
    // The text as a reference to a string object written before the snapshot.
    NrbfWriter earlier;
    // The header names the root object's id. The string with id 9 comes first in the stream, yet
    // the snapshot, id 1, is what must be read.
    earlier.writeHeader(1);
    earlier.writeString(9, *expected.savedTime);
    earlier.writeLibrary(2, "Anything");
    earlier.writeClass(1, GameConfiguration::layout(2), valuesWith(engine::NrbfReference{9}));
    earlier.writeMessageEnd();
    // The snapshot as a ClassWithId of an earlier object's class record.
    NrbfWriter withId;
    // The root is object 5, the second one. Object 1 lends it the class description and carries a
    // null text, so reading the wrong object would fail the comparison.
    withId.writeHeader(5);
    withId.writeLibrary(2, "Anything");
    withId.writeClass(1, GameConfiguration::layout(2), valuesWith(engine::NrbfNull{}));
    withId.writeClassWithId(5, 1, valuesWith(NrbfWriter::InlineString{6, *expected.savedTime}));
    withId.writeMessageEnd();
    // Members in another order and an extra member: matched by name, the extra one ignored.
    engine::NrbfClassLayout shuffled = GameConfiguration::layout(2);
    std::vector<NrbfWriter::MemberValue> shuffledValues = valuesWith(NrbfWriter::InlineString{3, *expected.savedTime});
    // Layout and values are reversed together, so each value still belongs to its member. The text
    // moves from index 8 to index 18, and a reader going by position would meet the wrong types.
    std::reverse(shuffled.members.begin(), shuffled.members.end());
    std::reverse(shuffledValues.begin(), shuffledValues.end());
    // Added after the reversal, at the end of both lists, to keep them the same length.
    shuffled.members.push_back({"addedLater", engine::NrbfMemberType::primitive(engine::NrbfPrimitiveType::Double)});
    shuffledValues.emplace_back(engine::NrbfPrimitive(2.0));
    NrbfWriter reordered;
    reordered.writeHeader(1);
    reordered.writeLibrary(2, "Anything");
    reordered.writeClass(1, shuffled, shuffledValues);
    reordered.writeMessageEnd();

    for (const NrbfWriter* writer : {&earlier, &withId, &reordered}) {
        std::string error;
        const std::optional<GameConfiguration> read = GameConfiguration::fromSaveFile(writer->bytes(), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, expected);
    }
}

TEST(SaveFileFormat, RefusesStreamsThatHoldNoUsableSnapshot) {
    using engine::NrbfWriter;
    // Each case writes a stream up to, but not including, its end record, which the loop adds. The
    // reason is a part of the error text, so the rest of the wording may change freely.
    struct Case {
        const char* name;
        std::function<void(NrbfWriter&)> build;
        const char* reason;
    };
    const std::vector<NrbfWriter::MemberValue> noValues;
    const Case cases[] = {
        {"another class",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             const std::vector<NrbfWriter::MemberValue> v = {engine::NrbfPrimitive(std::int32_t{1})};
             const engine::NrbfMember coinsMember{"coins",
                                                  engine::NrbfMemberType::primitive(engine::NrbfPrimitiveType::Int32)};
             w.writeClass(1, {"PlayerProfile", {coinsMember}, 2}, v);
         },
         "is a PlayerProfile, not a GameConfiguration"},
        {"a string",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             // The root is a string whose text happens to be the class name. It must be refused
             // for the kind of object it is, whatever it says.
             w.writeString(1, "GameConfiguration");
         },
         "not a class object"},
        {"a member missing",
         [&](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             // The right class name with no members at all: the error names persistantCoins, the
             // first in the field table.
             w.writeClass(1, {"GameConfiguration", {}, 2}, noValues);
         },
         "has no member persistantCoins"},
        {"an int as a real",
         [](NrbfWriter& w) {
             engine::NrbfClassLayout layout = GameConfiguration::layout(2);
             // Everything but this one type is as it should be. The values below are chosen from
             // the changed layout, so the stream itself is well formed and only the snapshot's own
             // type check can object.
             layout.members[3].type.primitiveType = engine::NrbfPrimitiveType::Int32;
             std::vector<NrbfWriter::MemberValue> v;
             for (const auto& member : layout.members) {
                 // Strings are sorted out first by their binary type; the primitive type tells
                 // something only about the members that remain.
                 if (member.type.binaryType == engine::NrbfBinaryType::String) {
                     v.emplace_back(engine::NrbfNull{});
                 } else if (member.type.primitiveType == engine::NrbfPrimitiveType::Int32) {
                     v.emplace_back(engine::NrbfPrimitive(std::int32_t{0}));
                 } else {
                     v.emplace_back(engine::NrbfPrimitive(0.0f));
                 }
             }
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             w.writeClass(1, layout, v);
         },
         "member totalPlayTime holds Int32, not a Single"},
    };
    for (const Case& c : cases) {
        NrbfWriter writer;
        c.build(writer);
        writer.writeMessageEnd();
        std::string error;
        EXPECT_FALSE(GameConfiguration::fromSaveFile(writer.bytes(), error)) << c.name;
        // Checking the reason as well makes sure that a case fails for its own fault and not for
        // some slip in how its stream was built.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// Gives each test its own folder and two fresh records, so no test sees a file saved by another.
class SaveGameData : public testing::Test {
protected:
    progress_test::TempFolder folder;
    CoinsManager coins;
    SkinsGroundManager skins;

    std::filesystem::path file() const { return saveLoadSystem::saveFilePath(folder.path()); }
    // Reads at most 1 MiB (1 << 20 bytes). The result is dereferenced without a check, so call it
    // only once a file has been saved.
    std::vector<std::uint8_t> fileBytes() const { return *engine::BinaryFile::read(file(), 1 << 20).bytes; }
};

TEST_F(SaveGameData, FileIsTheDataFolderFollowedByGameDataFun) {
    // Only the path is composed here; the folder need not exist.
    EXPECT_EQ(saveLoadSystem::saveFilePath("/some/folder").string(), "/some/folder/gameData.fun");
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "gameData.fun"));
}

TEST_F(SaveGameData, MissingDataFolderIsCreated) {
    // Two levels are missing, so creating just the last one would not be enough.
    const std::filesystem::path nested = folder.path() / "first" / "start";
    ASSERT_TRUE(saveLoadSystem::saveGameData(nested, &coins, &skins));
    EXPECT_TRUE(saveLoadSystem::loadGameData(nested));
}

TEST_F(SaveGameData, DataFolderThatIsAFileIsOneErrorLine) {
    const std::filesystem::path notAFolder = folder.path() / "file";
    // The unnamed stream is closed at the end of this statement, so the file is in place before
    // the save is tried.
    std::ofstream(notAFolder) << "x";
    LogCapture log;
    EXPECT_FALSE(saveLoadSystem::saveGameData(notAFolder, &coins, &skins));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(SaveGameData, SavingTwiceLeavesTheSecondSnapshot) {
    coins.persistantCoins = 100;
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));
    coins.persistantCoins = 250;
    coins.savedTime = "2024-03-01T10:00:00+00:00";
    skins.UnlockedSkins[7] = true;
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));

    // Capturing starts after both saves, so the empty log below speaks for the load alone.
    LogCapture log;
    const std::optional<GameConfiguration> loaded = saveLoadSystem::loadGameData(folder.path());
    ASSERT_TRUE(loaded);
    // The records have not changed since the second save, so a snapshot built from them now must
    // equal the file's.
    EXPECT_EQ(*loaded, GameConfiguration(&coins, &skins));
    EXPECT_EQ(loaded->persistantCoins, 250);
    EXPECT_EQ(loaded->check7, 1);
    EXPECT_TRUE(log.lines().empty());
    // Counts the entries in the folder: one means that the second save replaced the file and left
    // no helper file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SaveGameData, NoFileLogsSavedFileNotFound) {
    LogCapture log;
    EXPECT_FALSE(saveLoadSystem::loadGameData(folder.path()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "saved file not found");
}

TEST_F(SaveGameData, FileHoldingAnotherClassLoadsAsNone) {
    engine::NrbfWriter writer;
    writer.writeHeader(1);
    // A well-formed stream with the usual library name, so the refusal has to come from the class
    // and not from damage.
    writer.writeLibrary(2, GameConfiguration::defaultLibraryName);
    const std::vector<engine::NrbfWriter::MemberValue> v = {engine::NrbfPrimitive(std::int32_t{5})};
    const engine::NrbfMember volume{"volume", engine::NrbfMemberType::primitive(engine::NrbfPrimitiveType::Int32)};
    writer.writeClass(1, {"Settings", {volume}, 2}, v);
    writer.writeMessageEnd();
    std::string error;
    ASSERT_TRUE(engine::BinaryFile::replace(file(), writer.bytes(), error));
    LogCapture log;
    EXPECT_FALSE(saveLoadSystem::loadGameData(folder.path()));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    // The error line names the class that was found, which tells a maintainer whose file it is.
    EXPECT_TRUE(log.contains("Settings"));
}

// A snapshot that cannot be built writes nothing, and the old file keeps its bytes.
TEST_F(SaveGameData, SnapshotThatCannotBeBuiltLeavesTheOldFile) {
    coins.persistantCoins = 42;
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));
    const std::vector<std::uint8_t> before = fileBytes();
    SkinsGroundManager shortSkins;
    // Five flags where the snapshot needs fourteen.
    shortSkins.UnlockedSkins.resize(5);
    // Changed after the save, so a write that slipped through would alter the bytes and load as 43
    // instead of 42.
    coins.persistantCoins = 43;
    struct Case {
        const char* name;
        const CoinsManager* coin;
        const SkinsGroundManager* skinGround;
    };
    for (const Case& c : {Case{"no coins record", nullptr, &skins}, Case{"no skins record", &coins, nullptr},
                          Case{"short flag array", &coins, &shortSkins}}) {
        // A new capture for each case, so that the count of one error starts again from zero.
        LogCapture log;
        EXPECT_FALSE(saveLoadSystem::saveGameData(folder.path(), c.coin, c.skinGround)) << c.name;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.name;
        EXPECT_EQ(fileBytes(), before) << c.name;
    }
    EXPECT_EQ(saveLoadSystem::loadGameData(folder.path())->persistantCoins, 42);
}

// The same refusal with no earlier file: not even an empty one may be left behind, since a later
// load would report it as damaged instead of not found.
TEST_F(SaveGameData, SnapshotThatCannotBeBuiltCreatesNoFile) {
    LogCapture log;
    EXPECT_FALSE(saveLoadSystem::saveGameData(folder.path(), nullptr, &skins));
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// The name is written as given, and loading accepts it although it differs from the default: a
// snapshot is recognised by its class and members.
TEST_F(SaveGameData, LibraryNameIsASetting) {
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins, "Another.Library, Version=2.0.0.0"));
    const engine::NrbfReadResult read = engine::NrbfReader::read(fileBytes());
    ASSERT_TRUE(read);
    EXPECT_EQ(read.graph->libraryOf(*read.graph->rootClass()), "Another.Library, Version=2.0.0.0");
    EXPECT_TRUE(saveLoadSystem::loadGameData(folder.path()));
}

TEST_F(SaveGameData, DefaultLibraryNameNamesTheCoilArenaAssembly) {
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));
    const engine::NrbfReadResult read = engine::NrbfReader::read(fileBytes());
    ASSERT_TRUE(read);
    // Spelled out in full rather than compared with the constant, so that a change to the constant
    // is noticed here.
    EXPECT_EQ(read.graph->libraryOf(*read.graph->rootClass()),
              "CoilArena, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST_F(SaveGameData, TextThatIsNotUtf8IsRefusedAndTheOldFileKept) {
    ASSERT_TRUE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));
    const std::vector<std::uint8_t> before = fileBytes();
    // The bytes FF and FE occur nowhere in valid UTF-8. Both records are complete this time, so
    // the text alone must stop the save, and it must do so before the old file is touched.
    coins.savedTime = "\xFF\xFE";
    LogCapture log;
    EXPECT_FALSE(saveLoadSystem::saveGameData(folder.path(), &coins, &skins));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(fileBytes(), before);
}

}  // namespace
