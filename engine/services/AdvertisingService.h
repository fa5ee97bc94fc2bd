#pragma once
// The advertising service the game talks to: initialise, load interstitial and rewarded advertisements for a unit
// identifier and a request, and show them (see FullScreenAd). Results and events arrive on the main thread, from
// the engine's frame (update()), never inside the call that asked for them.
#include "engine/services/AdError.h"
#include "engine/services/AdRequest.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AdvertisingService {
public:
    using InitializationHandler = std::function<void()>;
    // The advertisement, or none; and the error, or none. Handlers must cope with any combination.
    using InterstitialLoadHandler = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    using RewardedLoadHandler = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    virtual ~AdvertisingService() = default;

    virtual void initialize(InitializationHandler onComplete) = 0;
    // Asks the service to raise every event and callback on the main thread.
    virtual void setDeliverEventsOnMainThread(bool onMainThread) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoadHandler onLoaded) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadHandler onLoaded) = 0;

    // What the game knows of the player that pacing depends on: whether he has finished a match. Until the game
    // says, the service paces as if he had.
    virtual void setFirstMatchEnded(bool ended) { (void)ended; }

    // Called by the engine's frame: delivers the results and events that are due.
    virtual void update() = 0;
};

}  // namespace engine
