#pragma once
// Builds [MS-NRBF] bytes by hand, record field by record field, for streams the writer would refuse to make.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace nrbf_test {

class Bytes {
public:
    Bytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(static_cast<std::int32_t>(bits));
    }
    Bytes& raw(std::string_view text) {
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // A length-prefixed string: the length in 7-bit groups, then the bytes.
    Bytes& str(std::string_view text) {
        std::uint32_t n = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t group = n & 0x7F;
            n >>= 7;
            u8(n ? (group | 0x80) : group);
        } while (n);
        return raw(text);
    }
    Bytes& header(std::int32_t root = 1, std::int32_t headerId = -1) {
        return u8(0).i32(root).i32(headerId).i32(1).i32(0);
    }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }
    // ClassWithMembersAndTypes of one Int32 member "v" with the given value, in library `library`.
    Bytes& intObject(std::int32_t id, std::int32_t value, std::int32_t lib = 2, std::string_view name = "C") {
        return u8(5).i32(id).str(name).i32(1).str("v").u8(0).u8(8).i32(lib).i32(value);
    }
    // ClassWithMembersAndTypes of one String member "s" (its value follows, written by the caller).
    Bytes& stringHolder(std::int32_t id, std::int32_t lib = 2) {
        return u8(5).i32(id).str("S").i32(1).str("s").u8(1).i32(lib);
    }
    // ClassWithMembersAndTypes of one Object member "o" (its value follows).
    Bytes& objectHolder(std::int32_t id, std::int32_t lib = 2) {
        return u8(5).i32(id).str("O").i32(1).str("o").u8(2).i32(lib);
    }

    std::size_t size() const { return data.size(); }

    std::vector<std::uint8_t> data;
};

}  // namespace nrbf_test
