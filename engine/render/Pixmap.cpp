/*
 * Integer source-over blending for straight-alpha pixels. blit walks the source row by row and
 * hands each pixel to blend, which does the clipping, so the offset may be negative.
 */
#include "engine/render/Pixmap.h"

namespace engine {

void Pixmap::blend(int x, int y, std::uint32_t pixel) {
    if (!contains(x, y)) return;
    const unsigned sa = alpha(pixel);
    if (sa == 0) return;
    std::uint32_t& d = pixels[index(x, y)];
    if (sa == 255) {
        d = pixel;
        return;
    }
    const unsigned da = alpha(d);
    // out alpha = sa + da (1 - sa), colours weighted by their own alpha; all in 0..255 × 255 fixed point.
    const unsigned outA255 = sa * 255 + da * (255 - sa);
    if (outA255 == 0) {
        d = 0;
        return;
    }
    // Half-covering red (alpha 128) over opaque black: outA255 is 65025 and red becomes (8323200 +
    // 32512) / 65025 = 128. Adding half the divisor rounds to nearest.
    auto mix = [&](int c) {
        const unsigned s = channel(pixel, c);
        const unsigned t = channel(d, c);
        return std::uint8_t((s * sa * 255 + t * da * (255 - sa) + outA255 / 2) / outA255);
    };
    d = rgba(mix(0), mix(1), mix(2), std::uint8_t((outA255 + 127) / 255));
}

void Pixmap::blit(const Pixmap& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx)
            blend(x + sx, y + sy, src.pixels[std::size_t(sy) * std::size_t(src.width) + std::size_t(sx)]);
    }
}

}  // namespace engine
