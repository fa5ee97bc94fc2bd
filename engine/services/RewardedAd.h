#pragma once
// A full-screen advertisement the player asks for, which pays a reward when watched to its end.
#include "engine/services/AdReward.h"
#include "engine/services/FullScreenAd.h"

#include <functional>

namespace engine {

class RewardedAd : public FullScreenAd {
public:
    using RewardHandler = std::function<void(const AdReward&)>;

    AdKind kind() const override { return AdKind::Rewarded; }
    // Opens it over the whole screen. onReward runs once, on the main thread, if and when the player has watched
    // it to its end; closing it earlier earns nothing. When it cannot be shown, fullScreenContentFailed is raised.
    virtual void show(RewardHandler onReward) = 0;
};

}  // namespace engine
