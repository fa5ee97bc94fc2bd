#include "game/arena/Snake.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/services/Preferences.h"
#include "game/arena/CameraManager.h"
#include "game/arena/ColorTemplate.h"
#include "game/arena/Piece.h"
#include "game/arena/Population.h"
#include "game/arena/SkinsManager.h"
#include "game/arena/SnakeHead.h"
#include "game/match/PhotonGameManager.h"
#include "game/progress/CoinsManager.h"

#include <algorithm>

engine::OwningRef<Snake> Snake::player;

namespace {
// Snakes farther than this from the camera are out of view: they vanish without a fade.
constexpr float kFadeDistance = 250.0f;
constexpr float kFadeTime = 0.5f;
constexpr float kGrowingSeconds = 3.0f;
}  // namespace

void Snake::awake() {
    // The player's template sets isPlayer: every life starts protected for a while, with the icon shown.
    if (isPlayer) {
        coinsCounter = 0;
        isDefending = false;
        normalizeDefense();
    }
}

void Snake::start() {
    if (isPlayer) {
        coinsManage->totalGamesPlayed += 1;
        if (coinsManage->gameOverScore != 0) startingPoints += coinsManage->gameOverScore - 300;
        coinsCounter = coinsManage->gameOverCoins;
    }
    originalSpeedMultiplier = speedMultiplier;
    offsetFoodPos = glm::vec3(0.0f);

    snakePieces.clear();
    snakePieces.push_back(SnakeHead->gameObject().ref());
    isPlayer = SnakeHead->IsPlayer;
    if (isPlayer) player = engine::OwningRef<Snake>::to(this);
}

void Snake::update() {
    elapsedTime += engine().time().deltaTime();
    if (elapsedTime < kGrowingSeconds) {
        ControlSnakeLenght();
        ControlSnakeScale();
    }
    ControlSprint();
}

void Snake::lateUpdate() { body_.follow(*this); }

void Snake::ControlSnakeLenght() {
    // A dying snake's body only closes up and turns into food; it no longer grows or shrinks.
    if (dieing) return;
    if (points < startingPoints) points = startingPoints;
    const int target = points / pieceForPoints;
    if (static_cast<int>(snakePieces.size()) < target) {
        AddNewPart();
    } else if (static_cast<int>(snakePieces.size()) > target) {
        RemovePart();
    }
    ControlSnakeScale();
}

void Snake::ControlSnakeScale() {
    const float target = scaleOffset * (static_cast<float>(points) / static_cast<float>(pointsForScale)) + 1.0f;
    const float t = std::clamp(engine().time().deltaTime(), 0.0f, 1.0f);
    referenceScale += (target - referenceScale) * t;
}

void Snake::ControlSprint() {
    if (!sprintAllowed(points)) {
        speedMultiplier = 1.0f;
        return;
    }
    if (!isPlayer) return;  // a computer-driven snake keeps its template's factor
    if (engine().input().getButton("Jump")) {
        zoomControl = true;
        speedMultiplier = originalSpeedMultiplier;
        show(flameEffect, true);
    } else {
        speedMultiplier = 1.0f;
        zoomControl = false;
        show(flameEffect, false);
    }
}

ColorTemplate* Snake::skinTemplate(int skinIndex) {
    // The scene holds one "Skins_Manager"; it is looked up again only when the one found last is gone.
    if (!skinManagerObject || !skinManagerObject->activeInHierarchy()) {
        engine::GameObject* found = engine().find(SkinsManager::kObjectName);
        skinManagerObject = found ? found->ref() : engine::Ref<engine::GameObject>();
    }
    ColorTemplate* result = nullptr;
    if (skinManagerObject) {
        if (auto* skins = skinManagerObject->getComponent<SkinsManager>()) result = skins->templateFor(skinIndex);
    }
    if (!result && !missingSkinLogged_) {
        missingSkinLogged_ = true;
        engine::log::info(
            "Snake {}: no skin template {} (\"{}\" missing or incomplete); segments keep their "
            "template's picture",
            gameObject().name(), skinIndex, SkinsManager::kObjectName);
    }
    return result;
}

engine::Color Snake::skinColour(int k) {
    const int skinIndex = isPlayer ? SkinsManager::playerSkinIndex(engine().preferences(), false) : SnakeHead->headNo;
    const ColorTemplate* skin = skinTemplate(skinIndex);
    if (!skin || skin->colors.empty()) return engine::Color::white();
    return skin->colors[static_cast<std::size_t>(std::abs(k)) % skin->colors.size()];
}

void Snake::AddNewPart() {
    if (snakePieces.empty() || !snakePieces.back()) return;
    if (!COIL_VERIFY(snakePartPrefab,
                     "a snake needs its segment template: set snakePartPrefab in the snake's "
                     "template (the scene-link walk lists it)")) {
        return;
    }
    // A bad "Skin" value is reported once, by the head's first frame; here it only falls back to skin 0.
    const int skinIndex = isPlayer ? SkinsManager::playerSkinIndex(engine().preferences(), false) : SnakeHead->headNo;
    ColorTemplate* skin = skinTemplate(skinIndex);

    // Copies keep the segment template's own rotation (the identity: the template sets none).
    engine::GameObject& copy = engine().instantiate(snakePartPrefab, snakePieces.back()->transform().position());
    snakePieces.push_back(copy.ref());
    Piece* piece = copy.getComponent<Piece>();
    if (!piece) {
        engine::log::error("Snake {}: the segment template carries no Piece", gameObject().name());
        return;
    }
    piece->InitializePiece(static_cast<int>(snakePieces.size()) - 1, *this);
    if (skin) piece->spriteRenderer->sprite = skin->bodySprite;
}

void Snake::RemovePart() {
    if (snakePieces.size() <= 1) return;  // the head is never removed
    if (snakePieces.back()) engine().destroy(*snakePieces.back());
    body_.release(static_cast<int>(snakePieces.size()) - 1);
    snakePieces.pop_back();
}

void Snake::DeathRoutine() {
    if (dieing) return;
    if (isPlayer && PhotonGameManager::Instance) PhotonGameManager::Instance->notePlayerDeath();
    dieing = true;
    engine::Random& random = engine().random();
    const int sizeClass = random.range(1, 4);
    int replacementPoints = 0;
    switch (sizeClass) {
        case 1: replacementPoints = random.range(250, 1000); break;
        case 2: replacementPoints = random.range(2500, 4000); break;
        default: replacementPoints = random.range(3500, 6000); break;
    }
    // Once the timed-mode clock has run out every new snake would die in its first frame and ask for another:
    // the arena stops refilling instead.
    const bool timeIsUp = PhotonGameManager::Instance && PhotonGameManager::Instance->gameTimeCheck < 0.0f;
    if (timeIsUp) {
        engine::log::info("Snake {} died after the time ran out: no replacement snake", gameObject().name());
    } else if (Population::instance) {
        Population::instance->SpawnSnake(replacementPoints);
    } else {
        engine::log::info("Snake {} died with no population in the scene: no replacement snake", gameObject().name());
    }
    startRoutine(FadeToDeathRoutine());
}

engine::Routine Snake::FadeToDeathRoutine() {
    float fadeLevel = 1.0f;
    engine::GameObject* head = snakePieces.empty() ? nullptr : snakePieces.front().get();
    engine::GameObject* camera = engine().world().findWithTag("MainCamera");
    if (!camera) {
        if (auto* anyCamera = engine().world().findObjectOfType<engine::Camera>()) camera = &anyCamera->gameObject();
    }
    // With no camera nothing can see the fade, as when the snake is far away.
    const bool inView = head && camera &&
                        glm::distance(head->transform().position(), camera->transform().position()) <= kFadeDistance;
    if (inView) {
        while (fadeLevel >= 0.0f) {
            fadeLevel -= engine().time().deltaTime() / kFadeTime;
            const float alpha = std::max(fadeLevel, 0.0f);
            for (const auto& entry : snakePieces) {
                if (!entry) continue;
                if (Piece* piece = entry->getComponent<Piece>()) {
                    piece->spriteRenderer->color.a = alpha;
                    entry->setTag("Untagged");
                }
            }
            SnakeHead->spriteRenderer->color.a = alpha;
            SnakeHead->gameObject().setTag("Untagged");
            co_await engine::endOfFrame();
        }
    }
    // Each deactivated segment drops its food; the head drops none.
    const std::vector<engine::Ref<engine::GameObject>> pieces = snakePieces;
    for (const auto& entry : pieces) {
        if (entry) entry->setActive(false);
    }
    co_await engine::seconds(1.0);
    engine().destroy(gameObject());  // carried out at the end of this frame: the snake stays readable until then
    if (isPlayer) {
        if (PhotonGameManager::Instance) {
            PhotonGameManager::Instance->OnGameOver_Event();
        } else {
            engine::log::info("The player's snake died with no match manager in the scene: no game-over screen");
        }
    }
}

void Snake::ControlGlow(engine::SpriteRenderer& glowEffect) {
    const float target = speedMultiplier != 1.0f ? 1.0f : 0.0f;
    const float maxStep = 2.0f * engine().time().deltaTime();
    float& alpha = glowEffect.color.a;
    alpha = alpha < target ? std::min(alpha + maxStep, target) : std::max(alpha - maxStep, target);
}

void Snake::coinsCountUpdateForMainMenu() { coinsManage->persistantCoins += coinsCounter; }

void Snake::playFoodEatenSound() { foodEatenSound->play(); }

void Snake::normalizeSpeed() { invoke(&Snake::SpeedN, 5.0); }

void Snake::SpeedN() {
    speed = 50.0f;
    glowCheck = false;
}

void Snake::normalizeDefense() {
    if (isPlayer) show(defenderBoosterIcon, true);
    invoke(&Snake::defenseBool, 8.0);
}

void Snake::defenseBool() {
    isDefending = true;
    if (isPlayer) show(defenderBoosterIcon, false);
}

void Snake::normalizeMagnet() {
    if (isPlayer) show(magnetBoosterIcon, true);
    invoke(&Snake::magnetBool, 5.0);
}

void Snake::magnetBool() {
    engine::log::info("magnet off");
    if (isPlayer) show(magnetBoosterIcon, false);
}

void Snake::show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object->activeSelf() != visible) object->setActive(visible);
}

void Snake::expectLinks(engine::LinkList& links) const {
    links.expect("snakePartPrefab", snakePartPrefab);
    links.expect("SnakeHead", SnakeHead);
    links.expect("foodEatenSound", foodEatenSound);
    links.expect("coinsManage", coinsManage);
    // The player's snake alone shows its sprint and its boosters, and the camera follows it alone.
    if (isPlayer) {
        links.expect("flameEffect", flameEffect);
        links.expect("defenderBoosterIcon", defenderBoosterIcon);
        links.expect("magnetBoosterIcon", magnetBoosterIcon);
        links.expect("mainCam", mainCam);
    }
}
