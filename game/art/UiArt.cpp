/*
 * Paints the interface shapes in white, greys and translucent black. Except for the plain white
 * picture, they are built on a raster from back to front, with shadow and dark rim before the
 * lighter face, so the order of the calls decides what stays visible. Corner radii and insets of
 * the panel and the button are tied to the slice borders in the header and have to change together
 * with them.
 */
#include "game/art/UiArt.h"

#include "game/art/ArtKit.h"

#include <cmath>

namespace {

// Neutral greys only: a tint multiplies them, and any hue of their own would shift it.
const Paint edge = Paint::hex(0x707070);
const Paint faceLow = Paint::hex(0xe0e0e0);
const Paint ledge = Paint::hex(0x909090);
const Paint outline = Paint::hex(0x3a3a3a);

}  // namespace

engine::Pixmap UiArt::panel() {
    Raster raster(128, 128);
    const float corner = 26.0f;
    raster.roundRect(4, 5, 124, 124, corner, Paint::black(0.3f), 6.0f);
    raster.roundRect(4, 4, 124, 122, corner, edge);
    // Inset by 2.5 pixels with a corner radius smaller by the same amount, which keeps the border
    // evenly wide round the corners.
    raster.roundRect(6.5f, 6.5f, 121.5f, 119.5f, corner - 2.5f,
                     LinearGradient{{0, 6}, {0, 30}, Paint::white(), Paint::hex(0xf2f2f2)});
    // A faint lighter inner edge just inside the border.
    raster.fill([=](float x, float y) { return std::abs(Sdf::roundBox(x, y, 64, 63, 54, 53, corner - 5.0f)) - 1.0f; },
                Paint::white(0.9f), Rect{8, 8, 120, 118});
    return raster.toPixmap();
}

engine::Pixmap UiArt::button(bool pressed) {
    Raster raster(128, 128);
    const float corner = 28.0f;
    // Both values change by 6 pixels, so the face keeps its height of 95 and only moves: 8.5 to
    // 103.5 when up, 14.5 to 109.5 when pressed. The pressed top corner ends at 12 + 28 = 40,
    // exactly buttonBorder.
    const float top = pressed ? 12.0f : 6.0f, ledgeHeight = pressed ? 4.0f : 10.0f;
    const float bottom = 116.0f;
    // Shadow under the whole button, then the ledge, then the face.
    raster.roundRect(4, top + 4, 124, bottom + 6, corner, Paint::black(0.35f), 6.0f);
    raster.roundRect(4, top, 124, bottom, corner, outline);
    raster.roundRect(6.5f, top + 2.5f, 121.5f, bottom - 2.5f, corner - 2.5f, ledge);
    const float faceBottom = bottom - 2.5f - ledgeHeight;
    raster.roundRect(
        6.5f, top + 2.5f, 121.5f, faceBottom, corner - 2.5f,
        LinearGradient{{0, top}, {0, faceBottom}, Paint::white(), pressed ? faceLow.darker(0.06f) : faceLow});
    // Gleam along the top of the face.
    raster.roundRect(16, top + 7, 112, top + 20, 7.0f,
                     LinearGradient{{0, top + 7}, {0, top + 20}, Paint::white(0.9f), Paint::white(0.0f)});
    return raster.toPixmap();
}

engine::Pixmap UiArt::circle() {
    Raster raster(128, 128);
    raster.disc(64, 64, 62.0f, Paint::white());
    return raster.toPixmap();
}

engine::Pixmap UiArt::ring() {
    Raster raster(128, 128);
    raster.ring(64, 64, 58.0f, 8.0f, Paint::white());
    return raster.toPixmap();
}

engine::Pixmap UiArt::joystickBase() {
    Raster raster(256, 256);
    raster.setTransform({128, 128, 1, 0});
    raster.disc(0, 0, 120.0f, RadialGradient{{0, 0}, 120.0f, Paint::white(0.10f), Paint::white(0.28f), 1.5f});
    raster.ring(0, 0, 116.0f, 7.0f, Paint::white(0.75f));
    raster.ring(0, 0, 124.0f, 2.5f, Paint::black(0.25f));
    raster.ring(0, 0, 108.0f, 2.0f, Paint::black(0.15f));
    for (int i = 0; i < 4; ++i) {
        const float angle = ArtKit::pi * 0.5f * static_cast<float>(i);
        const float cs = std::cos(angle), sn = std::sin(angle);
        // along points outwards, across sideways. At i = 0 the tip at(96, 0) is (0, -96), straight
        // up; the next turns give right, down and left.
        auto at = [&](float along, float across) { return Vec2{along * sn + across * cs, -along * cs + across * sn}; };
        const std::array<Vec2, 3> mark{at(96, 0), at(80, -12), at(80, 12)};
        raster.polygon(mark, Paint::white(0.7f), 2.5f);
    }
    return raster.toPixmap();
}

engine::Pixmap UiArt::joystickKnob() {
    Raster raster(128, 128);
    raster.setTransform({64, 64, 1, 0});
    raster.disc(0, 4, 54.0f, Paint::black(0.35f), 10.0f);
    raster.disc(0, 0, 52.0f, edge);
    // The gradient's centre lies up and left of the knob's, so the brightest spot does too.
    raster.disc(0, 0, 49.5f, RadialGradient{{-14, -16}, 70.0f, Paint::white(), Paint::hex(0xbcbcbc)});
    raster.ring(0, 0, 36.0f, 3.0f, Paint::black(0.10f));
    ArtKit::gloss(raster, -6, -24, 32.0f, 18.0f, 0.8f);
    return raster.toPixmap();
}

engine::Pixmap UiArt::white() { return engine::Pixmap(4, 4, engine::Pixmap::rgba(255, 255, 255, 255)); }
