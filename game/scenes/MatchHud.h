#pragma once
// The in-match HUD of "GameScene" (the match manager's InGameCanvas): the length in points and the coins of this
// life at the top left, the timed-mode clock at the top (timed mode only), the ranking table and the minimap at
// the top right, the three booster panels under the score, the edge warning glow, a pause button, and the two
// control layouts (joystick and sprint button, with the sprint's state shown; the left-hand one active).
//
// The booster panels sit under this canvas: the game over hides it, which stops their countdowns, so a booster
// that runs out while the respawn offer is open cannot close the offer.
#include <array>
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class HudStyle;
class MatchPause;
class PhotonGameManager;

class MatchHud {
public:
    // Seconds each booster panel counts: as long as its booster lasts (the zoom-out's camera clip plus the five
    // seconds before the camera's reverse).
    static constexpr float kZoomOutSeconds = 5.8f;
    static constexpr float kDefenceSeconds = 8.0f;
    static constexpr float kMagnetSeconds = 5.0f;

    static const std::array<std::string, 20>& rivalNames();

    // Makes the canvas and links it into the manager's fields.
    static engine::GameObject& build(engine::Engine& engine, PhotonGameManager& manager, MatchPause& pause);

private:
    static void scorePanel(engine::GameObject& canvas, const HudStyle& style, PhotonGameManager& manager);
    static void clock(engine::GameObject& canvas, const HudStyle& style, PhotonGameManager& manager);
    static void ranking(engine::Engine& engine, engine::GameObject& canvas, const HudStyle& style);
    static void minimap(engine::GameObject& canvas, const HudStyle& style);
    static void boosters(engine::GameObject& canvas, const HudStyle& style, PhotonGameManager& manager);
    static engine::GameObject& boosterPanel(engine::GameObject& parent, const HudStyle& style, const std::string& name,
                                            const std::string& icon, const std::string& caption, float seconds,
                                            float x);
    static void controls(engine::GameObject& canvas, const HudStyle& style, PhotonGameManager& manager);
    static engine::GameObject& controlLayout(engine::GameObject& canvas, const HudStyle& style, const std::string& name,
                                             bool leftHand);
    static void sprintHint(engine::GameObject& sprint, const HudStyle& style);
};
