#pragma once
// The coin balance, the lifetime statistics, the values a respawned life carries over, and the gift calendar.
// A data asset: the game holds one instance for the whole run and every scene's components share it. It has no
// logic of its own; the parts of the game that change a field do so directly.
#include <string>
#include <vector>

class CoinsManager {
public:
    // The two lists start as new empty lists; every other field keeps its zero value.
    CoinsManager();

    int persistantCoins = 0;
    // Coin counter and score with which the next life of the player's snake starts (0 for a fresh match).
    int gameOverCoins = 0;
    int gameOverScore = 0;
    int totalGamesPlayed = 0;
    int totalKills = 0;
    float totalPlayTime = 0.0f;  // seconds
    int bestScore = 0;
    float bestSurvivaltime = 0.0f;  // seconds
    // One entry per match left through the game-over screen; never shortened, not persisted.
    std::vector<int> ScoreLevel;
    std::vector<float> SurvivaltimeLevel;
    int currentLevelScore = 0;
    float currentLevelTime = 0.0f;  // seconds
    bool oneTimeChecker = false;
    // Start of the current gift day, "yyyy-MM-ddTHH:mm:sszzz"; empty until the first start writes it.
    std::string savedTime;
    int daysPassed = 0;
    // The gift calendar's days already paid: bit d - 1 for day d. Each day's gift is paid once, however often the
    // game starts or the calendar opens (stored under "claimedGiftDays"; not in the save file).
    int claimedGiftDays = 0;
};
