#pragma once
// Writes an [MS-NRBF] stream record by record, in the forms the .NET runtime's binary serialiser reads: the stream
// header, libraries, class records with their member types (ClassWithMembersAndTypes, or the System... record for
// a class without a library), ClassWithId for a further object of a class already described, strings, and the end
// record. Member values are written by their member's declared kind: primitives raw (typed when the member is an
// Object), strings in place or as references, nulls.
//
// Misuse (a value that does not fit its member, a library or class record that was never written, an id used
// twice, text that is not UTF-8) is a programming error and throws std::invalid_argument; the stream is then
// unusable.
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/NrbfValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class NrbfWriter {
public:
    // A string written in place as the member's value, with an object id of its own.
    struct InlineString {
        std::int32_t id = 0;
        std::string text;
    };
    using MemberValue = std::variant<NrbfNull, NrbfPrimitive, NrbfReference, InlineString>;

    // headerId -1 says the stream carries no remoting headers.
    void writeHeader(std::int32_t rootId, std::int32_t headerId = -1);
    void writeLibrary(std::int32_t libraryId, std::string_view name);
    // ClassWithMembersAndTypes when the layout names a library (written before), else SystemClassWithMembersAndTypes.
    void writeClass(std::int32_t objectId, const NrbfClassLayout& layout, std::span<const MemberValue> values);
    // A further object of the class that the record with metadataId described.
    void writeClassWithId(std::int32_t objectId, std::int32_t metadataId, std::span<const MemberValue> values);
    // A string as an object of its own (a BinaryObjectString record outside any member).
    void writeString(std::int32_t objectId, std::string_view text);
    void writeMessageEnd();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void byte(std::uint8_t value);
    void int32(std::int32_t value);
    void lengthPrefixedString(std::string_view text);
    void primitive(const NrbfPrimitive& value);
    void memberTypeInfo(const NrbfMemberType& type);
    void values(const NrbfClassLayout& layout, std::span<const MemberValue> values);
    void claimId(std::int32_t objectId);
    void requireLibrary(std::int32_t libraryId) const;

    std::vector<std::uint8_t> bytes_;
    std::set<std::int32_t> libraries_;
    std::set<std::int32_t> ids_;
    std::map<std::int32_t, std::shared_ptr<const NrbfClassLayout>> layouts_;
    bool headerWritten_ = false;
    bool ended_ = false;
};

}  // namespace engine
