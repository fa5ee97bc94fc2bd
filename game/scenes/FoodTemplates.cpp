#include "game/scenes/FoodTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "game/food/Food.h"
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
    food.spriteRenderer = engine::Ref<engine::SpriteRenderer>::to(renderer);
    return food;
}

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
        // Each copy gets one of the palette's colours; the pool gives it its picture.
        const auto colour = kFoodColours[static_cast<std::size_t>(
            engine.random().range(0, static_cast<int>(kFoodColours.size())))];
        buildItem(root, engine.sprites().load("food0"), colour, kFoodSize, kFoodRadius);
    });
}

engine::ObjectTemplate FoodTemplates::groupedFood() {
    return engine::ObjectTemplate("GroupedFood", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        auto& group = root.addComponent<GroupedFood>();
        for (std::size_t i = 0; i < group.spritesFood.size() && i < std::size(kGroupOffsets); ++i) {
            engine::GameObject& member = engine.createObject(fmt::format("Member{}", i), &root.transform());
            member.transform().setLocalPosition({kGroupOffsets[i][0], 0.0f, kGroupOffsets[i][1]});
            const int picture = kGroupPictureFirst + static_cast<int>(i) % kGroupPictures;
            buildItem(member, engine.sprites().load(fmt::format("food{}", picture)), engine::Color::white(),
                      kFoodSize, kFoodRadius);
            group.spritesFood[i] = member.ref();
        }
    });
}

engine::ObjectTemplate FoodTemplates::booster(Booster kind) {
    return engine::ObjectTemplate(boosterName(kind), [kind](engine::GameObject& root) {
        Food& food = buildItem(root, root.engine().sprites().load(boosterPicture(kind)), engine::Color::white(),
                               kBoosterSize, kBoosterRadius);
        food.isBooster = true;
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
    for (int i = 0; i < kPlainPictures; ++i) pictures.push_back(engine.sprites().load(fmt::format("food{}", i)));
    return pictures;
}
