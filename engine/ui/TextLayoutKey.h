#pragma once
// What a text's layout depends on, kept from the last time it was laid out: a kept layout (KeptTextLayout) or a
// fitted letter size (TextFit) stays good as long as these inputs are the same.
#include "engine/ui/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TextLayoutKey {
public:
    // Everything but the text. The glyph cache's generation counts: new fonts lay out differently.
    struct Inputs {
        std::uint64_t generation = 0;
        int pixelSize = 0;
        bool bold = false;
        float width = 0.0f;
        float height = 0.0f;  // only where the box's height matters (fitting)
        bool wrap = false;
        float lineSpacing = 0.0f;
        TextLayout::Align align = TextLayout::Align::Left;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // Room for this many bytes of text before the kept copy grows.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    // The next question is answered "changed", whatever it asks.
    void forget() { valid_ = false; }

    // False when the text and inputs are the kept ones; else keeps them (the text in a buffer of its own, which
    // allocates only when it grows) and says true.
    bool changed(std::string_view text, const Inputs& inputs) {
        if (valid_ && inputs_ == inputs && text_ == text) return false;
        valid_ = true;
        inputs_ = inputs;
        text_.assign(text);
        return true;
    }

private:
    bool valid_ = false;
    std::string text_;
    Inputs inputs_;
};

}  // namespace engine
