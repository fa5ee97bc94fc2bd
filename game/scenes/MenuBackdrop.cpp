#include "game/scenes/MenuBackdrop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/GroundArt.h"
#include "game/scenes/FoodTemplates.h"
#include "game/scenes/GalleryMotion.h"

#include <cstdint>
#include <string>

namespace {

constexpr float kArenaRadius = 16.0f;
// The view is about a sixth of a match's (9 units high against the match camera's 57), and so is the food.
constexpr float kFoodScale = 0.2f;
constexpr int kFoodItems = 110;
constexpr int kSweetEvery = 8;
constexpr std::uint64_t kScatterSeed = 0xF00D'5CA7'7E42ull;

const engine::Sprite* sprite(engine::Engine& engine, const std::string& name) { return engine.sprites().load(name); }

}  // namespace

void MenuBackdrop::build(engine::Engine& engine, int ground) {
    engine::GameObject& cam = engine.createObject("Main Camera");
    cam.transform().setPosition({0, 20, 0});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographicSize = 9.0f;
    camera.background = {0.03f, 0.04f, 0.08f, 1};

    if (ground < 0 || ground >= GroundArt::count) ground = 0;
    engine::GameObject& floor = engine.createObject("Ground");
    floor.transform().setPosition({0, -2, 0});
    // Dimmed, so the menu's panels stand out against it.
    auto& g = floor.addComponent<engine::SpriteRenderer>(sprite(engine, "ground" + std::to_string(ground)),
                                                         engine::Color{0.55f, 0.58f, 0.7f, 1});
    g.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    g.size = 80.0f;
    g.tileSize = 8.0f;

    engine::GameObject& edge = engine.createObject("Arena Edge");
    edge.transform().setPosition({0, -1, 0});
    auto& r = edge.addComponent<engine::SpriteRenderer>(sprite(engine, "arenaEdge"));
    r.drawMode = engine::SpriteRenderer::DrawMode::Ring;
    r.size = 2.0f * kArenaRadius;
    r.ringWidth = 1.6f;
    r.segmentLength = 2.0f;

    // The match's food, at this view's scale: glowing pellets in the match's colours, breathing, and now and then
    // one of the grouped food's sweets (tinted as in a match where its picture is made for a tint).
    // The scatter has a generator of its own: how the menu looks never shifts the seeded game that follows it.
    engine::Random random(kScatterSeed);
    auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random.range(0, static_cast<int>(n))); };
    const auto& colours = FoodTemplates::kFoodColours;
    for (int i = 0; i < kFoodItems; ++i) {
        engine::GameObject& food = engine.createObject("Food");
        food.transform().setPosition({random.range(-17.0f, 17.0f), -0.5f, random.range(-9.5f, 9.5f)});
        const bool sweet = i % kSweetEvery == 0;
        const int picture = FoodTemplates::kGroupPictureFirst + static_cast<int>(pick(FoodTemplates::kGroupPictures));
        const engine::Color tint = !sweet || picture < FoodTemplates::kTintedSweetsBelow ? colours[pick(colours.size())]
                                                                                         : engine::Color::white();
        const std::string name = sweet ? "food" + std::to_string(picture)
                                       : "pellet" + std::to_string(pick(FoodTemplates::kPlainPictures));
        auto& sr = food.addComponent<engine::SpriteRenderer>(sprite(engine, name), tint);
        sr.size = kFoodScale * (sweet ? FoodTemplates::kFoodSize : FoodTemplates::kPelletSizes[pick(3)]);
        sr.pulse = sweet ? FoodTemplates::kSweetPulse : FoodTemplates::kPelletPulse;
        sr.pulsePeriod = random.range(FoodTemplates::kPelletPeriodMin, FoodTemplates::kPelletPeriodMax);
    }

    auto& motion = engine.createObject("Menu Motion").addComponent<GalleryMotion>();
    motion.introToast = false;
    const int skins[] = {2, 6, 9, 13};
    const float radii[] = {3.5f, 6.5f, 9.5f, 12.5f};
    const float speeds[] = {0.5f, -0.34f, 0.25f, -0.19f};
    for (int s = 0; s < 4; ++s)
        motion.addGlider(skins[s], 16 + 7 * s, radii[s], speeds[s], 1.3f * static_cast<float>(s));
}
