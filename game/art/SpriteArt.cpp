#include "game/art/SpriteArt.h"

#include "game/art/SnakeArt.h"

#include <string>

std::map<std::string, engine::Pixmap> SpriteArt::makeAll() {
    std::map<std::string, engine::Pixmap> out;
    for (int i = 0; i < SkinPalette::count; ++i) {
        out["head" + std::to_string(i)] = SnakeArt::head(i);
        out["body" + std::to_string(i)] = SnakeArt::body(i);
    }
    return out;
}

std::vector<std::string> SpriteArt::names() {
    std::vector<std::string> out;
    for (int i = 0; i < SkinPalette::count; ++i) out.push_back("head" + std::to_string(i));
    for (int i = 0; i < SkinPalette::count; ++i) out.push_back("body" + std::to_string(i));
    return out;
}
