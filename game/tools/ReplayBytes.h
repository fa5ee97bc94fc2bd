#pragma once
// The little-endian building blocks of the replay format: unsigned and zigzag varints, raw IEEE floats and
// length-prefixed texts. The reader never reads past its end: a short or malformed input sets failed() and every
// later read gives zero, so a damaged file is one error at the end of parsing, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReplayByteWriter {
public:
    explicit ReplayByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void varint(std::uint64_t v);
    void svarint(std::int64_t v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void f32(float v);
    void f64(double v);
    void text(std::string_view v);
    void bytes(std::span<const std::uint8_t> v);

private:
    std::vector<std::uint8_t>& out_;
};

class ReplayByteReader {
public:
    explicit ReplayByteReader(std::span<const std::uint8_t> in) : in_(in) {}

    std::uint8_t u8();
    std::uint64_t varint();
    std::int64_t svarint() {
        const std::uint64_t u = varint();
        return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    }
    std::uint32_t u32();
    std::uint64_t u64();
    float f32();
    double f64();
    // A text of at most maxLength bytes; a longer one fails.
    std::string text(std::size_t maxLength = 1 << 20);
    // A count that must fit in what is left, at least minBytesEach bytes per entry; a larger one fails.
    std::size_t count(std::size_t minBytesEach = 1);
    std::span<const std::uint8_t> take(std::size_t n);

    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == in_.size(); }
    std::size_t left() const { return in_.size() - at_; }
    void fail() {
        failed_ = true;
        at_ = in_.size();
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    bool failed_ = false;
};
