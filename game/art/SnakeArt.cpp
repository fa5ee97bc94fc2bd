/*
 * Paints a body segment or a head as layers on a Raster whose local origin is the disc centre.
 * Both go through paintDisc: the skin's pattern fills the shape, then shading, an outline and a
 * halo or drop shadow finish it, with DiscShape standing for either outline. A head then gets
 * nostrils, eyes and decoration on top. The order of layers matters, because Atop layers stay
 * within what is already painted and Behind layers go beneath it. The body and head functions run
 * this on a fresh sprite-sized canvas.
 */
#include "game/art/SnakeArt.h"

#include "game/art/ArtRandom.h"

#include <array>
#include <cmath>

namespace {

constexpr float discRadius = SnakeArt::discRadius;
// The head is an oval slightly narrower and longer than the disc of radius 50: 92 pixels wide and
// 104 long, which leaves 12 pixels of the sprite free in front of it for the tongue.
constexpr float headRx = 46.0f;
constexpr float headRy = 52.0f;
const Paint ink = Paint::hex(0x1b1530);

float headShape(float x, float y) { return Sdf::ellipse(x, y, 0.0f, 0.0f, headRx, headRy); }

// Light comes from the upper left: a rim that darkens and a soft specular spot.
// The shadow colour is the skin's own colour darkened and pulled toward violet: plain black turns yellows olive.
void shadeRound(Raster& raster, float rx, float ry, float strength, Paint base) {
    // For a segment the gradient is centred at (-14, -17) with radius 67.5. The upper-left rim is
    // about 28 pixels from that centre and the lower-right rim about 72, so the shade is clear at
    // one side and at full strength on the other.
    const float radius = std::max(rx, ry);
    const Paint shade = Paint::mix(base.darker(0.7f), Paint::hex(0x2a0f3a), 0.4f);
    // The ellipse is 2 pixels larger than the shape so that its own edge falls outside; Atop keeps
    // the excess off the empty canvas. Both stops share one colour and differ only in alpha, so
    // the hue does not shift along the fade.
    raster.ellipse(0, 0, rx + 2, ry + 2,
                   RadialGradient{{-radius * 0.28f, -radius * 0.34f},
                                  radius * 1.35f,
                                  shade.withAlpha(0.0f),
                                  shade.withAlpha(strength),
                                  1.8f},
                   1.0f, Blend::Atop);
    raster.ellipse(-rx * 0.30f, -ry * 0.36f, rx * 0.36f, ry * 0.22f, Paint::white(0.55f), radius * 0.30f, Blend::Atop);
    raster.disc(-rx * 0.38f, -ry * 0.42f, radius * 0.07f, Paint::white(0.85f), radius * 0.06f, Blend::Atop);
}

// Bands repeat after six, so band 6 is the first hue again. Segments use bands 0 to 4 and heads 0
// to 5, so the last hue shows only on heads.
Paint rainbowHue(int band) {
    static constexpr std::array<std::uint32_t, 6> hues{0xff4f6d, 0xff9f2e, 0xffe23d, 0x4fd36b, 0x4fb8ff, 0x9a5cff};
    return Paint::hex(hues[static_cast<std::size_t>(band) % hues.size()]);
}

void stars(Raster& raster, std::uint64_t seed, int count, float radius, Paint tint) {
    ArtRandom rng(seed);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the stars evenly over the area. Without it they would crowd the
        // centre: a draw of 0.25 lands at half the radius, and the inner half of the radius holds
        // just a quarter of the disc's area.
        const float angle = rng.range(0.0f, 6.2831853f), distance = radius * std::sqrt(rng.uniform());
        const float x = std::cos(angle) * distance, y = std::sin(angle) * distance, size = rng.range(0.8f, 2.2f);
        raster.disc(x, y, size * 2.2f, tint.withAlpha(0.35f), size * 2.5f, Blend::Atop);
        raster.disc(x, y, size, Paint::white(0.95f), 1.0f, Blend::Atop);
        // Sizes run from 0.8 to 2.2, so only the largest stars get cross-shaped rays. A star of
        // size 2 has rays reaching 7 pixels each way.
        if (size > 1.8f) {
            raster.capsule(x - size * 3.5f, y, x + size * 3.5f, y, 0.6f, Paint::white(0.8f), 1.0f, Blend::Atop);
            raster.capsule(x, y - size * 3.5f, x, y + size * 3.5f, 0.6f, Paint::white(0.8f), 1.0f, Blend::Atop);
        }
    }
}

// A body segment's disc or a head's oval, as a distance field, with its half extents.
struct DiscShape {
    // Picks the outline and extents here; the pattern painters also read it where a head needs a
    // different layout from a segment.
    bool isHead;
    float halfWidth() const { return isHead ? headRx : discRadius; }
    float halfHeight() const { return isHead ? headRy : discRadius; }
    Rect box() const { return {-halfWidth(), -halfHeight(), halfWidth(), halfHeight()}; }
    // Being callable, a shape can go straight to Raster::fill or be captured in a lambda that
    // changes the distance. Adding to the result shrinks the shape, subtracting grows it, and max
    // with another distance keeps only the overlap.
    float operator()(float x, float y) const { return isHead ? headShape(x, y) : Sdf::circle(x, y, 0, 0, discRadius); }
};

// The skin's face at full strength, lit from the upper left.
RadialGradient glossOf(const DiscShape& shape, Paint primary) {
    // On a segment the light sits at (-15, -17.5) and the far rim is about 73 pixels away, just
    // inside the radius of 75, so the darkest colour is reached only at the lower right. Heads use
    // the same radius, which keeps the falloff alike on both.
    return {{-shape.halfWidth() * 0.3f, -shape.halfHeight() * 0.35f},
            discRadius * 1.5f,
            primary.lighter(0.35f),
            primary.darker(0.25f)};
}

void paintStriped(Raster& raster, const Skin& skin, const DiscShape& shape) {
    const Rect box = shape.box();
    const RadialGradient glossy = glossOf(shape, skin.primary);
    // The second colour is the base. On a segment it stays visible as a rim from radius 31 (0.62
    // of 50) to 50; on a head the gloss covers it and the colour comes back as arcs.
    raster.fill(shape, skin.secondary, box);
    if (shape.isHead) {
        // The body's bands continue as arcs over the back of the head.
        raster.fill(shape, glossy, box, 1.0f, Blend::Atop);
        // The circles are centred behind the head at (0, 92), so radii 58 and 76 cross the middle
        // line at y = 34 and y = 16, well behind the eyes. Taking abs(distance) - 4.5 makes each a
        // band 9 pixels wide, and max with the shape trims it to the head.
        for (float arc : {58.0f, 76.0f}) {
            raster.fill([=](float x,
                            float y) { return std::max(std::abs(Sdf::circle(x, y, 0, 92, arc)) - 4.5f, shape(x, y)); },
                        skin.secondary, box);
        }
    } else {
        raster.disc(0, 0, discRadius * 0.62f, glossy);
        raster.ring(0, 0, discRadius * 0.62f, 2.0f, ink.withAlpha(0.25f));
    }
}

void paintDotted(Raster& raster, const Skin& skin, const DiscShape& shape) {
    const Paint spot = skin.secondary;
    raster.fill(shape, glossOf(shape, skin.primary), shape.box());
    if (shape.isHead) {
        // Each entry is x, y and radius. All have positive y, which is the back half of the head,
        // so the eyes at y = -22 stay clear of them.
        const std::array<std::array<float, 3>, 4> spots{{{-20, 16, 7}, {21, 22, 6}, {0, 36, 5.5f}, {-6, 8, 4}}};
        for (const auto& dot : spots) raster.disc(dot[0], dot[1], dot[2], spot, 1.0f, Blend::Atop);
    } else {
        // A soft dark disc of radius 18 goes under the 16.5 pixel dot and shows as a thin shadow
        // around it. The highlight below shares the gradient's centre, (-5, -6).
        raster.disc(0, 0, discRadius * 0.36f, ink.withAlpha(0.3f), 3.0f);
        raster.disc(0, 0, discRadius * 0.33f,
                    RadialGradient{{-5, -6}, discRadius * 0.45f, spot.lighter(0.4f), spot.darker(0.2f)});
        raster.disc(-5, -6, 4.0f, Paint::white(0.7f), 3.0f);
    }
}

void paintRainbow(Raster& raster, const DiscShape& shape) {
    if (shape.isHead) {
        raster.fill(shape, rainbowHue(0), shape.box());
        for (int i = 0; i < 5; ++i) {
            // The arcs are centred at (0, 100) and step by 14 pixels, while each band is 14.5
            // wide, so neighbours overlap by half a pixel and the base hue cannot show through a
            // seam. On the middle line they cross at y = 50, 36, 22, 8 and -6; ahead of about y =
            // -13 the base hue remains as the face.
            const float arc = 50.0f + 14.0f * static_cast<float>(i);
            raster.fill(
                [=](float x, float y) {
                    return std::max(std::abs(Sdf::circle(x, y, 0, 100, arc)) - 7.25f, shape(x, y));
                },
                rainbowHue(i + 1), shape.box());
        }
    } else {
        // Largest first, or the outer discs would hide the inner ones. The radii are 50, 40.5, 31,
        // 21.5 and 12, so each hue but the innermost shows as a ring 9.5 pixels wide.
        for (int i = 0; i < 5; ++i) {
            raster.disc(0, 0, discRadius * (1.0f - 0.19f * static_cast<float>(i)), rainbowHue(i));
        }
    }
}

void paintStarry(Raster& raster, const Skin& skin, int skinIndex, const DiscShape& shape) {
    const Paint face = skin.primary, nebula = skin.secondary;
    raster.fill(shape, RadialGradient{{-8, -10}, discRadius * 1.2f, face.lighter(0.25f), face.darker(0.45f)},
                shape.box());
    // The seed depends on the skin and on head or body, so a head does not repeat the cloud
    // pattern of its segments.
    ArtRandom rng(0x5eed0000u + static_cast<std::uint64_t>(skinIndex) * 31u + (shape.isHead ? 7u : 0u));
    for (int i = 0; i < 4; ++i) {
        raster.disc(rng.range(-28, 28), rng.range(-28, 28), rng.range(14, 24), nebula.withAlpha(0.22f), 18.0f,
                    Blend::Atop);
    }
    // The offset of 99 is larger than any valid skin index, so a head's seed never equals some
    // skin's body seed. The spread of 42.5 pixels keeps star centres inside the head's half width
    // of 46; Atop trims rays that reach further.
    stars(raster, 0xa11u + static_cast<std::uint64_t>(skinIndex) + (shape.isHead ? 99u : 0u), shape.isHead ? 10 : 14,
          discRadius * 0.85f, nebula);
}

// The skin's pattern inside the outline.
void paintPattern(Raster& raster, const Skin& skin, int skinIndex, const DiscShape& shape) {
    const Paint primary = skin.primary, secondary = skin.secondary;
    const Rect box = shape.box();
    // Every style needs a case here. One without would leave the canvas empty, and the shading
    // that follows is painted Atop, so it would have nothing to land on.
    switch (skin.style) {
        case BodyStyle::Solid: raster.fill(shape, glossOf(shape, primary), box); break;
        case BodyStyle::Striped: paintStriped(raster, skin, shape); break;
        case BodyStyle::Gradient:
            if (shape.isHead) {
                // Runs from the second colour at the front to the primary near the back, where the
                // head meets segments whose rims are also primary.
                raster.fill(
                    shape, LinearGradient{{0, -shape.halfHeight()}, {0, shape.halfHeight() * 0.8f}, secondary, primary},
                    box);
            } else {
                raster.fill(shape, RadialGradient{{0, 0}, discRadius, secondary, primary, 1.4f}, box);
            }
            break;
        case BodyStyle::Dotted: paintDotted(raster, skin, shape); break;
        case BodyStyle::Glowing:
            raster.fill(shape, RadialGradient{{0, 0}, discRadius * 0.95f, secondary, primary, 1.6f}, box);
            raster.fill([=](float x, float y) { return std::abs(shape(x, y) + 3.0f) - 1.5f; }, primary.lighter(0.5f),
                        box);
            break;
        case BodyStyle::Rainbow: paintRainbow(raster, shape); break;
        case BodyStyle::Starry: paintStarry(raster, skin, skinIndex, shape); break;
    }
}

// Shading, the outline, and the halo of a glowing skin or the drop shadow of any other.
void paintFinish(Raster& raster, const Skin& skin, const DiscShape& shape) {
    const Paint primary = skin.primary;
    const float rx = shape.halfWidth(), ry = shape.halfHeight();
    const bool glowing = skin.style == BodyStyle::Glowing;
    // Glowing and starry skins get weaker shading than the usual 0.6, so the bright core and the
    // sparks are not dulled.
    shadeRound(raster, rx, ry, glowing ? 0.2f : skin.style == BodyStyle::Starry ? 0.3f : 0.6f, primary);
    // The outline: a dark version of the rim colour, lighter for glowing skins so the halo reads as light.
    const Paint rim = glowing ? primary.lighter(0.2f).withAlpha(0.9f) : Paint::mix(primary.darker(0.6f), ink, 0.4f);
    // The band is centred 1.6 pixels inside the edge with a half width of 1.6, so it covers depths
    // 0 to 3.2. It never widens the shape, and the shape's own box is enough for it.
    raster.fill([=](float x, float y) { return std::abs(shape(x, y) + 1.6f) - 1.6f; }, rim, shape.box());

    if (glowing) {
        // For a segment this box reaches 64 pixels from the centre, exactly the edge of the
        // sprite. Two layers build the halo: one on the shape itself and a fainter one grown by 6
        // pixels.
        const Rect halo{-rx - 14, -ry - 14, rx + 14, ry + 14};
        raster.fill(shape, primary.withAlpha(0.75f), halo, 26.0f, Blend::Behind);
        raster.fill([=](float x, float y) { return shape(x, y) - 6.0f; }, primary.withAlpha(0.45f), halo, 16.0f,
                    Blend::Behind);
    } else {
        // A soft drop shadow down and to the right: it separates overlapping segments.
        raster.fill([=](float x, float y) { return shape(x - 3.0f, y - 5.0f); }, Paint::black(0.38f),
                    Rect{-rx, -ry, rx + 10, ry + 12}, 9.0f, Blend::Behind);
    }
}

void paintSleepyEye(Raster& raster, const Skin& skin, float x, float y, const RadialGradient& sclera) {
    raster.disc(x, y, 12.5f, ink);
    raster.disc(x, y, 10.5f, sclera);
    raster.disc(x, y - 1.0f, 6.0f, ink);
    raster.disc(x - 2.0f, y - 3.0f, 1.8f, Paint::white());
    // Heavy lids: the top half of the eye in skin colour with a dark lash line.
    raster.fill([=](float px, float py) { return std::max(Sdf::circle(px, py, x, y, 12.5f), py - (y - 1.0f)); },
                skin.primary.darker(0.12f), Rect{x - 13, y - 13, x + 13, y});
    raster.capsule(x - 11.5f, y - 1.0f, x + 11.5f, y - 1.0f, 1.8f, ink);
}

void paintCuteEye(Raster& raster, const Skin& skin, float x, float y, float side) {
    // The blush overlaps the lower part of the eye, so it is painted first and the eye disc covers
    // the shared area.
    raster.ellipse(x + side * 6.0f, y + 14.0f, 7.0f, 4.5f, Paint::hex(0xff6f91, 0.55f), 4.0f);
    raster.disc(x, y, 14.0f, ink);
    raster.disc(x, y - 1.0f, 11.0f, RadialGradient{{x, y + 6}, 12.0f, skin.primary.lighter(0.1f), ink, 1.0f});
    raster.disc(x - 3.5f, y - 5.0f, 4.2f, Paint::white());
    raster.disc(x + 3.5f, y + 3.5f, 2.0f, Paint::white(0.9f));
    for (int i = 0; i < 3; ++i) {
        // Three lashes fanning out from the outer top edge.
        const float angle = -1.9f + 0.38f * static_cast<float>(i);
        // Roots lie 13 pixels from the eye's centre, inside the ink disc of radius 14, so no gap
        // opens between lash and eye. Tips lie 6 pixels further out along the same direction, and
        // side mirrors the fan.
        const float rootX = x + side * std::cos(angle) * 13.0f * -1.0f, rootY = y + std::sin(angle) * 13.0f;
        raster.capsule(rootX, rootY, rootX - side * std::cos(angle) * 6.0f, rootY + std::sin(angle) * 6.0f, 1.4f, ink);
    }
}

}  // namespace

void SnakeArt::paintDisc(Raster& raster, const Skin& skin, int skinIndex, bool isHead) {
    const DiscShape shape{isHead};
    // The pattern must come first: the finish shades it with Atop and slides the halo or shadow
    // under it with Behind.
    paintPattern(raster, skin, skinIndex, shape);
    paintFinish(raster, skin, shape);
}

void SnakeArt::paintBody(Raster& raster, const Skin& skin, int skinIndex) { paintDisc(raster, skin, skinIndex, false); }

// Paints one eye centred at (x, y); side is -1 for the left and 1 for the right and mirrors the
// styles that are not symmetric. Layers go from the dark outline inward, each smaller than the
// last, so the outline is what the next disc leaves uncovered.
void SnakeArt::paintEye(Raster& raster, const Skin& skin, float x, float y, float side) {
    const Paint white = Paint::hex(0xfdfdff);
    const Paint shadeWhite = Paint::hex(0xc9cbe0);
    const RadialGradient sclera{{x - 3, y - 4}, 16.0f, white, shadeWhite, 1.5f};
    switch (skin.eyes) {
        case EyeStyle::Round:
            raster.disc(x, y, 13.5f, ink);
            raster.disc(x, y, 11.5f, sclera);
            // The pupil sits above the eye's centre, toward the front of the head, so the snake
            // looks where it is going.
            raster.disc(x, y - 3.5f, 6.5f, ink);
            raster.disc(x - 2.2f, y - 6.0f, 2.4f, Paint::white());
            break;
        case EyeStyle::Big:
            raster.disc(x, y + 1, 16.0f, ink);
            raster.disc(x, y + 1, 14.0f, sclera);
            raster.disc(x, y - 3.0f, 9.0f,
                        RadialGradient{{x, y - 6}, 10.0f, skin.secondary.lighter(0.2f), skin.secondary.darker(0.4f)});
            raster.disc(x, y - 3.5f, 5.0f, ink);
            raster.disc(x - 3.0f, y - 7.0f, 3.0f, Paint::white());
            raster.disc(x + 3.0f, y + 0.5f, 1.5f, Paint::white(0.9f));
            break;
        case EyeStyle::Angry:
            raster.disc(x, y, 12.5f, ink);
            raster.disc(x, y, 10.5f, sclera);
            raster.disc(x + side * 1.5f, y - 2.5f, 5.5f, ink);
            // The highlight is left of the pupil's centre in both eyes instead of being mirrored,
            // to agree with light from the upper left.
            raster.disc(x + side * 0.5f - 1.5f, y - 4.5f, 1.8f, Paint::white());
            // The brow slants down toward the middle of the face.
            raster.capsule(x - side * 13.0f, y - 16.0f, x + side * 9.0f, y - 7.5f, 4.2f, ink);
            break;
        case EyeStyle::Sleepy: paintSleepyEye(raster, skin, x, y, sclera); break;
        case EyeStyle::Cute: paintCuteEye(raster, skin, x, y, side); break;
        case EyeStyle::Cat:
            raster.disc(x, y, 13.0f, ink);
            raster.disc(x, y, 11.0f,
                        RadialGradient{{x, y - 3}, 12.0f, Paint::hex(0xf4ff7a), Paint::hex(0x8fd12a), 1.2f});
            raster.ellipse(x, y - 1.0f, 2.6f, 9.0f, ink);
            raster.disc(x - 4.0f, y - 5.0f, 2.0f, Paint::white(0.95f));
            break;
        case EyeStyle::Visor: break;  // drawn once for both eyes
    }
}

void SnakeArt::paintEyes(Raster& raster, const Skin& skin) {
    const float y = -22.0f;
    if (skin.eyes == EyeStyle::Visor) {
        // With its rounded ends the visor reaches 38.5 pixels to each side, inside the head's half
        // width of about 41.7 at this height.
        raster.capsule(-27, y, 27, y, 11.5f, ink);
        raster.capsule(-25, y, 25, y, 9.5f,
                       LinearGradient{{0, y - 10}, {0, y + 10}, Paint::hex(0x31345a), Paint::hex(0x0b0d1c)});
        for (float side : {-1.0f, 1.0f}) {
            // The tinted glow is added onto the dark glass first, then a smaller white core goes
            // over it.
            raster.ellipse(side * 13.0f, y, 9.0f, 4.0f, skin.secondary.withAlpha(0.9f), 6.0f, Blend::Add);
            raster.ellipse(side * 13.0f, y, 6.0f, 2.6f, Paint::white());
        }
        raster.capsule(-18, y - 6, 6, y - 6, 1.5f, Paint::white(0.35f));
        return;
    }
    // At 19 pixels from the middle, even the Big eye with its radius of 16 leaves 6 pixels between
    // the pair.
    for (float side : {-1.0f, 1.0f}) paintEye(raster, skin, side * 19.0f, y, side);
}

void SnakeArt::paintDecorUnder(Raster& raster, const Skin& skin) {
    switch (skin.decor) {
        case HeadDecor::Tongue: {
            const Paint tongue = Paint::hex(0xff3d6b);
            auto fork = [](float x, float y) {
                // A stem and two tines joined by min. The stem starts at y = -44, inside the head
                // whose front is at -52, so no gap appears at the mouth.
                float d = Sdf::segment(x, y, 0, -44, 0, -55) - 3.0f;
                d = std::min(d, Sdf::segment(x, y, 0, -54, -5, -60) - 2.2f);
                return std::min(d, Sdf::segment(x, y, 0, -54, 5, -60) - 2.2f);
            };
            // With Behind, a later layer lies deeper, so the colour is painted before its ink
            // outline, the reverse of the decorations drawn on top.
            raster.fill(fork, tongue, Rect{-10, -63, 10, -40}, 1.0f, Blend::Behind);
            raster.fill([&](float x, float y) { return fork(x, y) - 1.6f; }, ink, Rect{-10, -63, 10, -40}, 1.0f,
                        Blend::Behind);
            break;
        }
        case HeadDecor::Horns:
            for (float side : {-1.0f, 1.0f}) {
                // Both base corners lie inside the head's oval and are hidden by it; only the part
                // toward the tip sticks out.
                const std::array<Vec2, 3> horn{
                    {{side * 22.0f, -30.0f}, {side * 38.0f, -18.0f}, {side * 46.0f, -54.0f}}};
                raster.polygon(
                    horn,
                    LinearGradient{{side * 46, -54}, {side * 30, -24}, Paint::hex(0xfff6e0), Paint::hex(0xc49a5a)},
                    2.5f, 1.0f, Blend::Behind);
                raster.polygon(horn, ink, 4.5f, 1.0f, Blend::Behind);
            }
            break;
        case HeadDecor::Whiskers:
            for (float side : {-1.0f, 1.0f}) {
                for (int i = 0; i < 3; ++i) {
                    const float dy = -6.0f + 6.0f * static_cast<float>(i);
                    // Roots are spaced 2.4 pixels apart and tips 6, so the whiskers fan out. They
                    // use no Behind and therefore lie over the head.
                    raster.capsule(side * 24.0f, -34.0f + dy * 0.4f, side * 58.0f, -42.0f + dy, 1.3f,
                                   ink.withAlpha(0.85f));
                }
            }
            break;
        // The remaining decorations belong to paintDecorOver, and None paints nothing in either.
        default: break;
    }
}

void SnakeArt::paintDecorOver(Raster& raster, const Skin& skin, int skinIndex) {
    switch (skin.decor) {
        case HeadDecor::Antennae:
            for (float side : {-1.0f, 1.0f}) {
                raster.capsule(side * 8.0f, -34.0f, side * 26.0f, -58.0f, 2.6f, ink);
                raster.disc(side * 26.0f, -58.0f, 6.5f, ink);
                raster.disc(side * 26.0f, -58.0f, 5.0f,
                            RadialGradient{{side * 24, -60}, 6.0f, skin.secondary.lighter(0.5f), skin.secondary});
            }
            break;
        case HeadDecor::Crown: {
            // The three points face the front of the head, where y is smaller, and the band lies
            // toward the neck at y = 30.
            const std::array<Vec2, 7> crown{{{-16, 30}, {-18, 10}, {-9, 20}, {0, 4}, {9, 20}, {18, 10}, {16, 30}}};
            raster.polygon(crown, ink, 3.0f);
            raster.polygon(crown, LinearGradient{{0, 4}, {0, 30}, Paint::hex(0xfff27a), Paint::hex(0xf0a000)}, 1.0f);
            raster.disc(0, 24, 3.2f, Paint::hex(0xff3d6b));
            raster.disc(-9, 25, 2.2f, Paint::hex(0x44d4ff));
            raster.disc(9, 25, 2.2f, Paint::hex(0x44d4ff));
            break;
        }
        case HeadDecor::Crest:
            for (int i = 0; i < 3; ++i) {
                // Bases lie at y = 2, 17 and 32, and each spike is 15 long, so its tip touches the
                // next base. The last ends at 47, inside the head's rear edge at 52.
                const float y = 2.0f + 15.0f * static_cast<float>(i);
                const std::array<Vec2, 3> spike{{{-7, y}, {7, y}, {0, y + 15}}};
                raster.polygon(spike, ink, 2.5f);
                raster.polygon(
                    spike,
                    LinearGradient{{0, y}, {0, y + 14}, skin.secondary.lighter(0.3f), skin.secondary.darker(0.2f)},
                    0.8f);
            }
            break;
        case HeadDecor::Spots: {
            ArtRandom rng(0x590750u + static_cast<std::uint64_t>(skinIndex));
            for (int i = 0; i < 6; ++i) {
                // Even the farthest centre, (30, 38), lies inside the oval; Atop trims spots that
                // cross the edge.
                const float x = rng.range(-30, 30), y = rng.range(0, 38), r = rng.range(3.5f, 6.5f);
                raster.disc(x, y, r, skin.secondary.withAlpha(0.9f), 1.0f, Blend::Atop);
            }
            break;
        }
        default: break;
    }
}

void SnakeArt::paintHead(Raster& raster, const Skin& skin, int skinIndex) {
    paintDisc(raster, skin, skinIndex, true);
    // Nostrils at the front.
    for (float side : {-1.0f, 1.0f}) raster.ellipse(side * 7.0f, -43.0f, 2.2f, 1.6f, ink.withAlpha(0.55f));
    paintEyes(raster, skin);
    paintDecorOver(raster, skin, skinIndex);
    // Follows paintDisc so that the tongue and horns slide under the finished head. Painted before
    // it, they could also catch the Atop shading meant for the head.
    paintDecorUnder(raster, skin);
}

engine::Pixmap SnakeArt::body(int skinIndex) {
    Raster raster(spriteSize, spriteSize);
    // Puts the local origin at (64, 64), so the disc covers pixels 14 to 114 of the sprite.
    raster.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    // An index out of range paints Mint, which has no random pattern, so passing the raw index
    // along as a seed changes nothing.
    paintBody(raster, SkinPalette::skin(skinIndex), skinIndex);
    return raster.toPixmap();
}

engine::Pixmap SnakeArt::head(int skinIndex) {
    Raster raster(spriteSize, spriteSize);
    raster.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    paintHead(raster, SkinPalette::skin(skinIndex), skinIndex);
    return raster.toPixmap();
}
