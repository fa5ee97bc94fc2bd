/*
 * Makes templates whose callbacks dress an empty object as something a snake can eat. Each path
 * goes through buildItem, which adds the picture, the trigger volume, the Food and its ticker; the
 * callback then sets what differs, such as the pulse or a booster's flags. Plain and grouped food
 * draw their looks from the engine's random generator when the callback runs, so copies of one
 * template differ. Boosters draw nothing at random.
 */
#include "game/scenes/FoodTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "game/food/Food.h"
#include "game/food/FoodTicker.h"
#include "game/food/GroupedFood.h"
#include "game/scenes/ArenaLayers.h"

#include <fmt/format.h>

namespace {

// The parts every eatable item shares, on object.
Food& buildItem(engine::GameObject& object, const engine::Sprite* picture, engine::Color tint, float size,
                float radius) {
    object.setTag("Food");
    object.setLayer(ArenaLayers::Food);
    auto& renderer = object.addComponent<engine::SpriteRenderer>(picture, tint);
    renderer.size = size;
    renderer.sortOrder = FoodTemplates::kFoodSortOrder;
    object.addComponent<engine::TriggerVolume>(radius);
    auto& food = object.addComponent<Food>();
    // The callers set the pulse through this Ref once buildItem has returned, so it must be filled
    // in here.
    food.spriteRenderer = engine::Ref<engine::SpriteRenderer>::to(renderer);
    // Right after the Food: its update comes where the item's own would.
    object.addComponent<FoodTicker>();
    return food;
}

// The result is used as an array index, so callers rely on the upper bound being left out: a count
// of 12 has to give 0 to 11. The count must be at least 1.
std::size_t pick(engine::Random& random, std::size_t count) {
    return static_cast<std::size_t>(random.range(0, static_cast<int>(count)));
}

// Picture names can't be derived from the object names below: Defence uses "boosterShield". The
// return after the switch is reached only by a value outside the enum.
const char* boosterPicture(FoodTemplates::Booster kind) {
    switch (kind) {
        case FoodTemplates::Booster::Speed: return "boosterSpeed";
        case FoodTemplates::Booster::Slow: return "boosterSlow";
        case FoodTemplates::Booster::ZoomOut: return "boosterZoomOut";
        case FoodTemplates::Booster::Defence: return "boosterShield";
        case FoodTemplates::Booster::Magnet: return "boosterMagnet";
        case FoodTemplates::Booster::Coin: return "boosterCoin";
    }
    return "boosterCoin";
}

// Names the template. Coin breaks the pattern of the others and has no "Booster" ending.
const char* boosterName(FoodTemplates::Booster kind) {
    switch (kind) {
        case FoodTemplates::Booster::Speed: return "SpeedBooster";
        case FoodTemplates::Booster::Slow: return "SlowBooster";
        case FoodTemplates::Booster::ZoomOut: return "ZoomOutBooster";
        case FoodTemplates::Booster::Defence: return "DefenceBooster";
        case FoodTemplates::Booster::Magnet: return "MagnetBooster";
        case FoodTemplates::Booster::Coin: return "Coin";
    }
    return "Booster";
}

}  // namespace

engine::ObjectTemplate FoodTemplates::food() {
    return engine::ObjectTemplate("Food", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        // The colour, the size and the pulse period are drawn in this order from the engine's
        // shared generator, so adding or moving a draw changes what later draws give.
        engine::Random& random = engine.random();
        // Each copy gets one of the palette's colours, a size and a pace; the pool gives it its picture.
        const auto colour = kFoodColours[pick(random, kFoodColours.size())];
        const float size = kPelletSizes[pick(random, kPelletSizes.size())];
        Food& food = buildItem(root, engine.sprites().load("pellet0"), colour, size, kFoodRadius);
        food.spriteRenderer->pulse = kPelletPulse;
        food.spriteRenderer->pulsePeriod = random.range(kPelletPeriodMin, kPelletPeriodMax);
    });
}

engine::ObjectTemplate FoodTemplates::groupedFood() {
    return engine::ObjectTemplate("GroupedFood", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        auto& group = root.addComponent<GroupedFood>();
        // Stops at the shorter of the group's slots and the offsets, as members are written into
        // existing slots by index.
        for (std::size_t i = 0; i < group.spritesFood.size() && i < std::size(kGroupOffsets); ++i) {
            engine::GameObject& member = engine.createObject(fmt::format("Member{}", i), &root.transform());
            member.transform().setLocalPosition({kGroupOffsets[i][0], 0.0f, kGroupOffsets[i][1]});
            // pick gives 0 to 5, so the picture number runs from 1 to 6.
            const int picture = kGroupPictureFirst + static_cast<int>(pick(engine.random(), kGroupPictures));
            // Picture 3 is below 4 and takes a second draw for its colour; picture 4 gets white,
            // which leaves its own colours alone. A member therefore uses one or two draws.
            const engine::Color tint = picture < kTintedSweetsBelow
                                           ? kFoodColours[pick(engine.random(), kFoodColours.size())]
                                           : engine::Color::white();
            Food& food = buildItem(member, engine.sprites().load(fmt::format("food{}", picture)), tint, kFoodSize,
                                   kFoodRadius);
            food.spriteRenderer->pulse = kSweetPulse;
            // The group keeps a Ref to the member's object, in the same order as the offsets.
            group.spritesFood[i] = member.ref();
        }
    });
}

engine::ObjectTemplate FoodTemplates::booster(Booster kind) {
    // The kind is captured by value, so the callback still has it after booster() has returned.
    return engine::ObjectTemplate(boosterName(kind), [kind](engine::GameObject& root) {
        Food& food = buildItem(root, root.engine().sprites().load(boosterPicture(kind)), engine::Color::white(),
                               kBoosterSize, kBoosterRadius);
        food.spriteRenderer->pulse = kBoosterPulse;
        // Set for a coin as well, so a test of isBooster alone doesn't tell coins from the other
        // kinds.
        food.isBooster = true;
        // A new kind needs a case here, in boosterPicture and in boosterName, and an entry in
        // boosters().
        switch (kind) {
            case Booster::Speed: food.isFastBooster = true; break;
            case Booster::Slow: food.isSlowBooster = true; break;
            case Booster::ZoomOut: food.isZoomOutBooster = true; break;
            case Booster::Defence: food.isDefenseBooster = true; break;
            case Booster::Magnet: food.isMagnetBooster = true; break;
            case Booster::Coin: food.isCoin = true; break;
        }
    });
}

std::vector<engine::ObjectTemplate> FoodTemplates::boosters() {
    return {booster(Booster::Speed),   booster(Booster::Slow),   booster(Booster::ZoomOut),
            booster(Booster::Defence), booster(Booster::Magnet), booster(Booster::Coin)};
}

std::vector<const engine::Sprite*> FoodTemplates::candies(engine::Engine& engine) {
    std::vector<const engine::Sprite*> pictures;
    for (int i = 0; i < kPlainPictures; ++i) pictures.push_back(engine.sprites().load(fmt::format("pellet{}", i)));
    // The rare picture has to stay last, since its place in the list is what sets it apart.
    // Whatever load returns is kept, so the list has four entries even if one is null.
    pictures.push_back(engine.sprites().load(kRarePicture));
    return pictures;
}
