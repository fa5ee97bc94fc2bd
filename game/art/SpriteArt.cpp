#include "game/art/SpriteArt.h"

#include "game/art/BoosterArt.h"
#include "game/art/EffectArt.h"
#include "game/art/FoodArt.h"
#include "game/art/GroundArt.h"
#include "game/art/IconArt.h"
#include "game/art/LogoArt.h"
#include "game/art/SnakeArt.h"
#include "game/art/UiArt.h"

#include <array>
#include <future>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::array<BoosterArt::Kind, 6> boosters{BoosterArt::Kind::Speed,  BoosterArt::Kind::Slow,
                                                   BoosterArt::Kind::ZoomOut, BoosterArt::Kind::Shield,
                                                   BoosterArt::Kind::Magnet, BoosterArt::Kind::Coin};
constexpr std::array<IconArt::Kind, IconArt::count> icons{
    IconArt::Kind::Lock,   IconArt::Kind::Coin, IconArt::Kind::Shield,   IconArt::Kind::Magnet, IconArt::Kind::Clock,
    IconArt::Kind::Trophy, IconArt::Kind::Gift, IconArt::Kind::Settings, IconArt::Kind::Play};

using Named = std::vector<std::pair<std::string, engine::Pixmap>>;

Named snakes() {
    Named out;
    for (int i = 0; i < SkinPalette::count; ++i) {
        out.emplace_back("head" + std::to_string(i), SnakeArt::head(i));
        out.emplace_back("body" + std::to_string(i), SnakeArt::body(i));
    }
    return out;
}

Named grounds() {
    Named out;
    for (int i = 0; i < GroundArt::count; ++i) out.emplace_back("ground" + std::to_string(i), GroundArt::ground(i));
    return out;
}

// Where no thread can be started, the part is made when it is asked for.
std::future<Named> started(Named (*make)()) {
    try {
        return std::async(std::launch::async, make);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, make);
    }
}

}  // namespace

std::map<std::string, engine::Pixmap> SpriteArt::makeAll() {
    // Every picture depends only on its own inputs: the skins and the floors, most of the work, are made on
    // threads of their own while the rest is made here.
    auto snakePictures = started(&snakes);
    auto groundPictures = started(&grounds);
    std::map<std::string, engine::Pixmap> out;
    out["glow"] = EffectArt::glow();
    out["flame"] = EffectArt::flame();
    for (int i = 0; i < FoodArt::count; ++i) out["food" + std::to_string(i)] = FoodArt::food(i);
    for (BoosterArt::Kind k : boosters) out[std::string(BoosterArt::name(k))] = BoosterArt::booster(k);
    out["arenaEdge"] = EffectArt::arenaEdge();
    out["vignette"] = EffectArt::vignette();
    for (IconArt::Kind k : icons) out[std::string(IconArt::name(k))] = IconArt::icon(k);
    out["panel"] = UiArt::panel();
    out["button"] = UiArt::button(false);
    out["buttonPressed"] = UiArt::button(true);
    out["circle"] = UiArt::circle();
    out["ring"] = UiArt::ring();
    out["joystickBase"] = UiArt::joystickBase();
    out["joystickKnob"] = UiArt::joystickKnob();
    out["white"] = UiArt::white();
    out["logo"] = LogoArt::logo();
    for (auto* part : {&snakePictures, &groundPictures}) {
        for (auto& [name, pixels] : part->get()) out[name] = std::move(pixels);
    }
    return out;
}

std::vector<std::string> SpriteArt::names() {
    std::vector<std::string> out;
    for (int i = 0; i < SkinPalette::count; ++i) out.push_back("head" + std::to_string(i));
    for (int i = 0; i < SkinPalette::count; ++i) out.push_back("body" + std::to_string(i));
    out.push_back("glow");
    out.push_back("flame");
    for (int i = 0; i < FoodArt::count; ++i) out.push_back("food" + std::to_string(i));
    for (BoosterArt::Kind k : boosters) out.emplace_back(BoosterArt::name(k));
    for (int i = 0; i < GroundArt::count; ++i) out.push_back("ground" + std::to_string(i));
    out.push_back("arenaEdge");
    out.push_back("vignette");
    for (IconArt::Kind k : icons) out.emplace_back(IconArt::name(k));
    for (const char* n : {"panel", "button", "buttonPressed", "circle", "ring", "joystickBase", "joystickKnob", "white", "logo"}) {
        out.emplace_back(n);
    }
    return out;
}
