#include "game/scenes/SnakeTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/AI.h"
#include "game/arena/Burst.h"
#include "game/arena/HeadFollower.h"
#include "game/arena/Piece.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/arena/SprintGlow.h"
#include "game/food/MagnetField.h"
#include "game/scenes/ArenaLayers.h"

namespace {

engine::SpriteRenderer& addPicture(engine::GameObject& object, const char* sprite, float size, int layer, int sortOrder,
                                   engine::Color color = engine::Color::white()) {
    auto& renderer = object.addComponent<engine::SpriteRenderer>(object.engine().sprites().load(sprite), color);
    renderer.size = size;
    renderer.sortingLayer = layer;
    renderer.sortOrder = sortOrder;
    return renderer;
}

engine::GameObject& child(engine::GameObject& parent, const char* name, glm::vec3 localPosition) {
    engine::GameObject& made = parent.engine().createObject(name, &parent.transform());
    made.transform().setLocalPosition(localPosition);
    return made;
}

// The player's glow: the sprint booster's light, a warm white; the sprint's own light is a hotter, bluer white
// that reads on every skin.
constexpr engine::Color kGlowTint{1.0f, 0.95f, 0.7f, 0.8f};
constexpr engine::Color kSprintTint{0.75f, 0.95f, 1.0f, 0.75f};

}  // namespace

engine::ObjectTemplate SnakeTemplates::segment(bool player) {
    return engine::ObjectTemplate("Segment", [player](engine::GameObject& root) {
        root.setTag("Snake");
        root.setLayer(ArenaLayers::Body);
        // The skin's picture replaces this one when the snake adds the segment.
        const int layer = player ? kPlayerLayer : kRivalLayer;
        auto& picture = addPicture(root, "body0", kPictureSize, layer, kBodyOrder);
        root.addComponent<engine::TriggerVolume>(kSegmentRadius);
        engine::GameObject& glow = child(root, "Glow", {0.0f, -0.005f, 0.0f});
        addPicture(glow, "glow", kGlowSize, layer, -1, kGlowTint);
        glow.setActive(false);

        auto& piece = root.addComponent<Piece>();
        piece.spriteRenderer = engine::Ref<engine::SpriteRenderer>::to(picture);
        piece.glowPart = glow.ref();
    });
}

engine::ObjectTemplate SnakeTemplates::playerSnake(CoinsManager* coins) {
    return engine::ObjectTemplate("PlayerSnake", [coins](engine::GameObject& root) { buildSnake(root, true, coins); });
}

engine::ObjectTemplate SnakeTemplates::computerSnake(CoinsManager* coins) {
    return engine::ObjectTemplate("ComputerSnake", [coins](engine::GameObject& root) {
        buildSnake(root, false, coins);
        auto& snake = *root.getComponent<Snake>();
        snake.speed = kComputerSpeed;

        // After the head, which stays the root's first child. Untagged, so heads that meet the volume ignore it.
        engine::GameObject& brain = child(root, "Brain", glm::vec3(0.0f));
        brain.setLayer(ArenaLayers::Sensor);
        brain.addComponent<engine::TriggerVolume>(kSensorRadius, glm::vec3(0.0f, 0.0f, kSensorReach));
        brain.addComponent<HeadFollower>().target = snake.SnakeHead->gameObject().ref();
        auto& ai = brain.addComponent<AI>();
        snake.SnakeHead->aimodule = engine::Ref<AI>::to(ai);
        snake.aiModule = engine::Ref<AI>::to(ai);
    });
}

void SnakeTemplates::buildSnake(engine::GameObject& root, bool player, CoinsManager* coins) {
    // The Snake comes first: its creation hook runs before the head's, and it must see isPlayer.
    auto& snake = root.addComponent<Snake>();
    snake.isPlayer = player;
    snake.referenceScale = kStartThickness;
    snake.snakePartPrefab = segment(player);
    snake.coinsManage = coins;
    if (player) {
        snake.speed = kPlayerSpeed;
        snake.speedMultiplier = kPlayerSprintFactor;
    }
    auto& eatSound = root.addComponent<engine::AudioSource>();
    eatSound.clip = root.engine().audioClips().load("eat");
    snake.foodEatenSound = engine::Ref<engine::AudioSource>::to(eatSound);

    // The head: the first child of the root.
    engine::GameObject& head = child(root, "Head", glm::vec3(0.0f));
    head.setTag("Snake");
    head.setLayer(ArenaLayers::Head);
    const int layer = player ? kPlayerLayer : kRivalLayer;
    auto& headPicture = addPicture(head, "head0", kPictureSize, layer, kHeadOrder);
    head.addComponent<engine::TriggerVolume>(kHeadRadius);
    auto& deathSound = head.addComponent<engine::AudioSource>();

    engine::GameObject& glow = child(head, "Glow", {0.0f, -0.005f, 0.0f});
    auto& glowPicture = addPicture(glow, "glow", kGlowSize, layer, -1, {kGlowTint.r, kGlowTint.g, kGlowTint.b, 0.0f});

    // The eating volume: a separate object, so heads meet heads through the head's own volume only.
    engine::GameObject& mouth = child(head, "Mouth", {0.0f, 0.0f, kEaterReach});
    mouth.setTag("snakeHead");
    mouth.setLayer(ArenaLayers::Eater);
    mouth.addComponent<engine::TriggerVolume>(kEaterRadius);
    // The pop of a meal, at the mouth: a ring in the meal's colour.
    auto& pop = mouth.addComponent<Burst>();
    pop.picture = engine::Ref<engine::SpriteRenderer>::to(addPicture(mouth, "ring", kPopStartSize, kEffectLayer, 0));
    pop.startSize = kPopStartSize;
    pop.endSize = kPopEndSize;
    pop.startAlpha = kPopAlpha;
    pop.seconds = kPopSeconds;

    // The flash of a death, over the head, in the skin's colour.
    engine::GameObject& flash = child(head, "DeathFlash", {0.0f, 0.02f, 0.0f});
    auto& burst = flash.addComponent<Burst>();
    burst.picture = engine::Ref<engine::SpriteRenderer>::to(
        addPicture(flash, "glow", kFlashStartSize, kEffectLayer, 1));
    burst.startSize = kFlashStartSize;
    burst.endSize = kFlashEndSize;
    burst.startAlpha = kFlashAlpha;
    burst.seconds = kFlashSeconds;
    auto& rivalDeath = flash.addComponent<engine::AudioSource>();
    rivalDeath.clip = root.engine().audioClips().load("death");
    rivalDeath.volume = kRivalDeathVolume;

    auto& headComponent = head.addComponent<SnakeHead>();
    headComponent.IsPlayer = player;
    headComponent.snakeParameters = engine::Ref<Snake>::to(snake);
    headComponent.spriteRenderer = engine::Ref<engine::SpriteRenderer>::to(headPicture);
    headComponent.glow = engine::Ref<engine::SpriteRenderer>::to(glowPicture);
    headComponent.deathSnake = engine::Ref<engine::AudioSource>::to(deathSound);
    headComponent.coinManage = coins;
    snake.SnakeHead = engine::Ref<SnakeHead>::to(headComponent);

    if (!player) return;

    // Shown only while sprinting: the flame trailing behind the head, its top toward it, over the neck; and
    // the light along the whole body, in the skin's colour (the head's first frame gives the skin).
    engine::GameObject& flame = child(head, "Flame", {0.0f, -0.004f, -kPictureSize * 0.55f});
    addPicture(flame, "flame", kFlameSize, layer, kBodyOrder);
    auto& sprint = flame.addComponent<SprintGlow>();
    sprint.snake = engine::Ref<Snake>::to(snake);
    for (int i = 0; i < kSprintLights; ++i) {
        engine::GameObject& light = child(flame, "SprintLight", glm::vec3(0.0f));
        sprint.lights.push_back(engine::Ref<engine::SpriteRenderer>::to(
            addPicture(light, "glow", kSprintLightSize, layer, kBodyOrder, kSprintTint)));
    }
    auto& rush = flame.addComponent<engine::AudioSource>();
    rush.clip = root.engine().audioClips().load("sprint");
    sprint.rush = engine::Ref<engine::AudioSource>::to(rush);
    flame.setActive(false);
    snake.flameEffect = flame.ref();

    engine::GameObject& shield = child(head, "DefenderIcon", {kPictureSize * 0.5f, 0.05f, kPictureSize * 0.5f});
    addPicture(shield, "iconShield", kIconSize, layer, kHeadOrder + 1);
    shield.setActive(false);
    snake.defenderBoosterIcon = shield.ref();

    engine::GameObject& magnet = child(head, "MagnetIcon", {-kPictureSize * 0.5f, 0.05f, kPictureSize * 0.5f});
    addPicture(magnet, "iconMagnet", kIconSize, layer, kHeadOrder + 1);
    // The field hangs below the icon, so it pulls exactly while the icon shows, and sits at the head's centre:
    // pulled food ends one unit below it, inside the eating volume's reach.
    engine::GameObject& field = child(magnet, "MagnetField", -magnet.transform().localPosition());
    field.setLayer(ArenaLayers::Magnet);
    field.addComponent<engine::TriggerVolume>(kMagnetRadius);
    field.addComponent<MagnetField>();
    magnet.setActive(false);
    snake.magnetBoosterIcon = magnet.ref();
}
