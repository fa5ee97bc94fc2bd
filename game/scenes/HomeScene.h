#pragma once
// The menu scene "Home" (build index 1): the living backdrop, the main menu with every screen it opens (skin
// collection, gift calendar, settings, rules, ranking, profile, free coins, rewards), the black cover and the
// loader a match starts behind, the advertisement manager linked to the menu, the store-page opener, and the
// settings object and music keeper that outlive the scene.
namespace engine {
class Engine;
}

struct DataAssets;

class HomeScene {
public:
    static constexpr int kBuildIndex = 1;
    static constexpr const char* kName = "Home";

    static void build(engine::Engine& engine, DataAssets& assets);
};
