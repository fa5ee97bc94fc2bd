#include "game/art/SnakeArt.h"

#include "game/art/ArtRandom.h"

#include <array>
#include <cmath>

namespace {

constexpr float R = SnakeArt::discRadius;
constexpr float headRx = 46.0f;
constexpr float headRy = 52.0f;
const Paint ink = Paint::hex(0x1b1530);

float headShape(float x, float y) { return Sdf::ellipse(x, y, 0.0f, 0.0f, headRx, headRy); }

// Light comes from the upper left: a rim that darkens and a soft specular spot.
// The shadow colour is the skin's own colour darkened and pulled toward violet: plain black turns yellows olive.
void shadeRound(Raster& c, float rx, float ry, float strength, Paint base) {
    const float r = std::max(rx, ry);
    const Paint shade = Paint::mix(base.darker(0.7f), Paint::hex(0x2a0f3a), 0.4f);
    c.ellipse(0, 0, rx + 2, ry + 2,
              RadialGradient{{-r * 0.28f, -r * 0.34f}, r * 1.35f, shade.withAlpha(0.0f), shade.withAlpha(strength), 1.8f},
              1.0f, Blend::Atop);
    c.ellipse(-rx * 0.30f, -ry * 0.36f, rx * 0.36f, ry * 0.22f, Paint::white(0.55f), r * 0.30f, Blend::Atop);
    c.disc(-rx * 0.38f, -ry * 0.42f, r * 0.07f, Paint::white(0.85f), r * 0.06f, Blend::Atop);
}

Paint rainbowHue(int band) {
    static constexpr std::array<std::uint32_t, 6> hues{0xff4f6d, 0xff9f2e, 0xffe23d, 0x4fd36b, 0x4fb8ff, 0x9a5cff};
    return Paint::hex(hues[std::size_t(band) % hues.size()]);
}

void stars(Raster& c, std::uint64_t seed, int count, float radius, Paint tint) {
    ArtRandom rng(seed);
    for (int i = 0; i < count; ++i) {
        const float a = rng.range(0.0f, 6.2831853f), d = radius * std::sqrt(rng.uniform());
        const float x = std::cos(a) * d, y = std::sin(a) * d, s = rng.range(0.8f, 2.2f);
        c.disc(x, y, s * 2.2f, tint.withAlpha(0.35f), s * 2.5f, Blend::Atop);
        c.disc(x, y, s, Paint::white(0.95f), 1.0f, Blend::Atop);
        if (s > 1.8f) {
            c.capsule(x - s * 3.5f, y, x + s * 3.5f, y, 0.6f, Paint::white(0.8f), 1.0f, Blend::Atop);
            c.capsule(x, y - s * 3.5f, x, y + s * 3.5f, 0.6f, Paint::white(0.8f), 1.0f, Blend::Atop);
        }
    }
}

}  // namespace

void SnakeArt::paintDisc(Raster& c, const Skin& skin, int skinIndex, bool isHead) {
    const Paint p = skin.primary, s = skin.secondary;
    const float rx = isHead ? headRx : R, ry = isHead ? headRy : R;
    auto shape = [=](float x, float y) { return isHead ? headShape(x, y) : Sdf::circle(x, y, 0, 0, R); };
    const Rect box{-rx, -ry, rx, ry};
    const RadialGradient glossy{{-rx * 0.3f, -ry * 0.35f}, R * 1.5f, p.lighter(0.35f), p.darker(0.25f)};

    switch (skin.style) {
    case BodyStyle::Solid:
        c.fill(shape, glossy, box);
        break;
    case BodyStyle::Striped:
        c.fill(shape, s, box);
        if (isHead) {
            // The body's bands continue as arcs over the back of the head.
            c.fill(shape, glossy, box, 1.0f, Blend::Atop);
            for (float r : {58.0f, 76.0f}) {
                c.fill([=](float x, float y) { return std::max(std::abs(Sdf::circle(x, y, 0, 92, r)) - 4.5f, shape(x, y)); }, s, box);
            }
        } else {
            c.disc(0, 0, R * 0.62f, glossy);
            c.ring(0, 0, R * 0.62f, 2.0f, ink.withAlpha(0.25f));
        }
        break;
    case BodyStyle::Gradient:
        if (isHead) {
            c.fill(shape, LinearGradient{{0, -ry}, {0, ry * 0.8f}, s, p}, box);
        } else {
            c.fill(shape, RadialGradient{{0, 0}, R, s, p, 1.4f}, box);
        }
        break;
    case BodyStyle::Dotted:
        c.fill(shape, glossy, box);
        if (isHead) {
            const std::array<std::array<float, 3>, 4> spots{{{-20, 16, 7}, {21, 22, 6}, {0, 36, 5.5f}, {-6, 8, 4}}};
            for (const auto& d : spots) c.disc(d[0], d[1], d[2], s, 1.0f, Blend::Atop);
        } else {
            c.disc(0, 0, R * 0.36f, ink.withAlpha(0.3f), 3.0f);
            c.disc(0, 0, R * 0.33f, RadialGradient{{-5, -6}, R * 0.45f, s.lighter(0.4f), s.darker(0.2f)});
            c.disc(-5, -6, 4.0f, Paint::white(0.7f), 3.0f);
        }
        break;
    case BodyStyle::Glowing:
        c.fill(shape, RadialGradient{{0, 0}, R * 0.95f, s, p, 1.6f}, box);
        c.fill([=](float x, float y) { return std::abs(shape(x, y) + 3.0f) - 1.5f; }, p.lighter(0.5f), box);
        break;
    case BodyStyle::Rainbow:
        if (isHead) {
            c.fill(shape, rainbowHue(0), box);
            for (int i = 0; i < 5; ++i) {
                const float r = 50.0f + 14.0f * float(i);
                c.fill([=](float x, float y) { return std::max(std::abs(Sdf::circle(x, y, 0, 100, r)) - 7.25f, shape(x, y)); },
                       rainbowHue(i + 1), box);
            }
        } else {
            for (int i = 0; i < 5; ++i) c.disc(0, 0, R * (1.0f - 0.19f * float(i)), rainbowHue(i));
        }
        break;
    case BodyStyle::Starry:
        c.fill(shape, RadialGradient{{-8, -10}, R * 1.2f, p.lighter(0.25f), p.darker(0.45f)}, box);
        {
            ArtRandom rng(0x5eed0000u + std::uint64_t(skinIndex) * 31u + (isHead ? 7u : 0u));
            for (int i = 0; i < 4; ++i) {
                c.disc(rng.range(-28, 28), rng.range(-28, 28), rng.range(14, 24), s.withAlpha(0.22f), 18.0f,
                       Blend::Atop);
            }
        }
        stars(c, 0xa11u + std::uint64_t(skinIndex) + (isHead ? 99u : 0u), isHead ? 10 : 14, R * 0.85f, s);
        break;
    }

    const bool glowing = skin.style == BodyStyle::Glowing;
    shadeRound(c, rx, ry, glowing ? 0.2f : skin.style == BodyStyle::Starry ? 0.3f : 0.6f, p);
    // The outline: a dark version of the rim colour, lighter for glowing skins so the halo reads as light.
    const Paint rim = glowing ? p.lighter(0.2f).withAlpha(0.9f) : Paint::mix(p.darker(0.6f), ink, 0.4f);
    c.fill([=](float x, float y) { return std::abs(shape(x, y) + 1.6f) - 1.6f; }, rim, box);

    if (glowing) {
        c.fill(shape, p.withAlpha(0.75f), Rect{-rx - 14, -ry - 14, rx + 14, ry + 14}, 26.0f, Blend::Behind);
        c.fill([=](float x, float y) { return shape(x, y) - 6.0f; }, p.withAlpha(0.45f), Rect{-rx - 14, -ry - 14, rx + 14, ry + 14},
               16.0f, Blend::Behind);
    } else {
        // A soft drop shadow down and to the right: it separates overlapping segments.
        c.fill([=](float x, float y) { return shape(x - 3.0f, y - 5.0f); }, Paint::black(0.38f),
               Rect{-rx, -ry, rx + 10, ry + 12}, 9.0f, Blend::Behind);
    }
}

void SnakeArt::paintBody(Raster& c, const Skin& skin, int skinIndex) {
    paintDisc(c, skin, skinIndex, false);
}

void SnakeArt::paintEye(Raster& c, const Skin& skin, float x, float y, float side) {
    const Paint white = Paint::hex(0xfdfdff);
    const Paint shadeWhite = Paint::hex(0xc9cbe0);
    const RadialGradient sclera{{x - 3, y - 4}, 16.0f, white, shadeWhite, 1.5f};
    switch (skin.eyes) {
    case EyeStyle::Round:
        c.disc(x, y, 13.5f, ink);
        c.disc(x, y, 11.5f, sclera);
        c.disc(x, y - 3.5f, 6.5f, ink);
        c.disc(x - 2.2f, y - 6.0f, 2.4f, Paint::white());
        break;
    case EyeStyle::Big:
        c.disc(x, y + 1, 16.0f, ink);
        c.disc(x, y + 1, 14.0f, sclera);
        c.disc(x, y - 3.0f, 9.0f, RadialGradient{{x, y - 6}, 10.0f, skin.secondary.lighter(0.2f), skin.secondary.darker(0.4f)});
        c.disc(x, y - 3.5f, 5.0f, ink);
        c.disc(x - 3.0f, y - 7.0f, 3.0f, Paint::white());
        c.disc(x + 3.0f, y + 0.5f, 1.5f, Paint::white(0.9f));
        break;
    case EyeStyle::Angry:
        c.disc(x, y, 12.5f, ink);
        c.disc(x, y, 10.5f, sclera);
        c.disc(x + side * 1.5f, y - 2.5f, 5.5f, ink);
        c.disc(x + side * 0.5f - 1.5f, y - 4.5f, 1.8f, Paint::white());
        // The brow slants down toward the middle of the face.
        c.capsule(x - side * 13.0f, y - 16.0f, x + side * 9.0f, y - 7.5f, 4.2f, ink);
        break;
    case EyeStyle::Sleepy:
        c.disc(x, y, 12.5f, ink);
        c.disc(x, y, 10.5f, sclera);
        c.disc(x, y - 1.0f, 6.0f, ink);
        c.disc(x - 2.0f, y - 3.0f, 1.8f, Paint::white());
        // Heavy lids: the top half of the eye in skin colour with a dark lash line.
        c.fill([=](float px, float py) { return std::max(Sdf::circle(px, py, x, y, 12.5f), py - (y - 1.0f)); },
               skin.primary.darker(0.12f), Rect{x - 13, y - 13, x + 13, y});
        c.capsule(x - 11.5f, y - 1.0f, x + 11.5f, y - 1.0f, 1.8f, ink);
        break;
    case EyeStyle::Cute:
        c.ellipse(x + side * 6.0f, y + 14.0f, 7.0f, 4.5f, Paint::hex(0xff6f91, 0.55f), 4.0f);
        c.disc(x, y, 14.0f, ink);
        c.disc(x, y - 1.0f, 11.0f, RadialGradient{{x, y + 6}, 12.0f, skin.primary.lighter(0.1f), ink, 1.0f});
        c.disc(x - 3.5f, y - 5.0f, 4.2f, Paint::white());
        c.disc(x + 3.5f, y + 3.5f, 2.0f, Paint::white(0.9f));
        for (int i = 0; i < 3; ++i) {
            const float a = -1.9f + 0.38f * float(i);
            const float bx = x + side * std::cos(a) * 13.0f * -1.0f, by = y + std::sin(a) * 13.0f;
            c.capsule(bx, by, bx - side * std::cos(a) * 6.0f, by + std::sin(a) * 6.0f, 1.4f, ink);
        }
        break;
    case EyeStyle::Cat:
        c.disc(x, y, 13.0f, ink);
        c.disc(x, y, 11.0f, RadialGradient{{x, y - 3}, 12.0f, Paint::hex(0xf4ff7a), Paint::hex(0x8fd12a), 1.2f});
        c.ellipse(x, y - 1.0f, 2.6f, 9.0f, ink);
        c.disc(x - 4.0f, y - 5.0f, 2.0f, Paint::white(0.95f));
        break;
    case EyeStyle::Visor:
        break;  // drawn once for both eyes
    }
}

void SnakeArt::paintEyes(Raster& c, const Skin& skin) {
    const float y = -22.0f;
    if (skin.eyes == EyeStyle::Visor) {
        c.capsule(-27, y, 27, y, 11.5f, ink);
        c.capsule(-25, y, 25, y, 9.5f, LinearGradient{{0, y - 10}, {0, y + 10}, Paint::hex(0x31345a), Paint::hex(0x0b0d1c)});
        for (float side : {-1.0f, 1.0f}) {
            c.ellipse(side * 13.0f, y, 9.0f, 4.0f, skin.secondary.withAlpha(0.9f), 6.0f, Blend::Add);
            c.ellipse(side * 13.0f, y, 6.0f, 2.6f, Paint::white());
        }
        c.capsule(-18, y - 6, 6, y - 6, 1.5f, Paint::white(0.35f));
        return;
    }
    for (float side : {-1.0f, 1.0f}) paintEye(c, skin, side * 19.0f, y, side);
}

void SnakeArt::paintDecorUnder(Raster& c, const Skin& skin) {
    switch (skin.decor) {
    case HeadDecor::Tongue: {
        const Paint tongue = Paint::hex(0xff3d6b);
        auto fork = [](float x, float y) {
            float d = Sdf::segment(x, y, 0, -44, 0, -55) - 3.0f;
            d = std::min(d, Sdf::segment(x, y, 0, -54, -5, -60) - 2.2f);
            return std::min(d, Sdf::segment(x, y, 0, -54, 5, -60) - 2.2f);
        };
        c.fill(fork, tongue, Rect{-10, -63, 10, -40}, 1.0f, Blend::Behind);
        c.fill([&](float x, float y) { return fork(x, y) - 1.6f; }, ink, Rect{-10, -63, 10, -40}, 1.0f, Blend::Behind);
        break;
    }
    case HeadDecor::Horns:
        for (float side : {-1.0f, 1.0f}) {
            const std::array<Vec2, 3> horn{{{side * 22.0f, -30.0f}, {side * 38.0f, -18.0f}, {side * 46.0f, -54.0f}}};
            c.polygon(horn, LinearGradient{{side * 46, -54}, {side * 30, -24}, Paint::hex(0xfff6e0), Paint::hex(0xc49a5a)},
                      2.5f, 1.0f, Blend::Behind);
            c.polygon(horn, ink, 4.5f, 1.0f, Blend::Behind);
        }
        break;
    case HeadDecor::Whiskers:
        for (float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < 3; ++i) {
                const float dy = -6.0f + 6.0f * float(i);
                c.capsule(side * 24.0f, -34.0f + dy * 0.4f, side * 58.0f, -42.0f + dy, 1.3f, ink.withAlpha(0.85f));
            }
        }
        break;
    default:
        break;
    }
}

void SnakeArt::paintDecorOver(Raster& c, const Skin& skin, int skinIndex) {
    switch (skin.decor) {
    case HeadDecor::Antennae:
        for (float side : {-1.0f, 1.0f}) {
            c.capsule(side * 8.0f, -34.0f, side * 26.0f, -58.0f, 2.6f, ink);
            c.disc(side * 26.0f, -58.0f, 6.5f, ink);
            c.disc(side * 26.0f, -58.0f, 5.0f, RadialGradient{{side * 24, -60}, 6.0f, skin.secondary.lighter(0.5f), skin.secondary});
        }
        break;
    case HeadDecor::Crown: {
        const std::array<Vec2, 7> crown{{{-16, 30}, {-18, 10}, {-9, 20}, {0, 4}, {9, 20}, {18, 10}, {16, 30}}};
        c.polygon(crown, ink, 3.0f);
        c.polygon(crown, LinearGradient{{0, 4}, {0, 30}, Paint::hex(0xfff27a), Paint::hex(0xf0a000)}, 1.0f);
        c.disc(0, 24, 3.2f, Paint::hex(0xff3d6b));
        c.disc(-9, 25, 2.2f, Paint::hex(0x44d4ff));
        c.disc(9, 25, 2.2f, Paint::hex(0x44d4ff));
        break;
    }
    case HeadDecor::Crest:
        for (int i = 0; i < 3; ++i) {
            const float y = 2.0f + 15.0f * float(i);
            const std::array<Vec2, 3> spike{{{-7, y}, {7, y}, {0, y + 15}}};
            c.polygon(spike, ink, 2.5f);
            c.polygon(spike, LinearGradient{{0, y}, {0, y + 14}, skin.secondary.lighter(0.3f), skin.secondary.darker(0.2f)}, 0.8f);
        }
        break;
    case HeadDecor::Spots: {
        ArtRandom rng(0x590750u + std::uint64_t(skinIndex));
        for (int i = 0; i < 6; ++i) {
            const float x = rng.range(-30, 30), y = rng.range(0, 38), r = rng.range(3.5f, 6.5f);
            c.disc(x, y, r, skin.secondary.withAlpha(0.9f), 1.0f, Blend::Atop);
        }
        break;
    }
    default:
        break;
    }
}

void SnakeArt::paintHead(Raster& c, const Skin& skin, int skinIndex) {
    paintDisc(c, skin, skinIndex, true);
    // Nostrils at the front.
    for (float side : {-1.0f, 1.0f}) c.ellipse(side * 7.0f, -43.0f, 2.2f, 1.6f, ink.withAlpha(0.55f));
    paintEyes(c, skin);
    paintDecorOver(c, skin, skinIndex);
    paintDecorUnder(c, skin);
}

engine::Pixmap SnakeArt::body(int skinIndex) {
    Raster c(spriteSize, spriteSize);
    c.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    paintBody(c, SkinPalette::skin(skinIndex), skinIndex);
    return c.toPixmap();
}

engine::Pixmap SnakeArt::head(int skinIndex) {
    Raster c(spriteSize, spriteSize);
    c.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    paintHead(c, SkinPalette::skin(skinIndex), skinIndex);
    return c.toPixmap();
}
