#pragma once
// The vocabulary of the .NET Remoting Binary Format [MS-NRBF]: record kinds, member kinds, primitive kinds, and
// the typed description of a class record's members. Shared by NrbfReader and NrbfWriter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member (or an array element) is typed in a class record's member type list.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The record's name as [MS-NRBF] spells it ("ClassWithMembersAndTypes"), or "unknown record" for other bytes.
std::string_view nrbfRecordName(std::uint8_t recordType);
std::string_view nrbfPrimitiveName(NrbfPrimitiveType type);
// True for the primitive kinds that may hold a value (every kind except Null and String, and not the unused 4).
bool nrbfIsValuePrimitive(std::uint8_t type);

struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
    // For Primitive and PrimitiveArray.
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
    // For SystemClass and Class: the element's class name; for Class also the library that declares it.
    std::string className;
    std::int32_t libraryId = 0;

    static NrbfMemberType primitive(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type, {}, 0}; }
    static NrbfMemberType string() { return {NrbfBinaryType::String, NrbfPrimitiveType::Int32, {}, 0}; }
    static NrbfMemberType object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::Int32, {}, 0}; }

    bool operator==(const NrbfMemberType&) const = default;
};

struct NrbfMember {
    std::string name;
    NrbfMemberType type;

    bool operator==(const NrbfMember&) const = default;
};

// A class as a class record describes it: its name, its members in stream order, and the library that declares
// it (none for classes of the runtime's own library, which use the System... records).
struct NrbfClassLayout {
    std::string name;
    std::vector<NrbfMember> members;
    std::optional<std::int32_t> libraryId;

    // Position of the member with this name, or none.
    std::optional<std::size_t> indexOf(std::string_view memberName) const;

    bool operator==(const NrbfClassLayout&) const = default;
};

}  // namespace engine
