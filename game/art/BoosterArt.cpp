/*
 * Paints the round badges, each from the outside in. booster() moves the origin to the middle of
 * the picture, stacks smaller and smaller discs into an edge, a bezel and a face, then picks the
 * symbol by kind and finishes with gloss and halo. badgeOf() gives the two colours that the face,
 * the symbol's shadow, the small details and the halo share, so a badge is recoloured there alone.
 * Later fills cover earlier ones, so the order of the calls is part of the picture.
 */
#include "game/art/BoosterArt.h"

#include "game/art/IconShapes.h"

namespace {

struct Badge {
    Paint top;
    Paint bottom;
};

Badge badgeOf(BoosterArt::Kind kind) {
    switch (kind) {
        case BoosterArt::Kind::Speed: return {Paint::hex(0xffb02e), Paint::hex(0xff5a1f)};
        case BoosterArt::Kind::Slow: return {Paint::hex(0x59c8ff), Paint::hex(0x2c62e8)};
        case BoosterArt::Kind::ZoomOut: return {Paint::hex(0xc27bff), Paint::hex(0x6a2ee0)};
        case BoosterArt::Kind::Shield: return {Paint::hex(0x6cf08a), Paint::hex(0x14a85a)};
        case BoosterArt::Kind::Magnet: return {Paint::hex(0xff6b7a), Paint::hex(0xd0163f)};
        case BoosterArt::Kind::Coin: return {Paint::hex(0xffe45c), Paint::hex(0xf09a00)};
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a kind left without colours.
    return {Paint::white(), Paint::white()};
}

template <class Shape>
void symbol(Raster& raster, const Shape& shape, Paint deep) {
    const Rect box{-34, -34, 34, 34};
    // A drop shadow in the badge's own deep colour keeps the white symbol crisp on it.
    raster.fill([&](float x, float y) { return shape(x, y - 3.5f) - 1.0f; }, deep.darker(0.35f).withAlpha(0.8f), box,
                2.5f);
    raster.fill(shape, LinearGradient{{0, -30}, {0, 30}, Paint::white(), Paint::hex(0xe4e8f6)}, box);
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view BoosterArt::name(Kind kind) {
    switch (kind) {
        case Kind::Speed: return "boosterSpeed";
        case Kind::Slow: return "boosterSlow";
        case Kind::ZoomOut: return "boosterZoomOut";
        case Kind::Shield: return "boosterShield";
        case Kind::Magnet: return "boosterMagnet";
        case Kind::Coin: return "boosterCoin";
    }
    return "";
}

engine::Pixmap BoosterArt::booster(Kind kind) {
    Raster raster(spriteSize, spriteSize);
    raster.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    const Badge b = badgeOf(kind);
    // Badge: ink edge, a white bezel, the coloured face with a gleam.
    raster.disc(0, 0, 48.0f, ArtKit::ink);
    raster.disc(0, 0, 45.5f, LinearGradient{{0, -45}, {0, 45}, Paint::white(), Paint::hex(0xb9c0d8)});
    // Shows as a 1.5 pixel dark line between the bezel and the face, which covers it up to radius
    // 37.5.
    raster.disc(0, 0, 39.0f, ArtKit::ink.withAlpha(0.55f));
    raster.disc(0, 0, 37.5f, LinearGradient{{0, -37}, {0, 37}, b.top, b.bottom});
    raster.ring(0, 0, 36.0f, 2.5f, b.top.lighter(0.45f).withAlpha(0.7f));
    switch (kind) {
        case Kind::Speed: symbol(raster, IconShapes::bolt, b.bottom); break;
        case Kind::Slow:
            symbol(raster, IconShapes::snail, b.bottom);
            raster.fill(IconShapes::snailSpiral, b.bottom.withAlpha(0.8f), Rect{-10, -18, 22, 14});
            raster.disc(-22, 6, 1.8f, b.bottom);
            break;
        case Kind::ZoomOut:
            raster.disc(-5, -5, 12.0f, Paint::white(0.25f));
            symbol(raster, IconShapes::magnifier, b.bottom);
            // The bar is centred on the lens at (-5, -5), running from x = -12 to x = 2.
            raster.capsule(-12, -5, 2, -5, 3.0f, Paint::white());
            break;
        case Kind::Shield:
            symbol(raster, IconShapes::shield, b.bottom);
            // Multiplying the coordinates by 1.45 shrinks the shield to about 0.69 of its size;
            // dividing the result by 1.45 turns it back into pixels, so the edge stays as sharp as
            // elsewhere.
            raster.fill([](float x, float y) { return IconShapes::shield(x * 1.45f, y * 1.45f + 2.0f) / 1.45f; },
                        LinearGradient{{0, -20}, {0, 20}, b.top, b.bottom}, Rect{-22, -24, 22, 22});
            raster.fill([](float x, float y) { return ArtKit::star(x, y + 1.0f, 5, 11.0f, 5.0f, 1.0f); },
                        Paint::white(), Rect{-12, -13, 12, 11});
            break;
        case Kind::Magnet:
            symbol(raster, IconShapes::magnet, b.bottom);
            raster.fill(IconShapes::magnetTips, Paint::hex(0x9aa3c0), Rect{-27, -27, 27, -13});
            raster.fill([](float x, float y) { return IconShapes::magnetTips(x, y + 5.0f) + 4.0f; }, Paint::white(0.5f),
                        Rect{-27, -27, 27, -13});
            break;
        case Kind::Coin:
            raster.disc(0, 0, 25.0f, b.bottom.darker(0.2f));
            raster.disc(0, 0, 23.0f, LinearGradient{{0, -23}, {0, 23}, Paint::hex(0xfff2a8), Paint::hex(0xffb300)});
            raster.ring(0, 0, 18.5f, 1.6f, b.bottom.withAlpha(0.7f));
            symbol(
                raster, [](float x, float y) { return ArtKit::star(x, y + 1.0f, 5, 14.0f, 6.5f, 1.5f); }, b.bottom);
            break;
    }
    ArtKit::gloss(raster, 0, -22, 30.0f, 14.0f, 0.35f);
    raster.disc(0, 0, 54.0f, b.top.withAlpha(0.55f), 18.0f, Blend::Behind);
    return raster.toPixmap();
}
