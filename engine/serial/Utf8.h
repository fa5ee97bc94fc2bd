#pragma once
// Strict UTF-8 checks for the text of serialised streams: no overlong forms, no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::utf8 {

bool isValid(std::string_view text);

// Length in bytes of the one encoded character at the start of text, with its code point; none when the bytes
// there are not a whole, valid character.
struct Decoded {
    char32_t code;
    std::size_t length;
};
std::optional<Decoded> decodeOne(std::string_view text);

}  // namespace engine::utf8
