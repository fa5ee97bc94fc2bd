#include "game/art/Raster.h"

engine::Pixmap Raster::toPixmap() const {
    engine::Pixmap out(width_, height_);
    std::vector<Paint> straight(px_.size());
    std::vector<unsigned char> known(px_.size(), 0);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Px& p = px_[i];
        if (p.a > 0.5f / 255.0f) {
            straight[i] = {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
            known[i] = 1;
        } else {
            straight[i] = {0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
    // Bleed colour into the transparent pixels next to drawn ones; alpha stays 0.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<unsigned char> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = index(x, y);
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t j = index(nx, ny);
                        if (!known[j]) continue;
                        r += straight[j].r, g += straight[j].g, b += straight[j].b;
                        ++n;
                    }
                }
                if (n > 0) {
                    straight[i] = {r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n),
                                   0.0f};
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
    for (std::size_t i = 0; i < px_.size(); ++i) {
        Paint c = straight[i];
        c.a = px_[i].a;
        out.pixels[i] = c.toPixel();
    }
    return out;
}
