#pragma once
// A full-screen advertisement shown between two moments of play.
#include "engine/services/FullScreenAd.h"

namespace engine {

class InterstitialAd : public FullScreenAd {
public:
    AdKind kind() const override { return AdKind::Interstitial; }
    // Opens it over the whole screen; when it cannot be shown, fullScreenContentFailed is raised instead.
    virtual void show() = 0;
};

}  // namespace engine
