#pragma once
// The game-over screen of "GameScene" (the match manager's gameOverCanvas, hidden while playing): the final length,
// the coins picked up in this life (what leaving pays), the coin balance and the place among the arena's snakes,
// the button that leaves the match, WATCH (what was played of the match, watched while the match waits),
// PLAY AGAIN, and the respawn offer (timerGameOverPanel) with what a respawn keeps, its
// five-second countdown ring and the two respawn buttons, 100 coins or an advertisement. The buttons carry the
// names the autopilot presses. Before it, in timed mode, the TIME'S UP banner with the final length.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class PhotonGameManager;
class ReplayDesk;

class GameOverScreen {
public:
    static constexpr float kOfferSeconds = 5.0f;
    // Button names that automated runs press.
    static constexpr const char* kPlayAgainButton = "PlayAgainButton";
    static constexpr const char* kLeaveButton = "LeaveButton";
    static constexpr const char* kRespawnCoinsButton = "RespawnCoinsButton";
    static constexpr const char* kRespawnAdButton = "RespawnAdButton";
    static constexpr const char* kWatchButton = "WatchMatchButton";

    // replays: where WATCH asks (none: it does nothing).
    static engine::GameObject& build(engine::Engine& engine, PhotonGameManager& manager, ReplayDesk* replays = nullptr);
    static engine::GameObject& timeUpBanner(engine::Engine& engine, PhotonGameManager& manager);

private:
    static void respawnOffer(engine::GameObject& screen, engine::Engine& engine, PhotonGameManager& manager);
};
