/*
 * Turns the format's numeric codes into names for people to read, and connects the values held in
 * memory with the codes that describe them. The functions keep no state. The name lookups accept
 * codes outside the enums and answer with a fixed fallback text, so they can be called on a byte
 * before it has been checked. The views they return point at string literals and stay valid for
 * the whole run.
 */
#include "engine/serial/NrbfFormat.h"

#include "engine/serial/NrbfValue.h"

#include <iterator>

namespace engine {

std::string_view nrbfRecordName(std::uint8_t recordType) {
    // The enum has a fixed underlying type, so casting any byte is well defined. A byte without an
    // enumerator, such as 18, matches no case and reaches the fallback after the switch.
    switch (static_cast<NrbfRecordType>(recordType)) {
        case NrbfRecordType::SerializedStreamHeader: return "SerializationHeaderRecord";
        case NrbfRecordType::ClassWithId: return "ClassWithId";
        case NrbfRecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case NrbfRecordType::ClassWithMembers: return "ClassWithMembers";
        case NrbfRecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case NrbfRecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case NrbfRecordType::BinaryObjectString: return "BinaryObjectString";
        case NrbfRecordType::BinaryArray: return "BinaryArray";
        case NrbfRecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case NrbfRecordType::MemberReference: return "MemberReference";
        case NrbfRecordType::ObjectNull: return "ObjectNull";
        case NrbfRecordType::MessageEnd: return "MessageEnd";
        case NrbfRecordType::BinaryLibrary: return "BinaryLibrary";
        case NrbfRecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case NrbfRecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case NrbfRecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case NrbfRecordType::ArraySingleObject: return "ArraySingleObject";
        case NrbfRecordType::ArraySingleString: return "ArraySingleString";
        // The text differs from the enumerator here, as it does for the stream header and the
        // method return.
        case NrbfRecordType::MethodCall: return "BinaryMethodCall";
        case NrbfRecordType::MethodReturn: return "BinaryMethodReturn";
    }
    return "unknown record";
}

std::string_view nrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean: return "Boolean";
        case NrbfPrimitiveType::Byte: return "Byte";
        case NrbfPrimitiveType::Char: return "Char";
        case NrbfPrimitiveType::Decimal: return "Decimal";
        case NrbfPrimitiveType::Double: return "Double";
        case NrbfPrimitiveType::Int16: return "Int16";
        case NrbfPrimitiveType::Int32: return "Int32";
        case NrbfPrimitiveType::Int64: return "Int64";
        case NrbfPrimitiveType::SByte: return "SByte";
        case NrbfPrimitiveType::Single: return "Single";
        case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
        case NrbfPrimitiveType::DateTime: return "DateTime";
        case NrbfPrimitiveType::UInt16: return "UInt16";
        case NrbfPrimitiveType::UInt32: return "UInt32";
        case NrbfPrimitiveType::UInt64: return "UInt64";
        case NrbfPrimitiveType::Null: return "Null";
        case NrbfPrimitiveType::String: return "String";
    }
    return "unknown primitive";
}

// Takes the raw byte, so it can be asked before the cast to the enum. 3 and 5 pass; 0, 4, 17 and
// 18 do not.
bool nrbfIsValuePrimitive(std::uint8_t type) { return type >= 1 && type <= 16 && type != 4; }

// A linear scan with an exact, case-sensitive comparison. If two members share a name, the first
// one wins.
std::optional<std::size_t> NrbfClassLayout::indexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) return i;
    }
    return std::nullopt;
}

// The variant's index picks the kind from a table, because the gap at 4 rules out plain
// arithmetic: index 2 is Char (3), but index 3 is Decimal (5).
NrbfPrimitiveType nrbfTypeOf(const NrbfPrimitive& value) {
    // The variant's alternatives are in the order of the kinds, skipping the unused kind 4.
    static constexpr NrbfPrimitiveType kinds[] = {
        NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Byte,   NrbfPrimitiveType::Char,     NrbfPrimitiveType::Decimal,
        NrbfPrimitiveType::Double,  NrbfPrimitiveType::Int16,  NrbfPrimitiveType::Int32,    NrbfPrimitiveType::Int64,
        NrbfPrimitiveType::SByte,   NrbfPrimitiveType::Single, NrbfPrimitiveType::TimeSpan, NrbfPrimitiveType::DateTime,
        NrbfPrimitiveType::UInt16,  NrbfPrimitiveType::UInt32, NrbfPrimitiveType::UInt64,
    };
    // This catches an alternative added or removed on one side only. It compares counts, not
    // order, so reordering the variant means reordering the table by hand.
    static_assert(std::size(kinds) == std::variant_size_v<NrbfPrimitive>);
    return kinds[value.index()];
}

}  // namespace engine
