// The save file against the real .NET binary serialiser (Mono's BinaryFormatter, driven by SavePeer.cs): what it
// writes, the game reads field by field; what the game writes, it reads field by field; both write the same bytes.
#include "engine/core/Log.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/services/BinaryFile.h"
#include "game/progress/GameConfiguration.h"
#include "game/progress/saveLoadSystem.h"
#include "tests/support/Process.h"
#include "tests/support/SnapshotCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <fmt/format.h>

namespace fs = std::filesystem;
using progress_test::SnapshotCase;

namespace {

// Passes snapshots between the game's code and a .NET peer program, and compares the results field
// by field or byte by byte. Values travel as lines of name=value: peerFields() makes them for the
// peer to write from, and parsePeerFields() turns the peer's printout back into a configuration.
// Reals and text cross as hex, so neither decimal rounding nor special characters can change them.
// The parameterised tests run once for each shared snapshot case, and the others build rarer forms
// of the stream, either through the peer or record by record with NrbfWriter.
std::string hex(std::string_view bytes) {
    std::string out;
    // Where char is signed, a byte above 7f would be negative. The cast makes it 128 to 255, so it
    // prints as exactly two digits.
    for (const char c : bytes) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return out;
}

// The reverse of hex(): "c3bc" gives the two bytes c3 and bc. An odd digit at the end is dropped,
// so "616" gives just "a".
std::string unhex(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        out += static_cast<char>(value);
    }
    return out;
}

// The peer's name=value form: reals as the hex of their bits, text as the hex of its UTF-8 bytes.
std::string peerFields(const GameConfiguration& config) {
    std::string lines;
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        std::string value;
        switch (field.kind) {
            case GameConfiguration::FieldKind::Int: value = std::to_string(config.*field.integer); break;
            case GameConfiguration::FieldKind::Real:
                // The bits are sent instead of a decimal form, so the comparison is exact: -2.5f
                // goes out as c0200000.
                value = fmt::format("{:08x}", std::bit_cast<std::uint32_t>(config.*field.real));
                break;
            case GameConfiguration::FieldKind::Text: {
                const std::optional<std::string>& text = config.*field.text;
                // An empty string gives an empty value and a missing one gives <null>. The sign <
                // is no hex digit, so no real text can be mistaken for the marker.
                value = text ? hex(*text) : "<null>";
                break;
            }
        }
        lines += fmt::format("{}={}\n", field.name, value);
    }
    return lines;
}

// Parses the peer's printout field by field; every field must be there, in member order.
GameConfiguration parsePeerFields(const std::string& text) {
    GameConfiguration config;
    std::istringstream lines(text);
    std::string line;
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        // ADD_FAILURE records the problem and lets the function return what it has so far. The
        // ASSERT macros can't be used here, as they return without a value.
        if (!std::getline(lines, line)) {
            ADD_FAILURE() << "the peer printed no line for " << field.name;
            return config;
        }
        const std::size_t equals = line.find('=');
        EXPECT_EQ(line.substr(0, equals), field.name);
        const std::string value = line.substr(equals + 1);
        switch (field.kind) {
            case GameConfiguration::FieldKind::Int: config.*field.integer = std::stoi(value); break;
            case GameConfiguration::FieldKind::Real:
                // stoul is needed because a set sign bit makes the number too large for an int:
                // c0200000 is above 7fffffff.
                config.*field.real = std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(value, nullptr, 16)));
                break;
            case GameConfiguration::FieldKind::Text:
                // For <null> the member keeps the value it has in a new configuration.
                if (value != "<null>") config.*field.text = unhex(value);
                break;
        }
    }
    // The loop has taken one line for each field, so any line still left is one the game's table
    // doesn't know.
    EXPECT_FALSE(std::getline(lines, line)) << "unexpected line " << line;
    return config;
}

// Shared by the tests that run once and, through PeerSnapshots, by those that run for each case.
// Each test gets its own folder.
class Peer : public testing::Test {
protected:
    interop_test::Finished peer(std::vector<std::string> args) {
        args.insert(args.begin(), {COIL_MONO, COIL_PEER});
        return interop_test::run(args, folder.path());
    }

    fs::path fieldsFile(const GameConfiguration& config) {
        const fs::path file = folder.path() / "fields.txt";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. The name is fixed, and a second call in the same
        // test overwrites the first file.
        std::ofstream(file, std::ios::binary) << peerFields(config);
        return file;
    }

    // What the peer prints for a file, parsed; fails the test when the peer cannot read it.
    GameConfiguration peerReads(const fs::path& file, const char* how = "read") {
        const interop_test::Finished read = peer({how, file.string()});
        // This check doesn't stop the test, so the printout is still parsed and missing lines are
        // reported as well.
        EXPECT_EQ(read.exitCode, 0) << read.err;
        return parsePeerFields(read.out);
    }

    // The file has to exist and be readable, since the result is used without a check. The callers
    // first assert that the peer's write succeeded.
    std::vector<std::uint8_t> bytesOf(const fs::path& file) { return *engine::BinaryFile::read(file, 1 << 20).bytes; }

    progress_test::TempFolder folder;
};

// Peer already derives from testing::Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class PeerSnapshots : public Peer, public testing::WithParamInterface<SnapshotCase> {};

TEST_P(PeerSnapshots, DotNetWritesTheGameReads) {
    const GameConfiguration& config = GetParam().config;
    const fs::path file = folder.path() / "from-dotnet.fun";
    const interop_test::Finished written = peer({"write", file.string(), fieldsFile(config).string()});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    // Must be in place before readSnapshot runs, so that a message logged by a failed read can be
    // shown by the assertion below.
    engine::LogCapture log;
    const std::optional<GameConfiguration> read = saveLoadSystem::readSnapshot(file);
    ASSERT_TRUE(read) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(*read, config);
}

TEST_P(PeerSnapshots, GameWritesDotNetReads) {
    const GameConfiguration& config = GetParam().config;
    const fs::path file = folder.path() / "from-game.fun";
    ASSERT_TRUE(saveLoadSystem::writeSnapshot(file, config));
    // If the peer can't read the file, peerReads has already recorded that failure with the peer's
    // own error text.
    EXPECT_EQ(peerReads(file), config);
}

// Not required for reading either way, but it shows the writer builds the stream as the runtime does.
TEST_P(PeerSnapshots, BothWriteTheSameBytes) {
    const GameConfiguration& config = GetParam().config;
    const fs::path file = folder.path() / "from-dotnet.fun";
    ASSERT_EQ(peer({"write", file.string(), fieldsFile(config).string()}).exitCode, 0);
    // toSaveFile() gives the game's bytes directly, so the game's side needs no file.
    EXPECT_EQ(bytesOf(file), config.toSaveFile());
}

// The case's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Snapshots, PeerSnapshots, testing::ValuesIn(progress_test::snapshotCases()),
                         [](const testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

// The runtime's other legal forms: class records without member types, and a stream full of other records
// (remoting headers) in which a second GameConfiguration refers to the snapshot's string.
TEST_F(Peer, GameReadsTheRuntimesOtherForms) {
    const GameConfiguration config = progress_test::distinctValues();
    for (const char* kind : {"types-when-needed", "headers"}) {
        SCOPED_TRACE(kind);
        const fs::path file = folder.path() / (std::string(kind) + ".fun");
        // The kind chooses the form the peer writes and also names the file, so the two runs don't
        // overwrite each other.
        const interop_test::Finished written = peer(
            {"write-variant", kind, file.string(), fieldsFile(config).string()});
        ASSERT_EQ(written.exitCode, 0) << written.err;
        const std::optional<GameConfiguration> read = saveLoadSystem::readSnapshot(file);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, config);
    }
}

// Looks at the parsed records themselves, because readSnapshot hands back just the snapshot and
// not the second object beside it.
TEST_F(Peer, SecondObjectOfTheClassRefersToTheEarlierString) {
    const GameConfiguration config = progress_test::distinctValues();
    const fs::path file = folder.path() / "headers.fun";
    ASSERT_EQ(peer({"write-variant", "headers", file.string(), fieldsFile(config).string()}).exitCode, 0);
    const std::vector<std::uint8_t> bytes = bytesOf(file);
    const engine::NrbfReadResult read = engine::NrbfReader::read(bytes);
    ASSERT_TRUE(read) << read.error.message();
    const engine::NrbfClassObject* root = read.graph->rootClass();
    ASSERT_NE(root, nullptr);
    int others = 0;
    for (const auto& [id, object] : read.graph->objects) {
        const auto* other = std::get_if<engine::NrbfClassObject>(&object);
        // Passes over strings and other records, the root itself, and objects of other classes,
        // which leaves the further GameConfiguration objects.
        if (!other || id == root->id || other->layout->name != "GameConfiguration") continue;
        ++others;
        EXPECT_EQ(other->layout, root->layout) << "a ClassWithId record shares the root's layout";
        // std::get throws when the variant holds another type, so a member read with the wrong
        // type also fails the test.
        EXPECT_EQ(std::get<std::int32_t>(std::get<engine::NrbfPrimitive>(*other->member("persistantCoins"))), -9);
        const engine::NrbfValue* text = other->member("savedTime");
        const engine::NrbfValue* rootText = root->member("savedTime");
        // Equal ids show that both members point to one string record. Comparing the text alone
        // would also pass for two separate copies.
        EXPECT_EQ(std::get<engine::NrbfReference>(*text).id, std::get<engine::NrbfReference>(*rootText).id);
        EXPECT_EQ(read.graph->stringAt(*text)->text, *config.savedTime);
    }
    // Without this count the test would pass with nothing checked if the loop found no second
    // object.
    EXPECT_EQ(others, 1);
}

// The default library names the peer's own assembly, so the runtime resolves the class without a binder;
// another name needs one.
TEST_F(Peer, LibraryNameDecidesWhetherTheRuntimeNeedsABinder) {
    const GameConfiguration config = progress_test::distinctValues();
    const fs::path file = folder.path() / "other-library.fun";
    // The third argument replaces the default library name. The fields stay the same, so the name
    // is what separates the failing read from the one that works.
    ASSERT_TRUE(saveLoadSystem::writeSnapshot(file, config, "Some.Other.Library, Version=1.0.0.0"));
    const interop_test::Finished plain = peer({"read", file.string()});
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_NE(plain.err.find("Some.Other.Library"), std::string::npos) << plain.err;
    // The same file is read again through the peer's other command, which shows that its contents
    // are sound and that the name alone stopped the plain read.
    EXPECT_EQ(peerReads(file, "read-bind"), config);
}

// Forms the game never writes but accepts, shown to be legal by the runtime reading them too.
TEST_F(Peer, RuntimeAcceptsTheOtherFormsTheGameReads) {
    using engine::NrbfWriter;
    const GameConfiguration config = progress_test::distinctValues();
    // Builds the member values in the order of fields(). They carry no names and must line up with
    // the layout by position; the forms differ only in what is put in the text's place.
    const auto valuesWith = [&](NrbfWriter::MemberValue text) {
        std::vector<NrbfWriter::MemberValue> values;
        for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
            switch (field.kind) {
                case GameConfiguration::FieldKind::Int:
                    values.emplace_back(engine::NrbfPrimitive(config.*field.integer));
                    break;
                case GameConfiguration::FieldKind::Real:
                    values.emplace_back(engine::NrbfPrimitive(config.*field.real));
                    break;
                case GameConfiguration::FieldKind::Text: values.push_back(text); break;
            }
        }
        return values;
    };
    // The string stands before the class as record 9, and the member refers back to it. The
    // header's 1 names the root object, and library 2 comes before the class whose layout uses
    // that id.
    NrbfWriter earlierString;
    earlierString.writeHeader(1);
    earlierString.writeString(9, *config.savedTime);
    earlierString.writeLibrary(2, GameConfiguration::defaultLibraryName);
    earlierString.writeClass(1, GameConfiguration::layout(2), valuesWith(engine::NrbfReference{9}));
    earlierString.writeMessageEnd();
    // The same records with the string after the class, so the reference to 9 can't be resolved
    // until the reader has gone further.
    NrbfWriter laterString;
    laterString.writeHeader(1);
    laterString.writeLibrary(2, GameConfiguration::defaultLibraryName);
    laterString.writeClass(1, GameConfiguration::layout(2), valuesWith(engine::NrbfReference{9}));
    laterString.writeString(9, *config.savedTime);
    laterString.writeMessageEnd();
    // The root is object 5, which takes its layout from object 1 instead of repeating it. Object 1
    // must therefore come first, and its null text shows up a reader that takes the first object
    // for the root.
    NrbfWriter classWithIdRoot;
    classWithIdRoot.writeHeader(5);
    classWithIdRoot.writeLibrary(2, GameConfiguration::defaultLibraryName);
    classWithIdRoot.writeClass(1, GameConfiguration::layout(2), valuesWith(engine::NrbfNull{}));
    // The first number is the new object's id, the second the id of the object whose layout it
    // reuses. The string sits directly in the member's place under its own id, 6.
    classWithIdRoot.writeClassWithId(5, 1, valuesWith(NrbfWriter::InlineString{6, *config.savedTime}));
    classWithIdRoot.writeMessageEnd();

    const std::pair<const char*, const NrbfWriter*> forms[] = {{"earlier-string", &earlierString},
                                                               {"later-string", &laterString},
                                                               {"class-with-id-root", &classWithIdRoot}};
    for (const auto& [name, writer] : forms) {
        SCOPED_TRACE(name);
        const fs::path file = folder.path() / (std::string(name) + ".fun");
        std::string error;
        ASSERT_TRUE(engine::BinaryFile::replace(file, writer->bytes(), error));
        // Both readers must agree on the same bytes: the peer shows that the form is legal, the
        // game that it is understood.
        EXPECT_EQ(peerReads(file), config);
        EXPECT_EQ(saveLoadSystem::readSnapshot(file), config);
    }
}

}  // namespace
