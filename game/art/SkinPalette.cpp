/*
 * Holds the fixed table of skins and hands out references into it. A skin's index is its row
 * position, and the header's primary and secondary helpers go through the same range-checked
 * lookup. The table is constant and lives as long as the program, so a returned reference stays
 * valid.
 */
#include "game/art/SkinPalette.h"

namespace {

// SnakeArt also seeds star and spot patterns from the index, so moving a Starry or Spots row
// changes its picture as well as its number.
constexpr std::array<Skin, SkinPalette::count> skins{{
    {"Mint", BodyStyle::Solid, Paint::hex(0x35d07f), Paint::hex(0x1c8a55), EyeStyle::Round, HeadDecor::Tongue},
    {"Ember", BodyStyle::Striped, Paint::hex(0xff4b3e), Paint::hex(0xffd23f), EyeStyle::Angry, HeadDecor::Horns},
    {"Ocean", BodyStyle::Gradient, Paint::hex(0x2f6bff), Paint::hex(0x63e6ff), EyeStyle::Big, HeadDecor::Crest},
    {"Grape", BodyStyle::Dotted, Paint::hex(0x8d3dff), Paint::hex(0xffd94a), EyeStyle::Sleepy, HeadDecor::Crown},
    {"Neon", BodyStyle::Glowing, Paint::hex(0x00e5ff), Paint::hex(0xe0fdff), EyeStyle::Visor, HeadDecor::None},
    {"Tiger", BodyStyle::Striped, Paint::hex(0xff9a1f), Paint::hex(0x2b1a12), EyeStyle::Cat, HeadDecor::Whiskers},
    {"Bubblegum", BodyStyle::Gradient, Paint::hex(0xff5fae), Paint::hex(0xffd0e8), EyeStyle::Cute, HeadDecor::None},
    {"Lime", BodyStyle::Dotted, Paint::hex(0x9be22d), Paint::hex(0x2f6e12), EyeStyle::Round, HeadDecor::Antennae},
    {"Gold", BodyStyle::Solid, Paint::hex(0xffc21a), Paint::hex(0xff8a00), EyeStyle::Big, HeadDecor::Crown},
    {"Plasma", BodyStyle::Glowing, Paint::hex(0xff2bd1), Paint::hex(0xffd6f6), EyeStyle::Cat, HeadDecor::Antennae},
    {"Reef", BodyStyle::Striped, Paint::hex(0x14c2b0), Paint::hex(0xff7a59), EyeStyle::Cute, HeadDecor::Spots},
    {"Lava", BodyStyle::Gradient, Paint::hex(0x4a1010), Paint::hex(0xff6a1a), EyeStyle::Angry, HeadDecor::Crest},
    {"Frost", BodyStyle::Dotted, Paint::hex(0xd8f1ff), Paint::hex(0x3d9bff), EyeStyle::Sleepy, HeadDecor::Spots},
    {"Rainbow", BodyStyle::Rainbow, Paint::hex(0xff4f6d), Paint::hex(0x4fb8ff), EyeStyle::Big, HeadDecor::Tongue},
    {"Galaxy", BodyStyle::Starry, Paint::hex(0x2b1763), Paint::hex(0xb9a4ff), EyeStyle::Visor, HeadDecor::Horns},
}};

}  // namespace

const Skin& SkinPalette::skin(int index) {
    // The range is tested before the cast, since -1 as a size_t would be a huge subscript:
    // skin(-1) and skin(15) give Mint, skin(14) gives Galaxy.
    return skins[index >= 0 && index < count ? static_cast<std::size_t>(index) : 0];
}

const std::array<Skin, SkinPalette::count>& SkinPalette::all() { return skins; }
