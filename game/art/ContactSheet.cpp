#include "game/art/ContactSheet.h"

#include <algorithm>

engine::Pixmap ContactSheet::compose(const std::map<std::string, engine::Pixmap>& pictures,
                                     const std::vector<std::string>& order, int cell, int columns, float zoom) {
    const int count = static_cast<int>(order.size());
    const int rows = std::max(1, (count + columns - 1) / columns);
    engine::Pixmap sheet(columns * cell, rows * cell, engine::Pixmap::rgba(24, 22, 36, 255));
    for (int n = 0; n < count; ++n) {
        const int cx = (n % columns) * cell, cy = (n / columns) * cell;
        for (int y = 2; y < cell - 2; ++y) {
            for (int x = 2; x < cell - 2; ++x) {
                const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                sheet.set(cx + x, cy + y, dark ? engine::Pixmap::rgba(52, 56, 72, 255) : engine::Pixmap::rgba(70, 76, 96, 255));
            }
        }
        const auto it = pictures.find(order[static_cast<std::size_t>(n)]);
        if (it == pictures.end()) continue;
        const engine::Pixmap& p = it->second;
        const int inner = cell - 8;
        const int w = p.width, h = p.height;
        const float k = std::min(zoom, static_cast<float>(inner) / static_cast<float>(std::max(w, h)));
        const int dw = std::max(1, static_cast<int>(static_cast<float>(w) * k)),
                  dh = std::max(1, static_cast<int>(static_cast<float>(h) * k));
        const int ox = cx + (cell - dw) / 2, oy = cy + (cell - dh) / 2;
        for (int y = 0; y < dh; ++y) {
            for (int x = 0; x < dw; ++x) {
                const int sx = std::min(w - 1, static_cast<int>(static_cast<float>(x) / k)),
                          sy = std::min(h - 1, static_cast<int>(static_cast<float>(y) / k));
                sheet.blend(ox + x, oy + y, p.get(sx, sy));
            }
        }
    }
    return sheet;
}
