/*
 * Collects the painters' pictures into one map keyed by name. makeAll() turns each picture into a
 * job, a name with a callable that paints it, and hands the list to makeInParallel(), so nothing
 * is painted while the list is being built. names() paints nothing: it spells out the same names
 * in an order of its own. The two kind tables serve both methods, but the other names are written
 * twice, so a picture added to one method has to be added to the other.
 */
#include "game/art/SpriteArt.h"

#include "game/art/BoosterArt.h"
#include "game/art/EffectArt.h"
#include "game/art/FoodArt.h"
#include "game/art/GroundArt.h"
#include "game/art/IconArt.h"
#include "game/art/LogoArt.h"
#include "game/art/ParallelMake.h"
#include "game/art/SnakeArt.h"
#include "game/art/UiArt.h"

#include <array>
#include <string>

namespace {

// The size is a literal, so a new booster kind is drawn and listed only once it is added here by
// hand.
constexpr std::array<BoosterArt::Kind, 6> boosters{BoosterArt::Kind::Speed,   BoosterArt::Kind::Slow,
                                                   BoosterArt::Kind::ZoomOut, BoosterArt::Kind::Shield,
                                                   BoosterArt::Kind::Magnet,  BoosterArt::Kind::Coin};
// Sized by IconArt::count: too many entries fail to compile, but too few compile and fill the rest
// with the kind whose value is 0, which repeats a name.
constexpr std::array<IconArt::Kind, IconArt::count> icons{IconArt::Kind::Lock,   IconArt::Kind::Coin,
                                                          IconArt::Kind::Shield, IconArt::Kind::Magnet,
                                                          IconArt::Kind::Clock,  IconArt::Kind::Trophy,
                                                          IconArt::Kind::Gift,   IconArt::Kind::Settings,
                                                          IconArt::Kind::Play,   IconArt::Kind::Profile,
                                                          IconArt::Kind::Medal,  IconArt::Kind::Hourglass};

}  // namespace

std::map<std::string, engine::Pixmap> SpriteArt::makeAll() {
    ArtJobs<engine::Pixmap> jobs;
    const auto add = [&jobs](std::string name, std::function<engine::Pixmap()> make) {
        jobs.emplace_back(std::move(name), std::move(make));
    };
    // i is captured by value because the jobs run after the loop has ended, when a reference to it
    // would dangle.
    for (int i = 0; i < SkinPalette::count; ++i) {
        add("head" + std::to_string(i), [i] { return SnakeArt::head(i); });
        add("body" + std::to_string(i), [i] { return SnakeArt::body(i); });
    }
    add("glow", &EffectArt::glow);
    add("flame", &EffectArt::flame);
    for (int i = 0; i < FoodArt::count; ++i) add("food" + std::to_string(i), [i] { return FoodArt::food(i); });
    for (int i = 0; i < FoodArt::pelletCount; ++i) {
        add("pellet" + std::to_string(i), [i] { return FoodArt::pellet(i); });
    }
    // Booster and icon names become keys of the same map as the rest, so they must differ from the
    // other names added here.
    for (BoosterArt::Kind k : boosters) add(std::string(BoosterArt::name(k)), [k] { return BoosterArt::booster(k); });
    for (int i = 0; i < GroundArt::count; ++i) add("ground" + std::to_string(i), [i] { return GroundArt::ground(i); });
    add("arenaEdge", &EffectArt::arenaEdge);
    add("vignette", &EffectArt::vignette);
    for (IconArt::Kind k : icons) add(std::string(IconArt::name(k)), [k] { return IconArt::icon(k); });
    add("panel", &UiArt::panel);
    add("button", [] { return UiArt::button(false); });
    add("buttonPressed", [] { return UiArt::button(true); });
    add("circle", &UiArt::circle);
    add("ring", &UiArt::ring);
    add("joystickBase", &UiArt::joystickBase);
    add("joystickKnob", &UiArt::joystickKnob);
    add("white", &UiArt::white);
    add("logo", &LogoArt::logo);
    return makeInParallel(jobs);
}

std::vector<std::string> SpriteArt::names() {
    std::vector<std::string> out;
    for (int i = 0; i < SkinPalette::count; ++i) out.push_back("head" + std::to_string(i));
    // Heads come first and bodies after them, while makeAll() adds them in pairs; the set of names
    // is the same.
    for (int i = 0; i < SkinPalette::count; ++i) out.push_back("body" + std::to_string(i));
    out.push_back("glow");
    out.push_back("flame");
    for (int i = 0; i < FoodArt::count; ++i) out.push_back("food" + std::to_string(i));
    for (int i = 0; i < FoodArt::pelletCount; ++i) out.push_back("pellet" + std::to_string(i));
    for (BoosterArt::Kind k : boosters) out.emplace_back(BoosterArt::name(k));
    for (int i = 0; i < GroundArt::count; ++i) out.push_back("ground" + std::to_string(i));
    out.push_back("arenaEdge");
    out.push_back("vignette");
    for (IconArt::Kind k : icons) out.emplace_back(IconArt::name(k));
    for (const char* n :
         {"panel", "button", "buttonPressed", "circle", "ring", "joystickBase", "joystickKnob", "white", "logo"}) {
        out.emplace_back(n);
    }
    return out;
}
