/*
 * Builds the holder object with its SkinsManager and hangs one child per skin index below it, each
 * carrying a ColorTemplate that the manager lists.
 */
#include "game/scenes/SkinsSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/arena/ColorTemplate.h"
#include "game/arena/SkinsManager.h"
#include "game/art/SkinPalette.h"

#include <fmt/format.h>

#include <string>

engine::GameObject& SkinsSetup::build(engine::Engine& engine) {
    engine::GameObject& holder = engine.createObject(std::string(SkinsManager::kObjectName));
    auto& skins = holder.addComponent<SkinsManager>();
    for (int i = 0; i < SkinsManager::kSkinCount; ++i) {
        engine::GameObject& entry = engine.createObject(fmt::format("Skin{}", i), &holder.transform());
        auto& skin = entry.addComponent<ColorTemplate>();
        skin.bodySprite = engine.sprites().load(fmt::format("body{}", i));
        for (const ::Paint& c : {SkinPalette::primary(i), SkinPalette::secondary(i)}) {
            skin.colors.push_back({c.r, c.g, c.b, c.a});
        }
        // Appended in loop order, so Skin3, with picture body3, comes right after Skin2; changing
        // the order would shift the list against the skin numbers.
        skins.colorTemplates.push_back(engine::Ref<ColorTemplate>::to(skin));
    }
    return holder;
}
