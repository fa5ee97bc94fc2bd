#include "game/art/SkinPalette.h"

namespace {

constexpr std::array<Skin, SkinPalette::count> skins{{
    {"Mint", BodyStyle::Solid, Color::hex(0x35d07f), Color::hex(0x1c8a55), EyeStyle::Round, HeadDecor::Tongue},
    {"Ember", BodyStyle::Striped, Color::hex(0xff4b3e), Color::hex(0xffd23f), EyeStyle::Angry, HeadDecor::Horns},
    {"Ocean", BodyStyle::Gradient, Color::hex(0x2f6bff), Color::hex(0x63e6ff), EyeStyle::Big, HeadDecor::Crest},
    {"Grape", BodyStyle::Dotted, Color::hex(0x8d3dff), Color::hex(0xffd94a), EyeStyle::Sleepy, HeadDecor::Crown},
    {"Neon", BodyStyle::Glowing, Color::hex(0x00e5ff), Color::hex(0xe0fdff), EyeStyle::Visor, HeadDecor::None},
    {"Tiger", BodyStyle::Striped, Color::hex(0xff9a1f), Color::hex(0x2b1a12), EyeStyle::Cat, HeadDecor::Whiskers},
    {"Bubblegum", BodyStyle::Gradient, Color::hex(0xff5fae), Color::hex(0xffd0e8), EyeStyle::Cute, HeadDecor::None},
    {"Lime", BodyStyle::Dotted, Color::hex(0x9be22d), Color::hex(0x2f6e12), EyeStyle::Round, HeadDecor::Antennae},
    {"Gold", BodyStyle::Solid, Color::hex(0xffc21a), Color::hex(0xff8a00), EyeStyle::Big, HeadDecor::Crown},
    {"Plasma", BodyStyle::Glowing, Color::hex(0xff2bd1), Color::hex(0xffd6f6), EyeStyle::Cat, HeadDecor::Antennae},
    {"Reef", BodyStyle::Striped, Color::hex(0x14c2b0), Color::hex(0xff7a59), EyeStyle::Cute, HeadDecor::Spots},
    {"Lava", BodyStyle::Gradient, Color::hex(0x4a1010), Color::hex(0xff6a1a), EyeStyle::Angry, HeadDecor::Crest},
    {"Frost", BodyStyle::Dotted, Color::hex(0xd8f1ff), Color::hex(0x3d9bff), EyeStyle::Sleepy, HeadDecor::Spots},
    {"Rainbow", BodyStyle::Rainbow, Color::hex(0xff4f6d), Color::hex(0x4fb8ff), EyeStyle::Big, HeadDecor::Tongue},
    {"Galaxy", BodyStyle::Starry, Color::hex(0x2b1763), Color::hex(0xb9a4ff), EyeStyle::Visor, HeadDecor::Horns},
}};

}  // namespace

const Skin& SkinPalette::skin(int index) {
    return skins[index >= 0 && index < count ? std::size_t(index) : 0];
}

const std::array<Skin, SkinPalette::count>& SkinPalette::all() {
    return skins;
}
