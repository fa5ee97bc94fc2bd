/*
 * Turns the premultiplied canvas into packed straight-alpha pixels: alpha is divided out, colour
 * spreads outward from the drawn pixels, and the canvas's own alpha is put back at packing.
 */
#include "game/art/Raster.h"

engine::Pixmap Raster::toPixmap() const {
    engine::Pixmap out(width_, height_);
    std::vector<Paint> straight(px_.size());
    std::vector<unsigned char> known(px_.size(), 0);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Px& pixel = px_[i];
        // Alpha below half a byte step packs to 0 (0.001 * 255 + 0.5 truncates to 0), so such a
        // pixel counts as undrawn, which also avoids dividing by zero.
        if (pixel.a > 0.5f / 255.0f) {
            straight[i] = {pixel.r / pixel.a, pixel.g / pixel.a, pixel.b / pixel.a, pixel.a};
            known[i] = 1;
        } else {
            straight[i] = {0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
    // Bleed colour into the transparent pixels next to drawn ones; alpha stays 0.
    for (int pass = 0; pass < 2; ++pass) {
        // Pixels filled in this pass are marked only in the copy; marking them in known would let
        // colour run along the scan order instead of growing one pixel a pass.
        std::vector<unsigned char> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = index(x, y);
                if (known[i]) continue;
                float red = 0, green = 0, blue = 0;
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t j = index(nx, ny);
                        if (!known[j]) continue;
                        red += straight[j].r, green += straight[j].g, blue += straight[j].b;
                        ++neighbours;
                    }
                }
                // The mean ignores alpha: reds 1.0 and 0.5 give 0.75, however faint either
                // neighbour is.
                if (neighbours > 0) {
                    straight[i] = {red / static_cast<float>(neighbours), green / static_cast<float>(neighbours),
                                   blue / static_cast<float>(neighbours), 0.0f};
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
    for (std::size_t i = 0; i < px_.size(); ++i) {
        Paint colour = straight[i];
        colour.a = px_[i].a;
        out.pixels[i] = colour.toPixel();
    }
    return out;
}
