/*
 * Builds the stream by appending to bytes_. The public write calls check the writer's state first,
 * then emit a record type byte and the record's fields through a few small encoders. What earlier
 * records declared is kept in ids_, libraries_ and layouts_, so the header has to come first and a
 * library or class record before whatever names it. Both class calls end in values(), where the
 * layout decides the form of each member value. A check that throws midway leaves the bytes
 * appended so far in the buffer.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

namespace engine {
namespace {

// Never returns normally. Callers count on that: after a failed check they go on to dereference
// the pointer or iterator just tested.
void misuse(std::string message) { throw std::invalid_argument("NrbfWriter: " + message); }

// Does no range check of its own; primitive() has already turned away surrogates and codes above
// 0x10FFFF. U+20AC takes the three-byte branch and becomes E2 82 AC.
std::string utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

void NrbfWriter::byte(std::uint8_t value) { bytes_.push_back(value); }

// The stream is little-endian on any host, so 1 goes out as 01 00 00 00; bit_cast yields the
// host's order, which a big-endian machine must reverse.
void NrbfWriter::int32(std::int32_t value) {
    auto raw = std::bit_cast<std::array<std::uint8_t, 4>>(value);
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
}

void NrbfWriter::lengthPrefixedString(std::string_view text) {
    if (!utf8::isValid(text)) misuse("text is not valid UTF-8");
    // Keeps the length within a positive 32-bit signed integer, so the cast below loses nothing
    // and at most five length bytes are written.
    if (text.size() > 0x7FFFFFFFu) misuse("text is longer than 2147483647 bytes");
    // The length in 7-bit groups, low group first, the high bit saying another group follows.
    auto length = static_cast<std::uint32_t>(text.size());
    // A length of 300 gives AC 02: the low group 2C with the high bit set, then 2. The test sits
    // at the bottom so that an empty text still gets its single zero byte.
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        byte(group);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// Writes the bare value without its kind. A reader has to know the kind already, from the class's
// member types or from the tag that values() puts in front for an Object member.
void NrbfWriter::primitive(const NrbfPrimitive& value) {
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The argument's own type sets the width, so an int16 takes two bytes and a double
            // eight; converting a value before the call would change the format.
            const auto raw = [this](auto number) {
                auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(number)>>(number);
                if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
                bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
            };
            if constexpr (std::is_same_v<T, bool>) {
                byte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, NrbfChar>) {
                // A Char carries no length, its first byte tells how many follow, so only a code
                // with a valid UTF-8 form may get through.
                if (v.code > 0x10FFFF || (v.code >= 0xD800 && v.code <= 0xDFFF)) misuse("Char is not a character");
                const std::string encoded = utf8Of(v.code);
                bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
            } else if constexpr (std::is_same_v<T, NrbfDecimal>) {
                lengthPrefixedString(v.text);
            } else if constexpr (std::is_same_v<T, NrbfTimeSpan>) {
                raw(v.ticks);
            } else if constexpr (std::is_same_v<T, NrbfDateTime>) {
                raw(v.raw);
            } else {
                raw(v);
            }
        },
        value);
}

// Writes the extra description that some kinds need after their type byte. The other kinds add
// nothing here, and a reader knows from the type bytes which members have an entry.
void NrbfWriter::memberTypeInfo(const NrbfMemberType& type) {
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            if (!nrbfIsValuePrimitive(static_cast<std::uint8_t>(type.primitiveType))) {
                misuse("a primitive member needs a value kind");
            }
            byte(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case NrbfBinaryType::SystemClass: lengthPrefixedString(type.className); break;
        case NrbfBinaryType::Class:
            requireLibrary(type.libraryId);
            lengthPrefixedString(type.className);
            int32(type.libraryId);
            break;
        default: break;
    }
}

// Guards each record that introduces an object, inline strings included, so all of them share one
// set of ids. The insert is both the test for a duplicate and the claim. Negative ids are
// accepted; only 0 is refused.
void NrbfWriter::claimId(std::int32_t objectId) {
    if (!headerWritten_ || ended_) misuse("records go between the header and the end record");
    if (objectId == 0) misuse("object id 0 is not allowed");
    if (!ids_.insert(objectId).second) misuse(fmt::format("object id {} is used twice", objectId));
}

void NrbfWriter::requireLibrary(std::int32_t libraryId) const {
    if (!libraries_.contains(libraryId)) misuse(fmt::format("library {} has not been written", libraryId));
}

// The root object is written later, so rootId cannot be checked against ids_ here; the caller has
// to write an object with that id.
void NrbfWriter::writeHeader(std::int32_t rootId, std::int32_t headerId) {
    if (headerWritten_) misuse("a stream has one header");
    headerWritten_ = true;
    byte(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
    int32(rootId);
    int32(headerId);
    int32(1);  // major version
    int32(0);  // minor version
}

void NrbfWriter::writeLibrary(std::int32_t libraryId, std::string_view name) {
    if (!headerWritten_ || ended_) misuse("records go between the header and the end record");
    if (libraryId <= 0) misuse("library ids are positive");
    if (!libraries_.insert(libraryId).second) misuse(fmt::format("library {} is written twice", libraryId));
    byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
    int32(libraryId);
    lengthPrefixedString(name);
}

void NrbfWriter::writeClass(std::int32_t objectId, const NrbfClassLayout& layout,
                            std::span<const MemberValue> memberValues) {
    claimId(objectId);
    // Checked before the record's first byte, because the library id itself is only written after
    // all the member descriptions.
    if (layout.libraryId) requireLibrary(*layout.libraryId);
    byte(static_cast<std::uint8_t>(layout.libraryId ? NrbfRecordType::ClassWithMembersAndTypes
                                                    : NrbfRecordType::SystemClassWithMembersAndTypes));
    int32(objectId);
    lengthPrefixedString(layout.name);
    int32(static_cast<std::int32_t>(layout.members.size()));
    // The description goes out in columns, not member by member: all names, then all type bytes,
    // then the extra info. For an Int32 member a and a String member b that is a, b, two type
    // bytes, and one primitive kind byte belonging to a. The three loops must keep the same member
    // order.
    for (const NrbfMember& member : layout.members) lengthPrefixedString(member.name);
    for (const NrbfMember& member : layout.members) byte(static_cast<std::uint8_t>(member.type.binaryType));
    for (const NrbfMember& member : layout.members) memberTypeInfo(member.type);
    if (layout.libraryId) int32(*layout.libraryId);
    // A copy of the layout is kept, so a later writeClassWithId does not depend on the caller's
    // object still existing or being unchanged.
    auto shared = std::make_shared<const NrbfClassLayout>(layout);
    layouts_[objectId] = shared;
    values(*shared, memberValues);
}

void NrbfWriter::writeClassWithId(std::int32_t objectId, std::int32_t metadataId,
                                  std::span<const MemberValue> memberValues) {
    // Only writeClass fills layouts_, so metadataId must name the object whose record carried the
    // full description, not one written by writeClassWithId.
    const auto it = layouts_.find(metadataId);
    if (it == layouts_.end()) misuse(fmt::format("no class record with id {} was written", metadataId));
    claimId(objectId);
    byte(static_cast<std::uint8_t>(NrbfRecordType::ClassWithId));
    int32(objectId);
    int32(metadataId);
    values(*it->second, memberValues);
}

// Values are matched to members by position, and the stream holds no names or separators between
// them. One value too many or too few would make a reader take the following bytes for something
// else, hence the count check first.
void NrbfWriter::values(const NrbfClassLayout& layout, std::span<const MemberValue> memberValues) {
    if (memberValues.size() != layout.members.size()) {
        misuse(fmt::format("class {} has {} members, {} values given", layout.name, layout.members.size(),
                           memberValues.size()));
    }
    for (std::size_t i = 0; i < memberValues.size(); ++i) {
        const NrbfMember& member = layout.members[i];
        const MemberValue& value = memberValues[i];
        const NrbfBinaryType kind = member.type.binaryType;
        // A primitive member has no record type byte in front, so the value must have exactly the
        // declared kind: an int64 given for an Int32 member would shift everything after it by
        // four bytes. A null, a reference or an inline string fails here too, as get_if then
        // yields no pointer.
        if (kind == NrbfBinaryType::Primitive) {
            const NrbfPrimitive* p = std::get_if<NrbfPrimitive>(&value);
            if (!p || nrbfTypeOf(*p) != member.type.primitiveType) {
                misuse(
                    fmt::format("member {} takes a raw {}", member.name, nrbfPrimitiveName(member.type.primitiveType)));
            }
            primitive(*p);
        } else if (std::holds_alternative<NrbfNull>(value)) {
            // Each null gets a record of its own; three nulls in a row take three bytes, not a
            // null run.
            byte(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
        } else if (const auto* reference = std::get_if<NrbfReference>(&value)) {
            byte(static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
            // The id is not looked up in ids_, since a reference may point to an object that comes
            // later in the stream.
            int32(reference->id);
        } else if (const auto* text = std::get_if<InlineString>(&value)) {
            if (kind != NrbfBinaryType::String && kind != NrbfBinaryType::Object) {
                misuse(fmt::format("member {} cannot hold a string", member.name));
            }
            // The kind is checked before the id is claimed. The string's id must differ from that
            // of the object holding it, which was claimed before its values are written.
            claimId(text->id);
            byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
            int32(text->id);
            lengthPrefixedString(text->text);
        } else {
            // NrbfPrimitive is the one alternative left at this point, so the std::get below
            // cannot throw.
            if (kind != NrbfBinaryType::Object) misuse(fmt::format("member {} cannot hold a primitive", member.name));
            const NrbfPrimitive& p = std::get<NrbfPrimitive>(value);
            byte(static_cast<std::uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
            // An Object member declares no kind, so the value brings its own: an int32 of 5
            // becomes the record type byte, the Int32 kind byte and 05 00 00 00.
            byte(static_cast<std::uint8_t>(nrbfTypeOf(p)));
            primitive(p);
        }
    }
}

void NrbfWriter::writeString(std::int32_t objectId, std::string_view text) {
    claimId(objectId);
    byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
    int32(objectId);
    lengthPrefixedString(text);
}

void NrbfWriter::writeMessageEnd() {
    if (!headerWritten_ || ended_) misuse("the end record follows the header, once");
    // From here on claimId and writeLibrary refuse further records.
    ended_ = true;
    byte(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
}

}  // namespace engine
