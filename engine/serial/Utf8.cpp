/*
 * Decodes one character at a time from the front of the text; isValid repeats that until nothing
 * is left, so an empty text is valid.
 */
#include "engine/serial/Utf8.h"

namespace engine::utf8 {

std::optional<Decoded> decodeOne(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) return Decoded{lead, 1};
    // The lead byte's top bits give the length, its low bits the first part of the code.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Comparing with smallest rejects overlong forms: C0 80 decodes to 0, below the 0x80 a
    // two-byte form must reach.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Decoded{code, length};
}

bool isValid(std::string_view text) {
    while (!text.empty()) {
        const std::optional<Decoded> decoded = decodeOne(text);
        if (!decoded) return false;
        // A decoded length is at least 1, so the loop always ends.
        text.remove_prefix(decoded->length);
    }
    return true;
}

}  // namespace engine::utf8
