/*
 * Paints an interface icon by stacking filled shapes on one 128×128 canvas and returns the
 * finished pixels. IconArt::icon moves the origin to the canvas's centre and hands the raster to
 * the painter its kind calls for; name gives the matching sprite name. Shapes are signed
 * distances, negative inside: min joins two, max keeps their overlap, and abs(d) - w turns an
 * outline into a band. Painters work from back to front, so the order of calls decides what hides
 * what. The two tintable symbols share whiteSymbol instead of having painters of their own.
 */
#include "game/art/IconArt.h"

#include "game/art/IconShapes.h"

#include <array>
#include <cmath>

namespace {

// Metals shared between painters: a change to goldLight or goldDeep shows in the coin, lock,
// trophy and medal, one to the steels in the lock and magnet.
const Paint gold = Paint::hex(0xffc21a);
const Paint goldLight = Paint::hex(0xfff09a);
const Paint goldDeep = Paint::hex(0xd07a00);
const Paint steelLight = Paint::hex(0xf2f5ff);
const Paint steel = Paint::hex(0x9aa3c0);

// In this space the icon spans about -48..48 (scale 1 on a 128 canvas with 16 pixels to spare around).
void coin(Raster& raster) {
    auto face = [](float x, float y) { return Sdf::circle(x, y, 0, 0, 42.0f); };
    // The coin's edge shows below its face: a thicker, deeper-coloured disc shifted down.
    ArtKit::outlined(
        raster, [](float x, float y) { return Sdf::circle(x, y - 5.0f, 0, 0, 42.0f); }, Rect{-42, -42, 42, 47},
        goldDeep, 3.5f, 5.0f);
    // The edge disc reaches down to 47 and the face to 42, so a crescent up to 5 units high stays
    // visible at the bottom.
    raster.fill(face, LinearGradient{{0, -42}, {0, 42}, goldLight, gold}, Rect{-42, -42, 42, 42});
    raster.ring(0, 0, 33.0f, 3.0f, goldDeep.withAlpha(0.6f));
    // Two stars make the relief: the dark one is centred at y -1.5, the light one at -3, so 1.5
    // units of shade show beneath it.
    raster.fill([](float x, float y) { return ArtKit::star(x, y + 1.5f, 5, 22.0f, 10.0f, 2.0f); },
                goldDeep.withAlpha(0.6f), Rect{-24, -23, 24, 22});
    raster.fill([](float x, float y) { return ArtKit::star(x, y + 3.0f, 5, 22.0f, 10.0f, 2.0f); }, goldLight,
                Rect{-24, -22, 24, 22});
    ArtKit::gloss(raster, -6, -22, 30.0f, 14.0f, 0.55f);
    raster.capsule(22, -30, 30, -20, 2.2f, Paint::white(0.8f));
}

void lock(Raster& raster) {
    auto shackle = [](float x, float y) {
        // A ring 13 units thick around (0, -14); the max with y + 14 keeps only the half above its
        // centre.
        const float arc = std::max(std::abs(Sdf::circle(x, y, 0, -14, 23)) - 6.5f, y + 14.0f);
        // The legs span y -16 to 4: they start 2 units inside the arc, so no seam shows, and end
        // below the body's top at -10, which is painted later and hides their ends.
        const float legs = std::min(Sdf::roundBox(x, y, -23, -6, 6.5f, 10, 2),
                                    Sdf::roundBox(x, y, 23, -6, 6.5f, 10, 2));
        return std::min(arc, legs);
    };
    ArtKit::outlined(raster, shackle, Rect{-30, -44, 30, 6}, LinearGradient{{-30, 0}, {30, 0}, steelLight, steel}, 3.5f,
                     3.0f);
    auto body = [](float x, float y) { return Sdf::roundBox(x, y, 0, 18, 38, 28, 10); };
    ArtKit::outlined(raster, body, Rect{-38, -10, 38, 46}, LinearGradient{{0, -10}, {0, 46}, goldLight, goldDeep}, 3.5f,
                     4.0f);
    raster.roundRect(-32, -4, 32, 2, 3.0f, Paint::white(0.4f));
    raster.disc(0, 14, 8.0f, ArtKit::ink);
    // The slot starts at the disc's centre, so the two inked shapes merge into one keyhole.
    raster.roundRect(-3.5f, 14, 3.5f, 32, 2.5f, ArtKit::ink);
}

void shield(Raster& raster) {
    // Dividing the position by 1.4 enlarges the symbol; multiplying the distance back keeps it in
    // icon units, so the outline does not thicken with it. The tip at 31 plus 2.5 of rounding
    // lands at 33.5 * 1.4 = 46.9, just inside the box's 47.
    auto outer = [](float x, float y) { return IconShapes::shield(x / 1.4f, y / 1.4f) * 1.4f; };
    ArtKit::outlined(raster, outer, Rect{-40, -47, 40, 47},
                     LinearGradient{{0, -44}, {0, 44}, Paint::white(), Paint::hex(0xb8c4e0)}, 3.5f, 4.0f);
    // The same shape at 1.12 ends at about 37.5, which leaves the pale outer shield showing as a
    // rim.
    auto inner = [](float x, float y) { return IconShapes::shield(x / 1.12f, y / 1.12f) * 1.12f; };
    raster.fill(inner, LinearGradient{{0, -36}, {0, 36}, Paint::hex(0x5cc0ff), Paint::hex(0x1f4fd8)},
                Rect{-32, -38, 32, 38});
    // The max with x drops everything right of the middle, so only the left half is lightened,
    // like a facet.
    raster.fill([](float x, float y) { return std::max(IconShapes::shield(x / 1.12f, y / 1.12f) * 1.12f, x); },
                Paint::white(0.16f), Rect{-32, -38, 0, 38});
    raster.fill([](float x, float y) { return ArtKit::star(x, y + 2.0f, 5, 17.0f, 7.5f, 1.5f); }, Paint::white(),
                Rect{-18, -18, 18, 16});
}

void magnet(Raster& raster) {
    // Scaled by 1.35, then moved down 4 units: the bend's lowest point, 28, lands at 28 * 1.35 + 4
    // = 41.8.
    auto big = [](float x, float y) { return IconShapes::magnet(x / 1.35f, (y - 4) / 1.35f) * 1.35f; };
    ArtKit::outlined(raster, big, Rect{-36, -42, 36, 42},
                     LinearGradient{{0, -40}, {0, 40}, Paint::hex(0xff6b7a), Paint::hex(0xc0102f)}, 3.5f, 4.0f);
    // Must use the same scale and shift as the body above, or the steel tips slide off the legs.
    raster.fill([](float x, float y) { return IconShapes::magnetTips(x / 1.35f, (y - 4) / 1.35f) * 1.35f; },
                LinearGradient{{0, -42}, {0, -14}, steelLight, steel}, Rect{-36, -42, 36, -14});
    // The highlight follows the middle of the bend: its centre is 2 * 1.35 + 4 = 6.7 and its
    // radius close to 18 * 1.35. The box starts at y 6 to leave out the ring's upper half, and
    // Atop keeps the paint on pixels already covered.
    raster.fill([](float x, float y) { return std::abs(Sdf::circle(x, y, 0, 6.7f, 24.0f)) - 2.0f; },
                Paint::white(0.35f), Rect{-30, 6, 30, 34}, 1.0f, Blend::Atop);
    // The sparks rise to -58.6, beyond the usual 48 but still inside the canvas, whose edge is at
    // -64.
    for (float side : {-1.0f, 1.0f}) {
        raster.capsule(side * 36, -44, side * 44, -52, 2.6f, Paint::hex(0xffe45c));
        raster.capsule(side * 8, -46, side * 8, -56, 2.6f, Paint::hex(0xffe45c));
    }
}

void clock(Raster& raster) {
    // The bells come first: their centres lie 48.8 from the clock's, less than 40 + 11 = 51, so
    // the case overlaps them and they seem to sit behind it.
    for (float side : {-1.0f, 1.0f}) {
        raster.disc(side * 28.0f, -36.0f, 11.0f, ArtKit::ink);
        raster.disc(side * 28.0f, -36.0f, 8.0f,
                    LinearGradient{{0, -44}, {0, -28}, Paint::hex(0xff8a8a), Paint::hex(0xd8263c)});
    }
    ArtKit::outlined(
        raster, [](float x, float y) { return Sdf::circle(x, y, 0, 4, 40); }, Rect{-40, -36, 40, 44},
        LinearGradient{{0, -36}, {0, 44}, Paint::hex(0x5cc0ff), Paint::hex(0x1f4fd8)}, 3.5f, 4.0f);
    raster.disc(0, 4, 31.0f, ArtKit::ink.withAlpha(0.6f));
    raster.disc(0, 4, 29.5f, RadialGradient{{-6, -4}, 40.0f, Paint::white(), Paint::hex(0xd3dcf0)});
    // Angles run clockwise from twelve: y grows downward, so sin gives x and -cos gives y, and i =
    // 3 lands at (24, 4), the three. Every third mark is longer and thicker.
    for (int i = 0; i < 12; ++i) {
        const float angle = ArtKit::pi / 6.0f * static_cast<float>(i);
        const float len = i % 3 == 0 ? 6.0f : 3.0f;
        raster.capsule(std::sin(angle) * 24.0f, 4 - std::cos(angle) * 24.0f, std::sin(angle) * (24.0f - len),
                       4 - std::cos(angle) * (24.0f - len), i % 3 == 0 ? 1.8f : 1.2f, ArtKit::ink.withAlpha(0.8f));
    }
    raster.capsule(0, 4, 0, -14, 3.0f, ArtKit::ink);
    // The hands show about four: this short one points 13 right and 7 down, some 118 degrees from
    // the top, where four o'clock is 120.
    raster.capsule(0, 4, 13, 11, 3.0f, ArtKit::ink);
    raster.disc(0, 4, 4.5f, Paint::hex(0xd8263c));
    ArtKit::gloss(raster, -4, -18, 24.0f, 10.0f, 0.6f);
}

void trophy(Raster& raster) {
    // Whole rings, 17 units to their outer edge; the cup painted next hides their inner parts and
    // leaves the handles.
    auto handles = [](float x, float y) {
        return std::min(std::abs(Sdf::circle(x, y, -30, -16, 13)) - 4.0f,
                        std::abs(Sdf::circle(x, y, 30, -16, 13)) - 4.0f);
    };
    ArtKit::outlined(raster, handles, Rect{-47, -33, 47, 1}, goldDeep, 3.0f, 3.0f);
    auto cup = [](float x, float y) {
        // A disc cut off flat above y -34, where the rim covers the straight edge.
        const float bowl = std::max(Sdf::circle(x, y, 0, -30, 32.0f), -(y + 34.0f) + 0.0f);
        const float rim = Sdf::roundBox(x, y, 0, -35, 33, 4, 3);
        const float stem = Sdf::roundBox(x, y, 0, 10, 6, 10, 1);
        const float base = Sdf::roundBox(x, y, 0, 30, 26, 9, 4);
        const float foot = Sdf::roundBox(x, y, 0, 20, 16, 4, 2);
        // Neighbouring pieces overlap (bowl down to 2, stem 0 to 20, foot 16 to 24, base from 21),
        // so the union is one silhouette and the ink runs around the whole cup instead of each
        // piece.
        return std::min({bowl, rim, stem, base, foot});
    };
    ArtKit::outlined(raster, cup, Rect{-34, -40, 34, 40}, LinearGradient{{-30, 0}, {30, 0}, goldLight, goldDeep}, 3.5f,
                     4.0f);
    raster.roundRect(-26, 24, 26, 36, 3.0f, Paint::hex(0x8a3b12));
    raster.roundRect(-14, 27, 14, 33, 2.0f, goldLight);
    raster.fill([](float x, float y) { return ArtKit::star(x, y + 14.0f, 5, 12.0f, 5.5f, 1.0f); }, Paint::white(0.85f),
                Rect{-13, -27, 13, -3});
    raster.capsule(-20, -30, -16, -8, 2.5f, Paint::white(0.55f));
}

// Named functions, unlike the other shapes, because gift needs both twice: to paint them and to
// trim the ribbon.
float giftBox(float x, float y) { return Sdf::roundBox(x, y, 0, 18, 36, 27, 5); }
float giftLid(float x, float y) { return Sdf::roundBox(x, y, 0, -12, 43, 10, 5); }

void gift(Raster& raster) {
    const Paint red = Paint::hex(0xff4b5c), redDeep = Paint::hex(0xb8122f);
    const Paint ribbon = Paint::hex(0xffe45c), ribbonDeep = Paint::hex(0xf0a000);
    // The bow, behind the lid.
    for (float side : {-1.0f, 1.0f}) {
        // A band 4.5 units to either side of an ellipse. It reaches down to -15.5, and the lid,
        // whose top is at -22, hides that lower part.
        auto loop = [side](float x, float y) {
            return std::abs(Sdf::ellipse(x, y, side * 15.0f, -30.0f, 16.0f, 10.0f)) - 4.5f;
        };
        ArtKit::outlined(raster, loop, Rect{side * 15 - 21, -45, side * 15 + 21, -15},
                         LinearGradient{{0, -42}, {0, -20}, ribbon, ribbonDeep}, 3.0f, 0.0f);
    }
    ArtKit::outlined(raster, giftBox, Rect{-36, -9, 36, 45}, LinearGradient{{0, -9}, {0, 45}, red, redDeep}, 3.5f,
                     4.0f);
    ArtKit::outlined(raster, giftLid, Rect{-43, -22, 43, -2}, LinearGradient{{0, -22}, {0, -2}, red.lighter(0.2f), red},
                     3.5f, 3.0f);
    // The union of box and lid, narrowed to 8 units either side of the middle, so the ribbon ends
    // exactly at their silhouette.
    raster.fill([](float x, float y) { return std::max(std::abs(x) - 8.0f, std::min(giftBox(x, y), giftLid(x, y))); },
                LinearGradient{{-9, 0}, {9, 0}, ribbon, ribbonDeep}, Rect{-10, -23, 10, 46});
    // The ribbon has just covered the seam under the lid; this draws it again across the ribbon's
    // width.
    raster.capsule(-8, -2, 8, -2, 1.5f, ArtKit::ink.withAlpha(0.5f));
    raster.disc(0, -24, 8.0f, ArtKit::ink);
    raster.disc(0, -24, 5.5f, ribbon);
    raster.roundRect(-38, -19, 38, -16, 1.5f, Paint::white(0.35f));
}

// A person's bust: a round head over rounded shoulders, cut off flat at the bottom.
void profile(Raster& raster) {
    const Paint blue = Paint::hex(0x5cc0ff), blueDeep = Paint::hex(0x1f4fd8);
    // The ellipse's top is at 46 - 36 = 10, and the cut at 42 makes the flat bottom.
    auto shoulders = [](float x, float y) { return std::max(Sdf::ellipse(x, y, 0, 46, 40, 36), y - 42.0f); };
    ArtKit::outlined(raster, shoulders, Rect{-41, 9, 41, 43}, LinearGradient{{0, 10}, {0, 42}, blue, blueDeep}, 3.5f,
                     4.0f);
    ArtKit::outlined(
        raster, [](float x, float y) { return Sdf::circle(x, y, 0, -16, 22); }, Rect{-23, -39, 23, 7},
        RadialGradient{{-7, -24}, 34.0f, Paint::hex(0xffe0c4), Paint::hex(0xf0a878)}, 3.5f, 4.0f);
    // A cap of hair, and a collar where the neck meets the shoulders.
    raster.fill([](float x, float y) { return std::max(Sdf::circle(x, y, 0, -16, 22), y + 22.0f - 0.25f * x); },
                Paint::hex(0x6b3a1e), Rect{-23, -39, 23, -10}, 1.0f, Blend::Atop);
    raster.fill([](float x, float y) { return std::max(Sdf::circle(x, y, 0, 12, 11), -(y - 12.0f)); },
                Paint::white(0.85f), Rect{-12, 11, 12, 24});
    ArtKit::gloss(raster, -8, -26, 10.0f, 6.0f, 0.5f);
}

// A medal on a two-coloured ribbon: the reward for watching, told apart from the gift box of the daily gifts.
void medal(Raster& raster) {
    const Paint red = Paint::hex(0xff4b5c), blue = Paint::hex(0x3d7bff);
    for (float side : {-1.0f, 1.0f}) {
        // The right strap runs from x 12..30 at the top to -6..12 at the bottom and the left one
        // mirrors it, so they cross, blue over red. Mirroring also reverses the order of the
        // corners, so the polygon's distance has to be negative inside for both directions.
        const std::array<Vec2, 4> strap{{{side * 30, -46}, {side * 12, -46}, {side * -6, -4}, {side * 12, -4}}};
        auto shape = [strap](float x, float y) { return Sdf::polygon(x, y, strap) - 1.0f; };
        ArtKit::outlined(raster, shape, Rect{-32, -48, 32, -2}, side < 0 ? red : blue, 3.0f, 0.0f);
    }
    // The disc's top at -13 covers the lower ends of the straps, which stop at -3, so it must
    // follow them.
    ArtKit::outlined(
        raster, [](float x, float y) { return Sdf::circle(x, y, 0, 16, 29); }, Rect{-30, -14, 30, 46},
        LinearGradient{{0, -13}, {0, 45}, goldLight, goldDeep}, 3.5f, 4.0f);
    raster.ring(0, 16, 22.0f, 2.5f, goldDeep.withAlpha(0.6f));
    raster.fill([](float x, float y) { return ArtKit::star(x, y - 17.0f, 5, 15.0f, 7.0f, 1.5f); }, Paint::white(0.9f),
                Rect{-16, 1, 16, 32});
    ArtKit::gloss(raster, -8, 2, 14.0f, 7.0f, 0.5f);
}

// An hourglass with sand running down: how long a life lasted, beside the clock of time played.
void hourglass(Raster& raster) {
    const Paint wood = Paint::hex(0xb06a2c), woodDeep = Paint::hex(0x6e3a12);
    auto glass = [](float x, float y) {
        static constexpr std::array<Vec2, 6> corners{{{-26, -36}, {26, -36}, {5, 0}, {26, 36}, {-26, 36}, {-5, 0}}};
        return Sdf::polygon(x, y, corners) - 3.0f;
    };
    ArtKit::outlined(raster, glass, Rect{-30, -40, 30, 40}, Paint::hex(0xdff3ff).withAlpha(0.9f), 3.5f, 3.0f);
    // Adding 4 to the glass's distance shrinks the shape by 4 units, which keeps the sand off the
    // wall. The upper fill has no lower limit of its own: its box ends at y 2 to keep it out of
    // the lower bulb.
    const Paint sand = Paint::hex(0xffc44a);
    // The sand: a little left above, a heap below, and the thin stream between.
    raster.fill([glass](float x, float y) { return std::max(glass(x, y) + 4.0f, -(y + 14.0f)); }, sand,
                Rect{-24, -16, 24, 2});
    raster.fill([glass](float x, float y) { return std::max(glass(x, y) + 4.0f, Sdf::ellipse(x, y, 0, 38, 24, 20)); },
                sand, Rect{-24, 16, 24, 34});
    // Runs on to 22, past the heap's top at 38 - 20 = 18, so the stream meets the heap without a
    // gap.
    raster.capsule(0, 0, 0, 22, 1.6f, sand);
    // The wooden ends come last, to cover the glass's flat edges at -39 and 39.
    for (float y : {-40.0f, 40.0f}) {
        ArtKit::outlined(
            raster, [y](float px, float py) { return Sdf::roundBox(px, py, 0, y, 36, 6, 3); },
            Rect{-37, y - 7, 37, y + 7}, LinearGradient{{0, y - 6}, {0, y + 6}, wood, woodDeep}, 3.0f, 2.0f);
    }
    raster.capsule(-17, -28, -6, -8, 2.5f, Paint::white(0.6f));
}

// White symbols with a soft shadow, to sit on a tinted button.
template <class Shape>
void whiteSymbol(Raster& raster, const Shape& shape) {
    const Rect box{-48, -48, 48, 48};
    // The shadow is the shape itself 4 units lower, painted first so that the symbol covers all
    // but its margin.
    raster.fill([&](float x, float y) { return shape(x, y - 4.0f); }, Paint::black(0.35f), box, 6.0f);
    raster.fill(shape, LinearGradient{{0, -40}, {0, 40}, Paint::white(), Paint::hex(0xe4e4e4)}, box);
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run. A new Kind needs a
// case here and in icon, and a higher count.
std::string_view IconArt::name(Kind kind) {
    switch (kind) {
        case Kind::Lock: return "iconLock";
        case Kind::Coin: return "iconCoin";
        case Kind::Shield: return "iconShield";
        case Kind::Magnet: return "iconMagnet";
        case Kind::Clock: return "iconClock";
        case Kind::Trophy: return "iconTrophy";
        case Kind::Gift: return "iconGift";
        case Kind::Settings: return "iconSettings";
        case Kind::Play: return "iconPlay";
        case Kind::Profile: return "iconProfile";
        case Kind::Medal: return "iconMedal";
        case Kind::Hourglass: return "iconHourglass";
    }
    return "";
}

engine::Pixmap IconArt::icon(Kind kind) {
    Raster raster(spriteSize, spriteSize);
    // Puts (0, 0) at pixel (64, 64) with scale 1 and no turn, which the painters' coordinates
    // assume.
    raster.setTransform({spriteSize * 0.5f, spriteSize * 0.5f, 1.0f, 0.0f});
    switch (kind) {
        case Kind::Lock: lock(raster); break;
        case Kind::Coin: coin(raster); break;
        case Kind::Shield: shield(raster); break;
        case Kind::Magnet: magnet(raster); break;
        case Kind::Clock: clock(raster); break;
        case Kind::Trophy: trophy(raster); break;
        case Kind::Gift: gift(raster); break;
        case Kind::Profile: profile(raster); break;
        case Kind::Medal: medal(raster); break;
        case Kind::Hourglass: hourglass(raster); break;
        case Kind::Settings:
            // The shape is scaled, not the canvas, so the shadow's offset and softness stay the
            // same for both symbols.
            whiteSymbol(raster, [](float x, float y) { return IconShapes::gear(x / 1.5f, y / 1.5f) * 1.5f; });
            break;
        case Kind::Play:
            whiteSymbol(raster, [](float x, float y) { return IconShapes::play(x / 1.35f, y / 1.35f) * 1.35f; });
            break;
    }
    return raster.toPixmap();
}
