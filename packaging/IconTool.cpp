// coil-arena-icons FOLDER: paints the application's icon at every installed size with the game's own art code and
// writes FOLDER/<size>x<size>/apps/coil-arena.png for each, as the hicolor icon theme lays them out. Run by the
// build; the install copies FOLDER into share/icons/hicolor.
#include "engine/render/PixmapFile.h"
#include "game/art/AppIconArt.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: coil-arena-icons FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const int size : AppIconArt::sizes) {
        const std::filesystem::path apps = folder / fmt::format("{0}x{0}", size) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(apps, ec);
        if (ec) {
            std::cerr << "coil-arena-icons: cannot create " << apps.string() << ": " << ec.message() << "\n";
            return 1;
        }
        // savePng names the file in its own error line.
        if (!engine::savePng(AppIconArt::icon(size), apps / "coil-arena.png")) return 1;
    }
    return 0;
}
