/*
 * Carries a progress snapshot between the two game records and the bytes of the save file. A
 * single table pairs each member's file name with its kind and a pointer to the member; the
 * layout, the writing and the reading all walk that table, so it alone fixes which members the
 * file has and in what order. The constructor fills a snapshot from the records, toSaveFile turns
 * it into bytes, and fromSaveFile parses bytes and fills a fresh snapshot, giving either a
 * complete one or a reason. The only state shared between calls is constant.
 */
#include "game/progress/GameConfiguration.h"

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace {

using Kind = GameConfiguration::FieldKind;
using G = GameConfiguration;

// Sets the int pointer alone; real and text keep their null defaults. Code that walks the table
// therefore has to look at kind before it uses one of the three pointers.
constexpr GameConfiguration::Field integer(std::string_view name, int G::*field) { return {name, Kind::Int, field}; }
// Field is filled by position, so the explicit nullptr skips the int slot and puts the pointer in
// the real slot.
constexpr GameConfiguration::Field real(std::string_view name, float G::*field) {
    return {name, Kind::Real, nullptr, field};
}

// Entry i points to the member that holds the flag of skin i. The size comes from lockableSkins:
// raising that constant without adding pointers here still compiles, but leaves null member
// pointers at the end, which the constructor would then write through.
constexpr std::array<int G::*, SkinsGroundManager::lockableSkins> checks = {
    &G::check0, &G::check1, &G::check2, &G::check3,  &G::check4,  &G::check5,  &G::check6,
    &G::check7, &G::check8, &G::check9, &G::check10, &G::check11, &G::check12, &G::check13,
};

// The names are what the file stores and what loading looks up, so renaming one makes existing
// files fail with "has no member". The count is 12 entries up to groundValue, 14 checks and
// oneTimeChecker, 27 in all. It has to grow with the list: a size larger than the number of
// entries leaves a nameless Int entry with null pointers.
const std::array<GameConfiguration::Field, 27> fieldTable = {{
    integer("persistantCoins", &G::persistantCoins),
    integer("totalGamesPlayed", &G::totalGamesPlayed),
    integer("totalKills", &G::totalKills),
    real("totalPlayTime", &G::totalPlayTime),
    integer("bestScore", &G::bestScore),
    real("bestSurvivaltime", &G::bestSurvivaltime),
    integer("currentLevelScore", &G::currentLevelScore),
    real("currentLevelTime", &G::currentLevelTime),
    {"savedTime", Kind::Text, nullptr, nullptr, &G::savedTime},
    integer("daysPassed", &G::daysPassed),
    integer("skinPrefValue", &G::skinPrefValue),
    integer("groundValue", &G::groundValue),
    integer("check0", &G::check0),
    integer("check1", &G::check1),
    integer("check2", &G::check2),
    integer("check3", &G::check3),
    integer("check4", &G::check4),
    integer("check5", &G::check5),
    integer("check6", &G::check6),
    integer("check7", &G::check7),
    integer("check8", &G::check8),
    integer("check9", &G::check9),
    integer("check10", &G::check10),
    integer("check11", &G::check11),
    integer("check12", &G::check12),
    integer("check13", &G::check13),
    integer("oneTimeChecker", &G::oneTimeChecker),
}};

// Ids as the .NET serialiser numbers them for one object: the root first, then its library, then its string.
constexpr std::int32_t rootId = 1;
// The class record refers to its library by this id, so the library record and the layout have to
// be given the same one.
constexpr std::int32_t libraryId = 2;
// Used only when savedTime holds text; a null is written without an id.
constexpr std::int32_t savedTimeId = 3;

// Words for the error message of fromSaveFile. A reference is reported as "an object" without
// being followed, so a string found in an Int32 member reads as "an object" too. Null and
// reference have to be ruled out first, because std::get throws when the value is not a primitive.
std::string_view kindOf(const engine::NrbfValue& value) {
    if (std::holds_alternative<engine::NrbfNull>(value)) return "null";
    if (std::holds_alternative<engine::NrbfReference>(value)) return "an object";
    return engine::nrbfPrimitiveName(engine::nrbfTypeOf(std::get<engine::NrbfPrimitive>(value)));
}

// Unwraps two nested variants and gives null unless the value is a primitive of exactly type T.
// Nothing is converted: a float stored in an Int32 member gives null and not a rounded number. The
// pointer refers into the given value and lives no longer than it does.
template <class T>
const T* primitiveOf(const engine::NrbfValue& value) {
    const auto* primitive = std::get_if<engine::NrbfPrimitive>(&value);
    return primitive ? std::get_if<T>(primitive) : nullptr;
}

}  // namespace

// All checks come before the first copy, and the null checks before the flag count, which already
// reads through skinGround. The coin record's claimedGiftDays has no member here, so a snapshot
// does not carry it.
GameConfiguration::GameConfiguration(const CoinsManager* coin, const SkinsGroundManager* skinGround) {
    if (!coin) throw std::invalid_argument("GameConfiguration needs the CoinsManager record");
    if (!skinGround) throw std::invalid_argument("GameConfiguration needs the SkinsGroundManager record");
    // A record with 13 flags is refused, since the copy loop below indexes up to 13. Extra flags
    // pass this test and are ignored.
    if (skinGround->UnlockedSkins.size() < checks.size()) {
        throw std::invalid_argument(fmt::format("GameConfiguration needs {} unlocked flags, the record has {}",
                                                checks.size(), skinGround->UnlockedSkins.size()));
    }
    persistantCoins = coin->persistantCoins;
    totalGamesPlayed = coin->totalGamesPlayed;
    totalKills = coin->totalKills;
    totalPlayTime = coin->totalPlayTime;
    bestScore = coin->bestScore;
    bestSurvivaltime = coin->bestSurvivaltime;
    currentLevelScore = coin->currentLevelScore;
    currentLevelTime = coin->currentLevelTime;
    savedTime = coin->savedTime;
    daysPassed = coin->daysPassed;
    skinPrefValue = skinGround->skinPrefValue;
    groundValue = skinGround->groundValue;
    // The flags become integers because the layout declares the checks as Int32: with
    // UnlockedSkins[2] true, check2 becomes 1.
    for (std::size_t i = 0; i < checks.size(); ++i) this->*checks[i] = skinGround->UnlockedSkins[i] ? 1 : 0;
    oneTimeChecker = coin->oneTimeChecker ? 1 : 0;
}

// The span views the static table and copies nothing, so callers may keep it while the program
// runs.
std::span<const GameConfiguration::Field> GameConfiguration::fields() { return fieldTable; }

// Used for writing and also handed to the reader as the known layout, so the types written and the
// types assumed on loading come from the same place.
engine::NrbfClassLayout GameConfiguration::layout(std::int32_t library) {
    engine::NrbfClassLayout layout{std::string(className), {}, library};
    for (const Field& field : fieldTable) {
        engine::NrbfMemberType type;
        // A new FieldKind needs a case here and in the switches of toSaveFile and fromSaveFile;
        // with no default branch, a kind that is left out would pass through silently.
        switch (field.kind) {
            case Kind::Int: type = engine::NrbfMemberType::primitive(engine::NrbfPrimitiveType::Int32); break;
            case Kind::Real: type = engine::NrbfMemberType::primitive(engine::NrbfPrimitiveType::Single); break;
            case Kind::Text: type = engine::NrbfMemberType::string(); break;
        }
        layout.members.push_back({std::string(field.name), type});
    }
    return layout;
}

// Collects the values first and writes the records afterwards. Value i belongs to member i of the
// layout; the two lists match because both are built by walking fieldTable from start to end.
std::vector<std::uint8_t> GameConfiguration::toSaveFile(std::string_view libraryName) const {
    std::vector<engine::NrbfWriter::MemberValue> values;
    for (const Field& field : fieldTable) {
        switch (field.kind) {
            case Kind::Int: values.emplace_back(engine::NrbfPrimitive(this->*field.integer)); break;
            case Kind::Real: values.emplace_back(engine::NrbfPrimitive(this->*field.real)); break;
            case Kind::Text:
                if (const std::optional<std::string>& text = this->*field.text) {
                    // The string is an object of its own in the format, so it carries an id
                    // besides its text. Empty text is still written as a string; only an absent
                    // one becomes null.
                    values.emplace_back(engine::NrbfWriter::InlineString{savedTimeId, *text});
                } else {
                    // The null holds the member's place: without it daysPassed and everything
                    // after it would move up by one and no longer match the layout.
                    values.emplace_back(engine::NrbfNull{});
                }
                break;
        }
    }
    engine::NrbfWriter writer;
    // The order of the calls is the order of the records. The header names the root's id, the
    // library comes before the class that refers to it, and the end record closes the stream.
    writer.writeHeader(rootId);
    writer.writeLibrary(libraryId, libraryName);
    writer.writeClass(rootId, layout(libraryId), values);
    writer.writeMessageEnd();
    return writer.bytes();
}

// Succeeds only when each table entry was found with the right kind; the first problem ends the
// call with the reason in error. On success error is not touched, so callers should judge by the
// returned optional and not by the text.
std::optional<GameConfiguration> GameConfiguration::fromSaveFile(std::span<const std::uint8_t> bytes,
                                                                 std::string& error) {
    engine::NrbfReadOptions options;
    // A serialiser that sends member types only when needed leaves them out for this class; these are they.
    options.knownLayouts.push_back(layout(libraryId));
    const engine::NrbfReadResult read = engine::NrbfReader::read(bytes, options);
    if (!read) {
        error = read.error.message();
        return std::nullopt;
    }
    const engine::NrbfGraph& graph = *read.graph;
    // The object pointers used from here on belong to the graph inside read, which goes away when
    // the function returns; whatever the snapshot keeps is copied out of it.
    const engine::NrbfClassObject* root = graph.rootClass();
    if (!root) {
        error = "the root object is not a class object";
        return std::nullopt;
    }
    if (root->layout->name != className) {
        error = fmt::format("the root object is a {}, not a {}", root->layout->name, className);
        return std::nullopt;
    }
    // Starts from the defaults and is filled member by member. An early return drops it, so no
    // half-filled snapshot leaves the function.
    GameConfiguration config;
    for (const Field& field : fieldTable) {
        // The lookup goes by name, so this loop does not depend on the position of a member in the
        // file.
        const engine::NrbfValue* value = root->member(field.name);
        if (!value) {
            error = fmt::format("{} has no member {}", className, field.name);
            return std::nullopt;
        }
        // Sets the error and returns nullopt in one step, so that each case can return its result
        // directly. A null in daysPassed, for instance, gives "member daysPassed holds null, not
        // an Int32".
        const auto wrongKind = [&](std::string_view wanted) {
            error = fmt::format("member {} holds {}, not {}", field.name, kindOf(*value), wanted);
            return std::nullopt;
        };
        switch (field.kind) {
            case Kind::Int: {
                const std::int32_t* number = primitiveOf<std::int32_t>(*value);
                if (!number) return wrongKind("an Int32");
                config.*field.integer = *number;
                break;
            }
            case Kind::Real: {
                const float* number = primitiveOf<float>(*value);
                if (!number) return wrongKind("a Single");
                config.*field.real = *number;
                break;
            }
            case Kind::Text: {
                // Null is a valid value for savedTime and is tested before the string lookup,
                // which would otherwise report it as the wrong kind. The member keeps its default,
                // which is none.
                if (std::holds_alternative<engine::NrbfNull>(*value)) break;
                const engine::NrbfStringObject* text = graph.stringAt(*value);
                if (!text) return wrongKind("a string");
                config.*field.text = text->text;
                break;
            }
        }
    }
    return config;
}
