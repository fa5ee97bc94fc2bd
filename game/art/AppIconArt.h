#pragma once
// The application's icon, as desktops show it in their menus and task bars: the logo's coiled snake on a rounded
// night-blue tile with the arena's rim and a few glowing food bits. Painted at any size; below 48 pixels the
// snake has fewer, larger turns and the rim and the food are left out, so it still reads as a snake.
#include "engine/render/Pixmap.h"

#include <array>

class AppIconArt {
public:
    // The sizes installed for desktops (hicolor theme folders "16x16" to "512x512").
    static constexpr std::array<int, 9> sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

    // A square picture of size × size pixels, transparent around the tile.
    static engine::Pixmap icon(int size);
};
