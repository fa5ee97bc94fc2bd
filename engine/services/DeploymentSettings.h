#pragma once
// Values the deployment supplies rather than the game's designers: the advertising service's unit identifiers
// and request keyword, the game-services leaderboard identifiers, the store page addresses, and the behaviour of
// the local advertising stand-in. The settings file fills this struct; the defaults below make a working local
// build on their own.
#include <string>

namespace engine {

struct LocalAdSettings {
    // Share of load requests that get an advertisement (0 to 1); the rest fail with a "no fill" error.
    double fillRate = 1.0;
    // Every load fails with a network error, as on a device without a connection.
    bool offline = false;
    // Wall-clock seconds from a load request to its result.
    double loadSeconds = 0.5;
    // "Can be shown now" answers no for this many wall-clock seconds after the last full-screen advertisement
    // closed, as real services cap frequency. 0 switches the cap off.
    double frequencyCapSeconds = 180.0;
    // No interstitial until the player's first match has ended (the game tells the service when it has): a new
    // player plays before seeing any advertisement he did not ask for.
    bool interstitialsAfterFirstMatch = true;
    // The cap holds back interstitials only: a rewarded advertisement is one the player asked for (a respawn
    // right after the game over's interstitial, for example). Set this to cap rewarded ones too.
    bool frequencyCapAppliesToRewarded = false;
    // Seconds before a full-screen advertisement shows its close button.
    double closableAfterSeconds = 3.0;
    // Seconds a rewarded advertisement must be watched to earn its reward.
    double rewardedLengthSeconds = 6.0;
};

struct DeploymentSettings {
    std::string interstitialUnitId = "coil-arena/interstitial";
    std::string rewardedUnitId = "coil-arena/rewarded";
    // The one keyword every ad request carries.
    std::string adKeyword = "arcade";
    std::string leaderboardEndless = "coil-arena.leaderboard.endless";
    std::string leaderboardTimed = "coil-arena.leaderboard.timed";
    std::string gameStorePage = "https://example.org/store/coil-arena";
    std::string developerStorePage = "https://example.org/store/developer/coil-arena";
    LocalAdSettings localAds;
};

}  // namespace engine
