#include "game/tools/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/food/FoodManager.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/SnakeList.h"
#include "game/progress/CoinsManager.h"
#include "game/scenes/GameOverScreen.h"
#include "game/scenes/GiftCalendarPanel.h"
#include "game/scenes/MainMenuPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 unitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0.0f);
}

constexpr float kEdgeMargin = 90.0f;

}  // namespace

bool Autopilot::parseChoice(const std::string& text, GameOverChoice& out) {
    if (text == "leave") out = GameOverChoice::Leave;
    else if (text == "ad") out = GameOverChoice::RespawnWithAd;
    else if (text == "coins") out = GameOverChoice::RespawnWithCoins;
    else return false;
    return true;
}

void Autopilot::awake() {
    input_ = std::make_unique<engine::ScriptedInput>(engine().time());
    // Its own draws: a run it plays must be replayable without it, so it never moves the game's sequence.
    random_.seed(engine().config().seed ^ 0xA070'9170'7000'0001ull);
    engine().world().dontDestroyOnLoad(gameObject());
}

void Autopilot::onEnable() {
    if (input_) engine().input().addSource(*input_);
}

void Autopilot::onDisable() {
    if (input_) engine().input().removeSource(*input_);
}

void Autopilot::update() {
    if (engine().scenes().activeScene().name == "Home") {
        releaseControls();
        menu();
        return;
    }
    menuSince_ = -1.0;
    PhotonGameManager* manager = PhotonGameManager::Instance ? PhotonGameManager::Instance.get() : nullptr;
    const bool gameOverShown = manager && manager->gameOverCanvas && manager->gameOverCanvas->activeSelf();
    if (gameOverShown || engine().adOverlay().showing()) {
        releaseControls();
        gameOver();
        return;
    }
    gameOverSince_ = -1.0;
    left_ = false;
    if (Snake::player && !Snake::player->dieing) play(*Snake::player);
}

void Autopilot::releaseControls() {
    input_->setAxis("Horizontal", 0.0f);
    input_->setAxis("Vertical", 0.0f);
    input_->setButton("Jump", false);
}

void Autopilot::play(Snake& player) {
    const glm::vec3 direction = steer(player);
    lastDirection_ = direction;
    input_->setAxis("Horizontal", direction.x);
    input_->setAxis("Vertical", direction.z);

    // Sprints of a second or two now and then, when there is something to chase and nothing close.
    const double now = engine().time().timeSinceLevelLoad();
    if (!lastSprint_ && now >= nextSprintAt_) {
        sprintUntil_ = now + random_.range(0.8f, 2.0f);
        nextSprintAt_ = now + random_.range(5.0f, 12.0f);
    }
    if (now < 1.0) nextSprintAt_ = std::min(nextSprintAt_, now + 6.0);
    float danger = 0.0f;
    const glm::vec3 head = player.SnakeHead ? player.SnakeHead->transform().position() : player.transform().position();
    const glm::vec3 forward = player.SnakeHead ? player.SnakeHead->transform().forward() : glm::vec3(0, 0, 1);
    awayFromBodies(player, head, forward, danger);
    lastSprint_ = now < sprintUntil_ && danger < 0.2f;
    input_->setButton("Jump", lastSprint_);
}

glm::vec3 Autopilot::steer(Snake& player) {
    if (!player.SnakeHead) return glm::vec3(0.0f);
    const engine::Transform& headTransform = player.SnakeHead->transform();
    const glm::vec3 head = headTransform.position();
    const glm::vec3 forward = unitOrZero(flat(headTransform.forward()));

    float danger = 0.0f, urgency = 0.0f;
    const glm::vec3 away = awayFromBodies(player, head, forward, danger);
    const glm::vec3 back = awayFromEdge(head, urgency);
    glm::vec3 food = towardFood(head, forward);
    if (glm::dot(food, food) == 0.0f) {
        // Nothing to eat in sight: drift on, leaning a little toward the middle where the others meet.
        food = unitOrZero(forward * 3.0f + unitOrZero(-flat(head)) * 0.5f);
    }
    const glm::vec3 wanted = food * (1.0f - 0.85f * std::max(danger, urgency)) + away * (2.5f * danger) +
                             back * (3.0f * urgency);
    const glm::vec3 result = unitOrZero(wanted);
    return glm::dot(result, result) > 0.0f ? result : forward;
}

glm::vec3 Autopilot::towardFood(const glm::vec3& head, const glm::vec3& forward) const {
    if (!FoodManager::instance) return glm::vec3(0.0f);
    const float radius = Population::instance ? Population::instance->spawnCircleLenght : 1000.0f;
    glm::vec3 best(0.0f);
    float bestCost = 1e30f;
    for (const engine::Ref<engine::GameObject>& item : FoodManager::instance->foodPool) {
        if (!item || !item->activeInHierarchy()) continue;
        const glm::vec3 to = flat(item->transform().position() - head);
        const float distance = glm::length(to);
        if (distance > foodRange || distance < 1e-3f) continue;
        const glm::vec3 p = item->transform().position();
        if (std::hypot(p.x, p.z) > radius - 20.0f) continue;  // not worth the edge
        // Food behind costs a turn: count it as farther.
        const float ahead = glm::dot(to / distance, forward);
        const float cost = distance * (1.6f - 0.6f * ahead);
        if (cost < bestCost) {
            bestCost = cost;
            best = to / distance;
        }
    }
    return best;
}

const std::vector<engine::Ref<Snake>>& Autopilot::others() {
    if (framesToRefresh_-- <= 0) {
        framesToRefresh_ = 4;
        others_.clear();
        SnakeList::inScene(engine(), found_);
        for (Snake* s : found_) others_.push_back(engine::Ref<Snake>::to(s));
    }
    return others_;
}

glm::vec3 Autopilot::awayFromBodies(Snake& player, const glm::vec3& head, const glm::vec3& forward, float& danger) {
    glm::vec3 push(0.0f);
    danger = 0.0f;
    for (const engine::Ref<Snake>& ref : others()) {
        if (!ref) continue;
        Snake* other = ref.get();
        if (other == &player || other->dieing) continue;
        // A body is at most about 4 units per entry long: skip snakes too far away to matter.
        const glm::vec3 otherHead = other->SnakeHead ? other->SnakeHead->transform().position()
                                                     : other->transform().position();
        const float reach = 4.5f * static_cast<float>(other->snakePieces.size()) + dangerRange;
        if (glm::length(flat(otherHead - head)) > reach) continue;
        const float range = dangerRange * std::max(1.0f, other->referenceScale);
        // Where the body's arrays hold a segment's place, the distance is taken from there first: most segments
        // are out of range and are passed over without touching their objects (the same place and the same
        // tests as reading the object, in another order).
        const engine::Transform& root = other->transform();
        const bool plainRoot = !root.parent() && root.localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                               root.localScale() == glm::vec3(1.0f);
        const glm::vec3 rootOffset = plainRoot ? root.localPosition() : glm::vec3(0.0f);
        const SnakeBody& body = other->body();
        const std::vector<engine::Ref<engine::GameObject>>& parts = other->snakePieces;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const engine::Ref<engine::GameObject>& part = parts[k];
            glm::vec3 at;
            const bool kept = plainRoot && body.keptPosition(k, rootOffset, at);
            if (!kept) {
                if (!part || !part->activeInHierarchy()) continue;
                // Looked at only: a body's segments are read from their arrays, not brought up to date.
                at = part->transform().lookPosition();
            }
            const glm::vec3 from = flat(head - at);
            const float d = glm::length(from);
            if (d > range || d < 1e-3f) continue;
            if (kept && (!part || !part->activeInHierarchy())) continue;
            // What lies ahead matters most; a body beside or behind is only a nudge.
            const float ahead = std::max(0.0f, glm::dot(-from / d, forward));
            const float weight = (1.0f - d / range) * (0.35f + 0.65f * ahead);
            push += from / d * weight;
            danger = std::max(danger, weight);
        }
    }
    danger = std::min(danger * 1.5f, 1.0f);
    return unitOrZero(push);
}

glm::vec3 Autopilot::awayFromEdge(const glm::vec3& head, float& urgency) const {
    const float radius = Population::instance ? Population::instance->spawnCircleLenght : 1000.0f;
    const float distance = std::hypot(head.x, head.z);
    urgency = std::clamp((distance - (radius - kEdgeMargin)) / kEdgeMargin, 0.0f, 1.0f);
    return unitOrZero(-flat(head));
}

bool Autopilot::press(const char* buttonName) {
    engine::GameObject* object = engine().find(buttonName);
    return object && engine().ui().requestPress(*object);
}

bool Autopilot::closeAdvertisement() {
    engine::AdvertisementOverlay& overlay = engine().adOverlay();
    if (!overlay.showing()) return false;
    // An interstitial is closed once it may be; a rewarded advertisement is watched to its end.
    const bool done = overlay.closable() && (overlay.kind() != engine::AdKind::Rewarded || overlay.watchedToEnd());
    if (done) {
        // With the overlay's close button, as a player would; without a view (tests), on the overlay itself.
        engine::GameObject* view = engine().ui().overlay();
        engine::Transform* close = view ? view->transform().find("Close") : nullptr;
        if (!close || !engine().ui().requestPress(close->gameObject())) overlay.close();
    }
    nextPressAt_ = engine().time().realtimeSinceStartup() + readingSeconds;
    return true;
}

void Autopilot::menu() {
    if (closeAdvertisement()) return;
    const double now = engine().time().realtimeSinceStartup();
    if (menuSince_ < 0.0) {
        menuSince_ = now;
        nextPressAt_ = now + menuSettleSeconds;
    }
    if (now < nextPressAt_) return;
    nextPressAt_ = now + readingSeconds;
    // A gift's congratulation first, then the calendar, then the next match.
    for (int day = 1; day <= 7; ++day) {
        const std::string collect = "Day" + std::to_string(day) + "Close";
        if (press(collect.c_str())) return;
    }
    if (press(GiftCalendarPanel::kCloseButton)) return;
    // Timed first: its clock brings the run back to the menu within minutes, however well it plays.
    const bool timed = matchesStarted_ % 2 == 0;
    if (press(timed ? MainMenuPanel::kTimedButton : MainMenuPanel::kEndlessButton)) {
        ++matchesStarted_;
        respawnsThisMatch_ = 0;
        nextPressAt_ = now + 3600.0;  // the menu is being replaced
    }
}

void Autopilot::gameOver() {
    const double now = engine().time().realtimeSinceStartup();
    if (closeAdvertisement()) return;
    if (gameOverSince_ < 0.0) {
        gameOverSince_ = now;
        nextPressAt_ = now + readingSeconds;
    }
    PhotonGameManager* manager = PhotonGameManager::Instance ? PhotonGameManager::Instance.get() : nullptr;
    if (!manager || manager->isLoading() || left_ || now < nextPressAt_) return;
    nextPressAt_ = now + 1.0;  // a refused press (no advertisement ready yet) is tried again a second later
    const bool offerOpen = manager->timerGameOverPanel && manager->timerGameOverPanel->activeInHierarchy();
    const bool respawnsLeft = respawnsPerMatch < 0 || respawnsThisMatch_ < respawnsPerMatch;
    if (choice == GameOverChoice::Leave || !offerOpen || !respawnsLeft) {
        left_ = press(GameOverScreen::kLeaveButton);
        return;
    }
    const int balance = manager->coinManage ? manager->coinManage->persistantCoins : 0;
    const bool pressed = choice == GameOverChoice::RespawnWithCoins && balance > PhotonGameManager::kRespawnPrice
                             ? press(GameOverScreen::kRespawnCoinsButton)
                             : press(GameOverScreen::kRespawnAdButton);
    if (pressed) ++respawnsThisMatch_;
}
