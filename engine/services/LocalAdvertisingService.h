#pragma once
// The advertising stand-in used on the desktop: no network, no real advertisements, the same contract.
//
// - A load answers after LocalAdSettings::loadSeconds of wall-clock time (the engine's realtimeSinceStartup,
//   virtual under a fixed frame time, so tests repeat exactly). It fails with a network error when offline, with an
//   invalid-request error for a unit identifier other than the deployment's one for that kind, and with a no-fill
//   error for the share of requests beyond the fill rate.
// - A loaded advertisement shows once. "Can be shown now" also answers no while another advertisement is on
//   screen and, for interstitials (and rewarded ones if so set), within frequencyCapSeconds after the last
//   full-screen advertisement closed, and for interstitials while the game reports that the player has not
//   finished a match yet; those two are pacing (isPacedOut).
// - Show opens the AdvertisementOverlay and holds game time until it closes. The reward of a rewarded show is
//   delivered when the overlay reaches its end, even if the advertisement was released meanwhile (the reload that
//   follows a show releases the one on screen).
// - Every result and event is delivered from update(), in the order it arose.
#include "engine/services/AdvertisementOverlay.h"
#include "engine/services/AdvertisingService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Time;
struct DeploymentSettings;

class LocalAdvertisingService : public AdvertisingService {
public:
    // The settings are read afresh at every use, so a change (the settings file, a test) applies at once.
    LocalAdvertisingService(Time& time, AdvertisementOverlay& overlay, const DeploymentSettings& settings,
                            std::uint64_t seed);
    ~LocalAdvertisingService() override;

    void initialize(InitializationHandler onComplete) override;
    void setDeliverEventsOnMainThread(bool onMainThread) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoadHandler onLoaded) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadHandler onLoaded) override;
    void update() override;
    void setFirstMatchEnded(bool ended) override;

    // What has been asked of the service so far (tests, the log).
    struct LoadRecord {
        AdKind kind;
        std::string unitId;
        AdRequest request;
    };
    const std::vector<LoadRecord>& loadRequests() const;
    int pendingLoads() const;
    bool initialized() const;
    bool deliversEventsOnMainThread() const;

    // What the stand-in decides that a run's own inputs do not: whether a load was filled, by load number (the
    // rest follows from the wall clock and the settings). A recorder listens; a player of a recorded run answers
    // from the recording instead of drawing.
    std::function<void(int loadNumber, bool filled)> fillDecided;
    std::function<std::optional<bool>(int loadNumber)> fillFromRecording;

    // The state a match finds the stand-in in, apart from loads still on their way (which belong to the scene
    // that asked): taken when a match starts, given back when its recording is played.
    struct State {
        int loadCount = 0;
        std::optional<double> lastClosedAt;
    };
    State state() const;
    void restore(const State& state);

    struct Core;

private:
    std::shared_ptr<Core> core_;  // shared with the advertisements it hands out, which may outlive the service
};

}  // namespace engine
