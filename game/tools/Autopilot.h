#pragma once
// Plays the match like a reasonable player, for demos, soak runs and benchmarks: through a scripted input source
// it steers the player's snake toward food, away from other snakes' bodies and back from the arena's edge, and
// sprints now and then; on the game-over screen it closes the interstitial once it may, then presses the
// screen's buttons as its choice says (leave, or respawn for an advertisement or for coins), respawning at most
// respawnsPerMatch times a match. In the menu it collects the gift calendar's gift, closes what opened by
// itself and starts the next match, timed and endless in turn. It survives scene changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/core/Ref.h"

#include <vector>

class Snake;

class Autopilot : public engine::Behaviour {
public:
    enum class GameOverChoice {
        Leave,             // the leave button
        RespawnWithAd,     // the advertisement respawn button (watching the advertisement to its end)
        RespawnWithCoins,  // the 100-coin button, or the advertisement when the balance is too low
    };

    GameOverChoice choice = GameOverChoice::RespawnWithAd;
    // How far ahead it looks for food, and how near another snake's body it starts to turn away.
    float foodRange = 90.0f;
    float dangerRange = 22.0f;
    // Seconds of wall time a person would take to read the game-over screen before pressing.
    double readingSeconds = 1.2;
    // Respawns in one match before it leaves for the menu instead (below 0: no limit).
    int respawnsPerMatch = 1;
    // Seconds it waits in a menu just opened: the gift calendar opens by itself 2 seconds in on a first start.
    double menuSettleSeconds = 2.6;

    static bool parseChoice(const std::string& text, GameOverChoice& out);

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    engine::ScriptedInput& input() { return *input_; }
    // The steering it chose last, in the x–z plane (for tests).
    glm::vec3 lastDirection() const { return lastDirection_; }
    bool lastSprint() const { return lastSprint_; }

    // The steering for a snake as things stand: a unit direction on the x–z plane, or zero to keep the heading.
    glm::vec3 steer(Snake& player);

private:
    void play(Snake& player);
    void releaseControls();
    void gameOver();
    void menu();
    // Closes an advertisement on screen once it may be closed; true while one is showing.
    bool closeAdvertisement();
    bool press(const char* buttonName);
    glm::vec3 towardFood(const glm::vec3& head, const glm::vec3& forward) const;
    // steer, and (where headingDanger is given) the danger along the head's own forward, weighed in the same
    // survey of the bodies; left below 0 when there was no survey.
    glm::vec3 steer(Snake& player, float* headingDanger);
    // One survey of these snakes' bodies near head: the push away and the danger along forward, and where asked
    // the danger along a second forward from the same places.
    glm::vec3 weighBodies(const std::vector<engine::Ref<Snake>>& snakes, Snake& player, const glm::vec3& head,
                          const glm::vec3& forward, float& danger, const glm::vec3* forward2, float* danger2) const;
    glm::vec3 awayFromEdge(const glm::vec3& head, float& urgency) const;

    // The other snakes, looked up every few frames rather than searched for in the scene every frame.
    const std::vector<engine::Ref<Snake>>& others();

    std::unique_ptr<engine::ScriptedInput> input_;
    engine::Random random_;
    std::vector<engine::Ref<Snake>> others_;
    std::vector<Snake*> found_;  // scratch for the refresh, kept so it allocates nothing
    int framesToRefresh_ = 0;
    bool othersChanged_ = false;  // the last look at others() found a list other than the one before
    glm::vec3 lastDirection_{0.0f};
    bool lastSprint_ = false;
    double sprintUntil_ = 0.0;
    double nextSprintAt_ = 6.0;
    double gameOverSince_ = -1.0;
    double nextPressAt_ = 0.0;
    bool left_ = false;
    double menuSince_ = -1.0;
    int matchesStarted_ = 0;
    int respawnsThisMatch_ = 0;
};
