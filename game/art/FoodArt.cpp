/*
 * Paints the foods and pellets as layers around an origin in the middle of the picture. food() and
 * pellet() set up the raster, hand it to the painter their number selects and convert the result.
 * The food painters start with a dark silhouette, put the body and its highlights on top, and end
 * with halo(); drawPellet() instead begins with its own wide glow and works inward.
 */
#include "game/art/FoodArt.h"

#include "game/art/ArtKit.h"

#include <array>
#include <cmath>

namespace {

// The tinted pictures keep to neutral greys so the tint alone gives their colour.
const Paint lightGrey = Paint::hex(0xb6b6b6);
const Paint midGrey = Paint::hex(0x808080);
// Outline of the tinted foods. It is a grey rather than ArtKit::ink, so the outline takes on the
// tint as well.
const Paint edgeGrey = Paint::hex(0x4c4c4c);

// Painted with Blend::Behind, so it can come last and still lie under the finished food.
void halo(Raster& raster, float radius, Paint colour) { raster.disc(0, 0, radius, colour, 14.0f, Blend::Behind); }

void orb(Raster& raster) {
    raster.disc(0, 0, 20.5f, edgeGrey);
    // The gradient's centre sits up and to the left of the ball's, which puts the light on the
    // same side as the gloss and the small highlight below.
    raster.disc(0, 0, 19.0f, RadialGradient{{-6, -7}, 27.0f, Paint::white(), lightGrey, 1.2f});
    ArtKit::shadeBall(raster, 0, 0, 19.0f, 0.3f);
    ArtKit::gloss(raster, -3, -9, 12.0f, 7.5f, 0.85f);
    raster.disc(-8, -8, 2.6f, Paint::white(), 1.5f);
    halo(raster, 24.5f, Paint::white(0.45f));
}

void gem(Raster& raster) {
    // A brilliant cut seen from above: a hexagonal table and six facets of different brightness.
    std::array<Vec2, 6> outer{}, table{};
    for (int i = 0; i < 6; ++i) {
        // The quarter turn back puts corner 0 at the top, (0, -22), since y grows downward; the
        // others follow clockwise in steps of 60 degrees.
        const float angle = ArtKit::pi / 3.0f * static_cast<float>(i) - ArtKit::pi / 2.0f;
        outer[static_cast<std::size_t>(i)] = {22.0f * std::cos(angle), 22.0f * std::sin(angle)};
        table[static_cast<std::size_t>(i)] = {11.0f * std::cos(angle + 0.0f), 11.0f * std::sin(angle + 0.0f)};
    }
    raster.polygon(outer, edgeGrey, 2.0f);
    // Entry i belongs to the facet between corners i and i + 1, so the list runs clockwise from
    // the upper right: the two facets at the top are among the brightest, and entry 3, at the
    // lower left, is the darkest.
    static constexpr std::array<float, 6> shades{0.98f, 0.86f, 0.64f, 0.52f, 0.70f, 0.92f};
    for (int i = 0; i < 6; ++i) {
        const std::size_t corner = static_cast<std::size_t>(i), nextCorner = static_cast<std::size_t>((i + 1) % 6);
        const std::array<Vec2, 4> facet{outer[corner], outer[nextCorner], table[nextCorner], table[corner]};
        const float shade = shades[corner];
        raster.polygon(facet, Paint{shade, shade, shade, 1.0f}, 0.4f);
    }
    raster.polygon(table, LinearGradient{{-8, -10}, {8, 10}, Paint::white(), Paint::hex(0xd8d8d8)}, 0.3f);
    for (int i = 0; i < 6; ++i) {
        const Vec2 rim = outer[static_cast<std::size_t>(i)], inner = table[static_cast<std::size_t>(i)];
        raster.capsule(rim.x, rim.y, inner.x, inner.y, 0.5f, Paint::white(0.5f));
    }
    raster.fill([](float x, float y) { return ArtKit::star(x, y, 4, 9.0f, 1.6f); }, Paint::white(0.9f),
                Rect{-16, -22, 2, -4}, 1.0f, Blend::Add);
    halo(raster, 24.5f, Paint::white(0.4f));
}

void starCandy(Raster& raster) {
    auto shape = [](float x, float y) { return ArtKit::star(x, y + 1.0f, 5, 23.0f, 11.5f, 3.0f); };
    const Rect box{-27, -27, 27, 27};
    // Subtracting 1.8 from the distance grows the star by that many pixels, and the body painted
    // next leaves this margin showing as the outline.
    raster.fill([&](float x, float y) { return shape(x, y) - 1.8f; }, edgeGrey, box);
    raster.fill(shape, RadialGradient{{-4, -6}, 26.0f, Paint::white(), midGrey.lighter(0.25f), 1.3f}, box);
    // A raised centre: a smaller star a shade lighter.
    raster.fill([](float x, float y) { return ArtKit::star(x, y + 1.0f, 5, 13.0f, 6.5f, 2.0f); },
                LinearGradient{{0, -10}, {0, 10}, Paint::white(0.9f), Paint::white(0.0f)}, box);
    ArtKit::gloss(raster, -4, -11, 12.0f, 7.0f, 0.7f);
    halo(raster, 24.5f, Paint::white(0.4f));
}

void mint(Raster& raster) {
    raster.disc(0, 0, 21.0f, edgeGrey);
    // Six curved white and grey swirl bands; the edge between bands is smoothed over about a pixel.
    raster.disc(0, 0, 19.5f, [](float x, float y) {
        const float distance = Sdf::length(x, y);
        // Six waves per turn. It must be a whole number: atan2 jumps by a full turn on the left
        // side, which shifts the phase by exactly 6 and leaves the sine without a seam. The
        // distance term twists the bands, by 19.5 * 0.045 = 0.88 of a wave at the rim.
        const float phase = (std::atan2(y, x) / (2.0f * ArtKit::pi)) * 6.0f + distance * 0.045f;
        const float wave = std::sin(phase * 2.0f * ArtKit::pi);
        // The bands widen with distance, so the sine is scaled by it to keep their edges equally
        // sharp from the middle to the rim. The floor of 2 stops the centre from fading to a flat
        // grey.
        const float whiteness = std::clamp(wave * std::max(distance, 2.0f) * 0.35f + 0.5f, 0.0f, 1.0f);
        return Paint::mix(Paint::hex(0xa2a2a2), Paint::white(), whiteness);
    });
    raster.ring(0, 0, 19.0f, 2.0f, Paint::white(0.6f));
    ArtKit::shadeBall(raster, 0, 0, 19.5f, 0.35f);
    ArtKit::gloss(raster, -3, -9, 12.0f, 7.0f, 0.75f);
    halo(raster, 24.5f, Paint::white(0.4f));
}

void wrappedSweet(Raster& raster) {
    const Paint wrap = Paint::hex(0xff4f8b), wrapDark = Paint::hex(0xc21d5c);
    // Both tails go first, as the sweet has to cover their inner points, 10 pixels from the
    // centre.
    for (float side : {-1.0f, 1.0f}) {
        const std::array<Vec2, 3> tail{{{side * 10.0f, 0.0f}, {side * 27.0f, -12.0f}, {side * 27.0f, 12.0f}}};
        raster.polygon(tail, ArtKit::ink, 3.2f);
        raster.polygon(tail, LinearGradient{{0, -12}, {0, 12}, wrap.lighter(0.3f), wrapDark}, 1.5f);
        raster.capsule(side * 15.0f, -2.0f, side * 24.0f, -6.0f, 0.9f, Paint::white(0.5f));
        raster.capsule(side * 15.0f, 2.0f, side * 24.0f, 7.0f, 0.9f, wrapDark.darker(0.3f));
    }
    raster.disc(0, 0, 16.5f, ArtKit::ink);
    raster.disc(0, 0, 15.0f, RadialGradient{{-5, -5}, 20.0f, Paint::hex(0xffe066), Paint::hex(0xff9d00), 1.1f});
    // The slanted stripes are longer than the ball: the right one ends at (15, -14), about 20.5
    // pixels out. Blend::Atop colours only what is already painted, so the ends don't stick out.
    for (int i = -1; i <= 1; ++i) {
        raster.capsule(static_cast<float>(i) * 9.0f - 6.0f, 14.0f, static_cast<float>(i) * 9.0f + 6.0f, -14.0f, 2.2f,
                       Paint::hex(0xfff4c2, 0.9f), 1.0f, Blend::Atop);
    }
    ArtKit::shadeBall(raster, 0, 0, 15.0f, 0.35f);
    ArtKit::gloss(raster, -2, -7, 10.0f, 6.0f, 0.8f);
    halo(raster, 24.5f, Paint::hex(0xffc04d, 0.45f));
}

void lollipop(Raster& raster) {
    raster.disc(0, 0, 21.0f, ArtKit::ink);
    raster.disc(0, 0, 19.5f, [](float x, float y) {
        const float distance = Sdf::length(x, y);
        // The hue runs once around the circle and shifts by one more cycle from the middle to the
        // rim. It spans about -0.5 to 1.5, so this relies on Paint::hsv wrapping the hue.
        const float turn = std::atan2(y, x) / (2.0f * ArtKit::pi) + distance / 19.5f;
        return Paint::hsv(turn, 0.7f, 1.0f);
    });
    // A white spiral line winding out from the middle.
    raster.disc(0, 0, 19.5f, [](float x, float y) {
        const float distance = Sdf::length(x, y);
        // The windings lie 7 pixels apart. The minus sign makes the line wind against the rainbow,
        // whose distance term is added.
        const float phase = std::atan2(y, x) / (2.0f * ArtKit::pi) - distance / 7.0f;
        const float turn = phase - std::floor(phase);
        const float gap = std::min(turn, 1.0f - turn) * 7.0f;  // about the distance in pixels to the spiral
        // Solid up to 1.2 pixels from the spiral and gone at 2.2. A turn of 0.9, for example,
        // gives a gap of 0.7 and the full 0.9 alpha.
        return Paint::white(std::clamp(2.2f - gap, 0.0f, 1.0f) * 0.9f);
    });
    ArtKit::shadeBall(raster, 0, 0, 19.5f, 0.3f);
    ArtKit::gloss(raster, -3, -9, 12.0f, 7.0f, 0.7f);
    halo(raster, 24.5f, Paint::hex(0xffffff, 0.35f));
}

void heart(Raster& raster) {
    auto shape = [](float x, float y) {
        // The smaller of two distances joins their shapes: two circles make the lobes, and the
        // triangle below, rounded by 1.5, adds the point.
        const float lobes = std::min(Sdf::circle(x, y, -8.5f, -5.0f, 11.0f), Sdf::circle(x, y, 8.5f, -5.0f, 11.0f));
        static constexpr std::array<Vec2, 3> tip{{{-18.5f, 0.0f}, {18.5f, 0.0f}, {0.0f, 20.0f}}};
        return std::min(lobes, Sdf::polygon(x, y, tip) - 1.5f);
    };
    // Has to hold the outline too: the point reaches 20 + 1.5 + 1.8 = 23.3 downward, just inside
    // 24.
    const Rect box{-24, -20, 24, 24};
    raster.fill([&](float x, float y) { return shape(x, y) - 1.8f; }, ArtKit::ink, box);
    raster.fill(shape, RadialGradient{{-6, -8}, 28.0f, Paint::hex(0xff8fb1), Paint::hex(0xd6134d), 1.0f}, box);
    // Adding 5 shrinks the heart by 5 pixels, which leaves a soft light patch inside it.
    raster.fill([&](float x, float y) { return shape(x, y) + 5.0f; }, Paint::white(0.18f), box, 5.0f, Blend::Atop);
    ArtKit::gloss(raster, -9, -9, 6.0f, 4.0f, 0.9f);
    raster.disc(8, -9, 2.0f, Paint::white(0.7f));
    halo(raster, 24.5f, Paint::hex(0xff5f8f, 0.4f));
}

void drawPellet(Raster& raster, int variant) {
    // A bead of light: a wide soft halo that the tint colours, a bright core, a spark of gloss. The halo spans
    // the whole picture so that neighbouring pellets melt into one glowing field.
    raster.disc(0, 0, 31.0f, Paint::white(0.30f), 22.0f);
    raster.disc(0, 0, 20.0f, Paint::white(0.35f), 12.0f);
    switch (variant) {
        case 0: raster.disc(0, 0, 11.0f, RadialGradient{{-3, -4}, 14.0f, Paint::white(), lightGrey, 1.1f}, 1.5f); break;
        case 1:
            raster.disc(0, 0, 13.0f, lightGrey, 1.5f);
            raster.disc(0, 0, 9.5f, RadialGradient{{-2, -3}, 12.0f, Paint::white(), Paint::hex(0xdedede), 1.0f}, 1.5f);
            break;
        default:
            raster.fill([](float x, float y) { return ArtKit::star(x, y, 4, 15.0f, 5.0f, 1.0f); },
                        RadialGradient{{0, 0}, 15.0f, Paint::white(), lightGrey, 1.0f}, Rect{-16, -16, 16, 16}, 1.2f);
            raster.disc(0, 0, 6.5f, Paint::white(), 1.5f);
            break;
    }
    raster.disc(-3.5f, -4.0f, 3.0f, Paint::white(0.9f), 2.0f);
}

}  // namespace

engine::Pixmap FoodArt::pellet(int variant) {
    Raster raster(spriteSize, spriteSize);
    raster.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    drawPellet(raster, variant);
    return raster.toPixmap();
}

// The cases match FoodArt::count. A new food needs its own case as well as a higher count, because
// every index not listed draws the heart.
engine::Pixmap FoodArt::food(int index) {
    Raster raster(spriteSize, spriteSize);
    raster.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    switch (index) {
        case 0: orb(raster); break;
        case 1: gem(raster); break;
        case 2: starCandy(raster); break;
        case 3: mint(raster); break;
        case 4: wrappedSweet(raster); break;
        case 5: lollipop(raster); break;
        default: heart(raster); break;
    }
    return raster.toPixmap();
}
