#pragma once
// The match manager of "GameScene" ("GameManager") with everything its fields link: the in-match HUD, the time's-up
// banner, the game-over screen with its respawn offer, the loader and the pause screen. The scene builds it this
// way, and so do tests that need a match manager in an arena of their own, so that theirs is linked as the
// scene's is.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class PhotonGameManager;
struct DataAssets;

class MatchManagerSetup {
public:
    // `player` is the player's snake (the scene always has one; a test's arena may have none, and then the manager
    // never reads the link: it writes the HUD only while Snake::player is there). The objects' creation hooks run
    // once everything is linked, also outside a scene's build.
    static PhotonGameManager& build(engine::Engine& engine, DataAssets& assets, engine::GameObject* player);
};
