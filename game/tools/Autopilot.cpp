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
    float headingDanger = -1.0f;
    const glm::vec3 direction = steer(player, &headingDanger);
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
    // The second look of the frame at the other snakes keeps the list's refresh on its count; while the list is
    // the one steer surveyed, that survey's danger along the head's forward is the one a new survey would give.
    const std::vector<engine::Ref<Snake>>& snakes = others();
    if (headingDanger >= 0.0f && !othersChanged_) {
        danger = headingDanger;
    } else {
        weighBodies(snakes, player, head, forward, danger, nullptr, nullptr);
    }
    lastSprint_ = now < sprintUntil_ && danger < 0.2f;
    input_->setButton("Jump", lastSprint_);
}

glm::vec3 Autopilot::steer(Snake& player) { return steer(player, nullptr); }

glm::vec3 Autopilot::steer(Snake& player, float* headingDanger) {
    if (!player.SnakeHead) return glm::vec3(0.0f);
    const engine::Transform& headTransform = player.SnakeHead->transform();
    const glm::vec3 head = headTransform.position();
    const glm::vec3 heading = headTransform.forward();
    const glm::vec3 forward = unitOrZero(flat(heading));

    float danger = 0.0f, urgency = 0.0f;
    const glm::vec3 away = weighBodies(others(), player, head, forward, danger, headingDanger ? &heading : nullptr,
                                       headingDanger);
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
        // The link's existence test, taken apart so that the item is looked up once.
        const engine::GameObject* object = item.get();
        if (!object || object->isDestroyed() || !object->activeInHierarchy()) continue;
        const glm::vec3 p = object->transform().position();
        const glm::vec3 to = flat(p - head);
        // Farther along an axis is farther in the plane: no length needed for most of the pool.
        if (std::abs(to.x) > foodRange || std::abs(to.z) > foodRange) continue;
        const float distance = glm::length(to);
        if (distance > foodRange || distance < 1e-3f) continue;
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
        SnakeList::inScene(engine(), found_);
        othersChanged_ = found_.size() != others_.size();
        for (std::size_t k = 0; k < found_.size() && !othersChanged_; ++k) othersChanged_ = !(others_[k] == found_[k]);
        others_.clear();
        for (Snake* s : found_) others_.push_back(engine::Ref<Snake>::to(s));
    } else {
        othersChanged_ = false;
    }
    return others_;
}

glm::vec3 Autopilot::weighBodies(const std::vector<engine::Ref<Snake>>& snakes, Snake& player, const glm::vec3& head,
                                 const glm::vec3& forward, float& danger, const glm::vec3* forward2,
                                 float* danger2) const {
    glm::vec3 push(0.0f);
    danger = 0.0f;
    if (danger2) *danger2 = 0.0f;
    for (const engine::Ref<Snake>& ref : snakes) {
        if (!ref) continue;
        Snake* other = ref.get();
        if (other == &player || other->dieing) continue;
        // A body is at most about 4 units per entry long: skip snakes too far away to matter.
        const glm::vec3 otherHead = other->SnakeHead ? other->SnakeHead->transform().position()
                                                     : other->transform().position();
        const float reach = 4.5f * static_cast<float>(other->snakePieces.size()) + dangerRange;
        if (glm::length(flat(otherHead - head)) > reach) continue;
        const float range = dangerRange * std::max(1.0f, other->referenceScale);
        // Where the body's arrays hold a segment's place, the distance is taken from there and most segments,
        // out of range, are passed over without touching their objects: the same places and tests as reading
        // each object, in another order (a segment farther than the range along an axis is farther in the plane).
        const std::vector<engine::Ref<engine::GameObject>>& parts = other->snakePieces;
        const auto weigh = [&](std::size_t k, const glm::vec3* kept) {
            const engine::Ref<engine::GameObject>& part = parts[k];
            glm::vec3 at;
            if (kept) {
                at = *kept;
            } else {
                if (!part || !part->activeInHierarchy()) return;
                // Looked at only: a body's segments are read from their arrays, not brought up to date.
                at = part->transform().lookPosition();
            }
            const glm::vec3 from = flat(head - at);
            const float d = glm::length(from);
            if (d > range || d < 1e-3f) return;
            if (kept && (!part || !part->activeInHierarchy())) return;
            // What lies ahead matters most; a body beside or behind is only a nudge.
            const float ahead = std::max(0.0f, glm::dot(-from / d, forward));
            const float weight = (1.0f - d / range) * (0.35f + 0.65f * ahead);
            push += from / d * weight;
            danger = std::max(danger, weight);
            if (forward2) {
                const float ahead2 = std::max(0.0f, glm::dot(-from / d, *forward2));
                *danger2 = std::max(*danger2, (1.0f - d / range) * (0.35f + 0.65f * ahead2));
            }
        };
        other->body().survey(parts.size(), other->transform(), head.x, head.z, range, weigh);
    }
    danger = std::min(danger * 1.5f, 1.0f);
    if (danger2) *danger2 = std::min(*danger2 * 1.5f, 1.0f);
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
