#pragma once
// A loaded full-screen advertisement, as the advertising service hands it to a load handler. It is shown at most
// once. Its six events are raised on the main thread, from the engine's frame.
#include "engine/core/Event.h"
#include "engine/services/AdError.h"
#include "engine/services/AdKind.h"
#include "engine/services/AdValue.h"

#include <string>

namespace engine {

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    virtual AdKind kind() const = 0;
    // Whether a show would open it now. The service may say no for reasons of its own (already shown, released,
    // another advertisement on screen, a frequency cap).
    virtual bool canShowAd() const = 0;
    // Whether the service holds it back by its pacing (a frequency cap, a player who has not finished a match
    // yet) rather than for want of an advertisement: one the player did not ask for is then skipped without a
    // word.
    virtual bool isPacedOut() const { return false; }
    // Lets the advertisement go; it can no longer be shown. A show already on screen runs to its end and still
    // raises its events and delivers its reward.
    virtual void release() = 0;
    virtual bool isReleased() const = 0;
    // What the service answered to the load, as text.
    virtual std::string responseInfo() const = 0;

    Event<const AdValue&> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> fullScreenContentOpened;
    Event<> fullScreenContentClosed;
    Event<const AdError&> fullScreenContentFailed;

protected:
    FullScreenAd() = default;
};

}  // namespace engine
