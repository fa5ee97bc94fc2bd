#include "game/arena/SnakeHead.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/services/Preferences.h"
#include "game/arena/AI.h"
#include "game/arena/Burst.h"
#include "game/arena/CameraManager.h"
#include "game/arena/HeadingMath.h"
#include "game/arena/Piece.h"
#include "game/arena/Population.h"
#include "game/arena/SkinsManager.h"
#include "game/arena/Snake.h"
#include "game/match/PhotonGameManager.h"
#include "game/progress/CoinsManager.h"
#include "game/settings/GameSettings.h"

#include <fmt/format.h>

void SnakeHead::start() {
    int pictureNumber;
    if (IsPlayer) {
        pictureNumber = SkinsManager::playerSkinIndex(engine().preferences(), true);
    } else {
        pictureNumber = engine().random().range(1, 14);
        headNo = pictureNumber;
    }
    spriteRenderer->sprite = engine().sprites().load(fmt::format("head{}", pictureNumber));
}

void SnakeHead::expectLinks(engine::LinkList& links) const {
    links.expect("snakeParameters", snakeParameters);
    links.expect("spriteRenderer", spriteRenderer);
    links.expect("deathSnake", deathSnake);
    links.expect("coinManage", coinManage);
    // The player steers with the joystick; every other head with its brain.
    if (!IsPlayer) links.expect("aimodule", aimodule);
}

void SnakeHead::update() {
    Snake& snake = *snakeParameters;
    if (snake.dieing) return;
    Move();
    const float distance = glm::length(transform().position());
    if (distance <= arenaRadius()) {
        if (IsPlayer) {
            Rotate();
        } else {
            IaRotate();
        }
    } else if (snake.isPlayer) {
        Die();
    } else {
        RotateTowardsCenter();
    }
    // A head that has just died above is not killed a second time by the clock.
    if (!snake.dieing && timeIsUp()) Die();
}

float SnakeHead::arenaRadius() {
    if (Population::instance) return Population::instance->spawnCircleLenght;
    if (!missingPopulationLogged_) {
        missingPopulationLogged_ = true;
        engine::log::info("SnakeHead {}: no population in the scene; the arena radius is {}", gameObject().name(),
                          kDefaultArenaRadius);
    }
    return kDefaultArenaRadius;
}

bool SnakeHead::timeIsUp() {
    if (PhotonGameManager::Instance) return PhotonGameManager::Instance->gameTimeCheck < 0.0f;
    // Without a match manager there is no timed-mode clock, so time never runs out.
    if (!missingClockLogged_) {
        missingClockLogged_ = true;
        engine::log::info("SnakeHead {}: no match manager in the scene; no timed-mode clock", gameObject().name());
    }
    return false;
}

void SnakeHead::Move() {
    const Snake& snake = *snakeParameters;
    const float step = snake.speed * engine().time().deltaTime() * snake.speedMultiplier;
    transform().setPosition(transform().position() + transform().forward() * step);
}

void SnakeHead::turnToward(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < HeadingMath::kMinSqrLength) return;
    const float factor = snakeParameters->rotatingSpeed * engine().time().deltaTime();
    transform().setRotation(HeadingMath::slerpToward(transform().rotation(), direction, factor));
}

void SnakeHead::Rotate() {
    const engine::Input& input = engine().input();
    turnToward({input.getAxis("Horizontal"), 0.0f, input.getAxis("Vertical")});
}

void SnakeHead::IaRotate() { turnToward(aimodule->direction); }

void SnakeHead::RotateTowardsCenter() {
    // Only reached outside the arena, so the direction to the centre is never zero.
    turnToward(-transform().position());
}

void SnakeHead::onTriggerEnter(engine::TriggerVolume& other) {
    Snake& snake = *snakeParameters;
    if (snake.dieing) return;
    engine::GameObject& obj = other.gameObject();
    if (!obj.compareTag("Snake")) return;

    if (!IsPlayer) {
        // A computer-driven head that touches the player's head or body dies of it; the player scores a kill.
        // Computer-driven snakes pass through each other.
        const char* hit = nullptr;
        if (auto* head = obj.getComponent<SnakeHead>(); head && head->IsPlayer) {
            hit = "SnakeHead hits player :";
        } else if (auto* piece = obj.getComponent<Piece>();
                   piece && piece->snakeParameters.get() && piece->snakeParameters->isPlayer) {
            hit = "piece hits player :";
        }
        if (!hit) return;
        engine::log::error("{}True", hit);
        snake.coinsManage->totalKills += 1;
        Die();
        return;
    }

    // The player's head: only another snake's parts count, and only while the player is not protected.
    if (&obj.transform().root() == &transform().root()) return;
    if (!snake.isDefending) return;
    auto* otherHead = obj.getComponent<SnakeHead>();
    if (!otherHead) {
        Die();  // a body segment
        return;
    }
    const Snake* otherSnake = otherHead->snakeParameters.get();
    if (!otherSnake) otherSnake = obj.transform().root().gameObject().getComponent<Snake>();
    // Head-on with a snake of equal or more points: that snake's head dies by its own rule.
    if (otherSnake && otherSnake->points < snake.points) Die();
}

void SnakeHead::Die() {
    Snake& snake = *snakeParameters;
    if (IsPlayer) {
        coinManage->currentLevelScore = snake.points;
        soundManagedOnDeath();
    }
    gameObject().setTag("Untagged");
    flashDeath(snake);
    snake.DeathRoutine();
}

void SnakeHead::flashDeath(Snake& snake) {
    engine::Transform* flash = transform().find("DeathFlash");
    if (!flash) return;
    if (auto* burst = flash->gameObject().getComponent<Burst>()) burst->play(snake.skinColour(0));
    // The player's own death has its sound on the head; a rival's is heard only near the player.
    auto* sound = flash->gameObject().getComponent<engine::AudioSource>();
    if (IsPlayer || !sound || !Snake::player || !Snake::player->SnakeHead) return;
    const glm::vec3 player = Snake::player->SnakeHead->transform().position();
    if (glm::distance(player, transform().position()) <= kDeathHeardWithin) sound->play();
}

void SnakeHead::controlScaleHead() {
    if (!snakeParameters.get()) return;
    const float scale = snakeParameters->referenceScale;
    transform().setLocalScale(glm::vec3(scale));
    Snake* rootSnake = transform().root().gameObject().getComponent<Snake>();
    if (!rootSnake) return;
    snakePieceScaleLoop(rootSnake->snakePieces);
    if (IsPlayer && rootSnake->mainCam) rootSnake->mainCam->Zoom();
}

void SnakeHead::snakePieceScaleLoop(const std::vector<engine::Ref<engine::GameObject>>& piecesSnake) {
    // The body knows each entry's segment: taken from there instead of searching the object's components.
    const SnakeBody* body = snakeParameters.get() && &snakeParameters->snakePieces == &piecesSnake
                                ? &snakeParameters->body()
                                : nullptr;
    for (std::size_t i = 1; i < piecesSnake.size(); ++i) {
        if (!piecesSnake[i]) continue;
        Piece* piece = body ? body->piece(static_cast<int>(i)) : nullptr;
        if (!piece || &piece->gameObject() != piecesSnake[i].get()) piece = piecesSnake[i]->getComponent<Piece>();
        if (piece) piece->scalePiece();
    }
}

void SnakeHead::soundManagedOnDeath() { deathSnake->play(); }

engine::Routine SnakeHead::turnVolumeDown() {
    co_await engine::seconds(0.1);
    if (GameSettings::instance && GameSettings::instance->backSoundobj) {
        GameSettings::instance->backSoundobj->volumeDown();
    }
}

engine::Routine SnakeHead::turnVolumeUp() {
    co_await engine::seconds(2.0);
    if (GameSettings::instance && GameSettings::instance->backSoundobj) {
        GameSettings::instance->backSoundobj->volumeUp();
    }
}
