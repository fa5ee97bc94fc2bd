#pragma once
// The full-screen advertisement overlay's state. The advertising service opens it and moves it on with the wall
// clock; the renderer draws it from the accessors; the player (through the window layer), an autopilot or a test
// closes it with close() or plays it to its end with finishWatching().
//
// An interstitial is closable after closableAfter seconds. A rewarded advertisement is closable after the same
// delay but earns its reward only when it has run its whole length; closing it earlier forfeits the reward.
#include "engine/services/AdKind.h"

namespace engine {

class AdvertisementOverlay {
public:
    // What the advertising service hears back. Calls come from close(), finishWatching(), click() and advance().
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void overlayWatchedToEnd() = 0;
        virtual void overlayClosed() = 0;
        virtual void overlayClicked() = 0;
    };

    void setListener(Listener* listener) { listener_ = listener; }
    Listener* listener() const { return listener_; }

    bool showing() const { return showing_; }
    AdKind kind() const { return kind_; }
    // A number the renderer may use to vary the picture from one advertisement to the next.
    int creative() const { return creative_; }
    double elapsedSeconds() const { return elapsed_; }
    // How long the advertisement runs (for an interstitial, until it is closable).
    double lengthSeconds() const { return length_; }
    double secondsUntilClosable() const;
    bool closable() const;
    // Seconds left until a rewarded advertisement has earned its reward (0 once it has).
    double secondsUntilEnd() const;
    bool watchedToEnd() const { return watchedToEnd_; }

    // Closes the overlay if it is closable; otherwise nothing changes (a log line) and the answer is false.
    bool close();
    // Plays the advertisement to its end at once: a rewarded one earns its reward; either kind becomes closable.
    void finishWatching();
    // The player tapped the advertisement.
    void click();

    // --- driven by the advertising service ---
    void open(AdKind kind, int creative, double wallNow, double closableAfter, double length);
    void advance(double wallNow);
    // Takes the overlay down without telling the listener (its service is going away).
    void dismiss() { showing_ = false; }

private:
    void reachEndIfDue();

    Listener* listener_ = nullptr;
    AdKind kind_ = AdKind::Interstitial;
    int creative_ = 0;
    double openedAt_ = 0.0;
    double skipped_ = 0.0;  // seconds added by finishWatching()
    double elapsed_ = 0.0;
    double closableAfter_ = 0.0;
    double length_ = 0.0;
    bool showing_ = false;
    bool watchedToEnd_ = false;
};

}  // namespace engine
