#pragma once
// The game-over screen of "GameScene" (the match manager's gameOverCanvas, hidden while playing): the final score,
// this life's coin figure, the coin balance and the rank, the button that leaves the match, and the respawn offer
// (timerGameOverPanel) with its five-second countdown ring and the two respawn buttons, 100 coins or an
// advertisement. The buttons carry the names the autopilot presses.
namespace engine {
class Engine;
class GameObject;
}

class PhotonGameManager;

class GameOverScreen {
public:
    static constexpr float kOfferSeconds = 5.0f;

    static engine::GameObject& build(engine::Engine& engine, PhotonGameManager& manager);

private:
    static void respawnOffer(engine::GameObject& screen, engine::Engine& engine, PhotonGameManager& manager);
};
