/*
 * Encodes and decodes the primitive values of a replay. Each reader method mirrors the writer
 * method of the same name, and values carry no type mark, so they must be read in the order they
 * were written. Reads that run short end in fail(), which lets callers parse straight through and
 * check failed() once.
 */
#include "game/tools/ReplayBytes.h"

#include <bit>
#include <cstring>

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02.
void ReplayByteWriter::varint(std::uint64_t v) {
    while (v >= 0x80) {
        out_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
}

void ReplayByteWriter::u32(std::uint32_t v) {
    // Shifting by position fixes the byte order whatever the machine's own is.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ReplayByteWriter::u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ReplayByteWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }

void ReplayByteWriter::f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }

void ReplayByteWriter::text(std::string_view v) {
    varint(v.size());
    out_.insert(out_.end(), v.begin(), v.end());
}

void ReplayByteWriter::bytes(std::span<const std::uint8_t> v) {
    varint(v.size());
    out_.insert(out_.end(), v.begin(), v.end());
}

std::uint8_t ReplayByteReader::u8() {
    if (at_ >= in_.size()) {
        fail();
        return 0;
    }
    return in_[at_++];
}

std::uint64_t ReplayByteReader::varint() {
    std::uint64_t v = 0;
    // Shifts 0 to 63 allow ten bytes, enough for 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = u8();
        if (failed_) return 0;
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
    fail();  // more than ten bytes: not a varint of ours
    return 0;
}

std::uint32_t ReplayByteReader::u32() {
    const auto b = take(4);
    if (b.size() < 4) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

std::uint64_t ReplayByteReader::u64() {
    const auto b = take(8);
    if (b.size() < 8) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

float ReplayByteReader::f32() { return std::bit_cast<float>(u32()); }

double ReplayByteReader::f64() { return std::bit_cast<double>(u64()); }

std::string ReplayByteReader::text(std::size_t maxLength) {
    const std::uint64_t n = varint();
    // The length is checked before anything is allocated, so a damaged prefix cannot ask for a
    // huge string.
    if (failed_ || n > maxLength || n > left()) {
        fail();
        return {};
    }
    const auto b = take(static_cast<std::size_t>(n));
    return std::string(b.begin(), b.end());
}

std::size_t ReplayByteReader::count(std::size_t minBytesEach) {
    const std::uint64_t n = varint();
    // Dividing what is left, rather than multiplying n, cannot overflow. With 40 bytes left and 4
    // per entry, 10 passes and 11 fails. A minimum of 0 skips the check and leaves it to the
    // caller's take().
    if (failed_ || (minBytesEach > 0 && n > left() / minBytesEach)) {
        fail();
        return 0;
    }
    return static_cast<std::size_t>(n);
}

std::span<const std::uint8_t> ReplayByteReader::take(std::size_t n) {
    if (failed_ || n > left()) {
        fail();
        return {};
    }
    // A view into the input, not a copy: it is valid only as long as the reader's buffer.
    const auto out = in_.subspan(at_, n);
    at_ += n;
    return out;
}
