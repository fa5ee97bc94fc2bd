#pragma once
// A member value or array element of an [MS-NRBF] stream: a null, a primitive, or a reference to an object of
// the stream (a string, a class object or an array). Objects written inline in the stream are referenced by their
// id here, so a string written in place and a string given as a MemberReference look the same to the caller.
#include "engine/serial/NrbfFormat.h"

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};

struct NrbfReference {
    std::int32_t id = 0;
    bool operator==(const NrbfReference&) const = default;
};

// Wrappers for the kinds whose C++ representation another kind shares.
struct NrbfChar {
    char32_t code = 0;
    bool operator==(const NrbfChar&) const = default;
};
struct NrbfDecimal {
    std::string text;  // as the stream carries it, e.g. "1.5"
    bool operator==(const NrbfDecimal&) const = default;
};
struct NrbfTimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const NrbfTimeSpan&) const = default;
};
struct NrbfDateTime {
    std::uint64_t raw = 0;  // ticks in the low 62 bits, the kind in the top two
    bool operator==(const NrbfDateTime&) const = default;
};

using NrbfPrimitive =
    std::variant<bool, std::uint8_t, NrbfChar, NrbfDecimal, double, std::int16_t, std::int32_t, std::int64_t,
                 std::int8_t, float, NrbfTimeSpan, NrbfDateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

NrbfPrimitiveType nrbfTypeOf(const NrbfPrimitive& value);

using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, NrbfReference>;

}  // namespace engine
