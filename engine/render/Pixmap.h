#pragma once
// A picture in memory: width × height pixels, row 0 at the top, each pixel one std::uint32_t whose four bytes are,
// in memory order, red, green, blue, alpha (8 bits each, straight alpha, not premultiplied). That is
// SDL_PIXELFORMAT_RGBA32 on every machine (SDL_PIXELFORMAT_ABGR8888 on little-endian ones), so the vector's data can
// be handed to SDL as it is. Build and read pixels through rgba()/red()... so the byte order holds on any endianness.
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row by row from the top

    Pixmap() = default;
    Pixmap(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}

    static constexpr std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        if constexpr (std::endian::native == std::endian::little) {
            return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
        } else {
            return std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | std::uint32_t(a);
        }
    }
    static constexpr std::uint8_t channel(std::uint32_t pixel, int index) {  // 0 red, 1 green, 2 blue, 3 alpha
        const int shift = std::endian::native == std::endian::little ? 8 * index : 8 * (3 - index);
        return std::uint8_t(pixel >> shift);
    }
    static constexpr std::uint8_t red(std::uint32_t p) { return channel(p, 0); }
    static constexpr std::uint8_t green(std::uint32_t p) { return channel(p, 1); }
    static constexpr std::uint8_t blue(std::uint32_t p) { return channel(p, 2); }
    static constexpr std::uint8_t alpha(std::uint32_t p) { return channel(p, 3); }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Reads outside the picture give transparent black; writes outside are ignored.
    std::uint32_t get(int x, int y) const { return contains(x, y) ? pixels[index(x, y)] : 0; }
    void set(int x, int y, std::uint32_t pixel) {
        if (contains(x, y)) pixels[index(x, y)] = pixel;
    }
    // Lays a straight-alpha pixel over the one at (x, y) (the usual "source over" rule).
    void blend(int x, int y, std::uint32_t pixel);
    // Copies src with its top-left corner at (x, y), blending it over what is there; parts outside are clipped.
    void blit(const Pixmap& src, int x, int y);

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width) + std::size_t(x); }
};

}  // namespace engine
