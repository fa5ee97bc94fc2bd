/*
 * Fills a grid of square cells with pictures looked up by name. compose() sizes the sheet from the
 * number of names, then gives each slot its checkerboard before blending the scaled picture over
 * it, row by row.
 */
#include "game/art/ContactSheet.h"

#include <algorithm>

engine::Pixmap ContactSheet::compose(const std::map<std::string, engine::Pixmap>& pictures,
                                     const std::vector<std::string>& order, int cell, int columns, float zoom) {
    const int count = static_cast<int>(order.size());
    // Rounds up: 11 names in 10 columns give (11 + 9) / 10 = 2 rows. An empty order still gives
    // one row; columns must be above zero.
    const int rows = std::max(1, (count + columns - 1) / columns);
    engine::Pixmap sheet(columns * cell, rows * cell, engine::Pixmap::rgba(24, 22, 36, 255));
    for (int slot = 0; slot < count; ++slot) {
        const int cx = (slot % columns) * cell, cy = (slot / columns) * cell;
        for (int y = 2; y < cell - 2; ++y) {
            for (int x = 2; x < cell - 2; ++x) {
                const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                sheet.set(cx + x, cy + y,
                          dark ? engine::Pixmap::rgba(52, 56, 72, 255) : engine::Pixmap::rgba(70, 76, 96, 255));
            }
        }
        const auto it = pictures.find(order[static_cast<std::size_t>(slot)]);
        // A name without a picture keeps its bare cell, so the ones after it don't move.
        if (it == pictures.end()) continue;
        const engine::Pixmap& picture = it->second;
        const int inner = cell - 8;
        const int width = picture.width, height = picture.height;
        // A 256×64 picture in a 144 cell at zoom 1 gets 136 / 256 = 0.53 and is drawn 136×34.
        const float scale = std::min(zoom, static_cast<float>(inner) / static_cast<float>(std::max(width, height)));
        const int dw = std::max(1, static_cast<int>(static_cast<float>(width) * scale)),
                  dh = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
        const int ox = cx + (cell - dw) / 2, oy = cy + (cell - dh) / 2;
        for (int y = 0; y < dh; ++y) {
            for (int x = 0; x < dw; ++x) {
                const int sx = std::min(width - 1, static_cast<int>(static_cast<float>(x) / scale)),
                          sy = std::min(height - 1, static_cast<int>(static_cast<float>(y) / scale));
                sheet.blend(ox + x, oy + y, picture.get(sx, sy));
            }
        }
    }
    return sheet;
}
