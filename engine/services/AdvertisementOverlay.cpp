/*
 * Keeps the time an advertisement has run and derives from it when it may be closed and when it
 * counts as watched. open() resets everything, then advance() or finishWatching() moves elapsed_
 * forward, and both report the end through reachEndIfDue(), once per opening.
 */
#include "engine/services/AdvertisementOverlay.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Thirty frames of 1/60 s must make half a second although their binary sum falls a hair short.
constexpr double kTolerance = 1e-9;
}  // namespace

double AdvertisementOverlay::secondsUntilClosable() const {
    if (!showing_) return 0.0;
    return std::max(0.0, closableAfter_ - elapsed_);
}

bool AdvertisementOverlay::closable() const { return showing_ && elapsed_ + kTolerance >= closableAfter_; }

double AdvertisementOverlay::secondsUntilEnd() const {
    if (!showing_ || watchedToEnd_) return 0.0;
    return std::max(0.0, length_ - elapsed_);
}

bool AdvertisementOverlay::close() {
    if (!showing_) return false;
    if (!closable()) {
        log::info("the advertisement can be closed in {:.1f} s", secondsUntilClosable());
        return false;
    }
    // Cleared before the call, so the listener sees a closed overlay and an open() it makes is not
    // undone.
    showing_ = false;
    if (listener_) listener_->overlayClosed();
    return true;
}

void AdvertisementOverlay::finishWatching() {
    if (!showing_) return;
    // The closing delay may exceed the length, and both must have passed.
    const double end = std::max(length_, closableAfter_);
    if (elapsed_ < end) {
        // Keeps later advance() calls in step: opened at 100 and finished at 105 with an end of
        // 30, skipped_ is 25, so 106 gives 31.
        skipped_ += end - elapsed_;
        elapsed_ = end;
    }
    reachEndIfDue();
}

void AdvertisementOverlay::click() {
    if (showing_ && listener_) listener_->overlayClicked();
}

void AdvertisementOverlay::open(AdKind kind, int creative, double wallNow, double closableAfter, double length) {
    kind_ = kind;
    creative_ = creative;
    openedAt_ = wallNow;
    skipped_ = 0.0;
    elapsed_ = 0.0;
    closableAfter_ = std::max(0.0, closableAfter);
    length_ = kind == AdKind::Interstitial ? closableAfter_ : std::max(0.0, length);
    showing_ = true;
    watchedToEnd_ = false;
}

void AdvertisementOverlay::advance(double wallNow) {
    if (!showing_) return;
    // Time never runs backwards here, even if the wall clock does.
    elapsed_ = std::max(elapsed_, wallNow - openedAt_ + skipped_);
    reachEndIfDue();
}

void AdvertisementOverlay::reachEndIfDue() {
    if (watchedToEnd_ || elapsed_ + kTolerance < length_) return;
    watchedToEnd_ = true;
    if (listener_) listener_->overlayWatchedToEnd();
}

}  // namespace engine
