/*
 * Plays the part of an advertising service inside the process, with timed loads, simulated
 * failures, pacing rules and rewards. A load waits in Core's list until it is due, then is
 * answered with an error or a LocalAd object; showing that object opens the overlay and starts a
 * session, which ends when the overlay reports its close. Load answers, advertisement events and
 * rewards all pass through one queue of deliveries, which update runs once a frame, so no handler
 * runs inside the call that caused it. Advertisements and queued loads hold Core weakly, and the
 * service owns it.
 */
#include "engine/services/LocalAdvertisingService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/DeploymentSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Slack in seconds for comparing clock readings, so that rounding in a sum such as now +
// loadSeconds does not put a load off by a frame.
constexpr double kDueTolerance = 1e-9;
// What one impression of the stand-in earns, for the paid event.
constexpr std::int64_t kPaidMicros = 1500;
constexpr const char* kCurrency = "USD";
// The renderer varies the picture over this many made-up advertisements.
constexpr int kCreatives = 4;

// What one advertisement knows about itself. It lives in the LocalAd object and is lent to Core,
// which sets shown; once set, shown and released are not cleared, so an advertisement opens at
// most once.
struct AdState {
    std::weak_ptr<LocalAdvertisingService::Core> core;
    std::string unitId;
    int loadNumber = 0;
    bool shown = false;
    bool released = false;
};

}  // namespace

// The service's working state, kept apart so that advertisements and pending loads can watch it
// through weak pointers and notice when the service has gone. It is also the overlay's listener,
// by plain pointer, so the service's destructor has to detach it. Time, overlay and settings are
// held by reference and must outlive it.
struct LocalAdvertisingService::Core : AdvertisementOverlay::Listener {
    Core(LocalAdvertisingService& owner, Time& t, AdvertisementOverlay& o, const DeploymentSettings& s,
         std::uint64_t seed)
        : service(owner), time(t), overlay(o), settings(s), random(seed) {}

    struct PendingLoad {
        double dueAt;
        std::function<void()> complete;
    };
    // The advertisement on screen. The shared pointer keeps it alive until the overlay closes,
    // even if the game has dropped its own.
    struct Session {
        std::shared_ptr<FullScreenAd> ad;
        RewardedAd::RewardHandler onReward;
    };

    LocalAdvertisingService& service;
    Time& time;
    AdvertisementOverlay& overlay;
    // Read afresh at each use, so a changed setting applies to loads already waiting, except for
    // their due time, which is fixed at the request.
    const DeploymentSettings& settings;
    Random random;
    std::vector<PendingLoad> loads;
    // Calls waiting for update, run in the order they were added.
    std::vector<std::function<void()>> deliveries;
    std::vector<LoadRecord> records;
    std::optional<Session> session;
    std::optional<double> lastClosedAt;
    std::optional<bool> firstMatchEnded;  // unknown until the game says
    int loadCount = 0;
    bool initialized = false;
    bool onMainThread = false;

    double now() const { return time.realtimeSinceStartup(); }

    // Why a show would be refused now, or nothing.
    std::optional<std::string> refusal(AdKind kind, const AdState& state) const {
        // canShowAd and show both ask here, so they apply the same rules. The advertisement's own
        // state comes first, so a spent one is reported as such even while a cap is running.
        if (state.released) return "the advertisement was released";
        if (state.shown) return "the advertisement has already been shown";
        if (session) return "another advertisement is on screen";
        return pacing(kind);
    }

    // The refusals that are pacing: the frequency cap, and a new player's first match.
    std::optional<std::string> pacing(AdKind kind) const {
        const LocalAdSettings& ads = settings.localAds;
        // An empty optional does not equal false, so interstitials are held back only after the
        // game has said that no match has ended.
        if (kind == AdKind::Interstitial && ads.interstitialsAfterFirstMatch && firstMatchEnded == false) {
            return std::string("pacing: the player has not finished a match yet");
        }
        const bool capped = kind == AdKind::Interstitial || ads.frequencyCapAppliesToRewarded;
        // With a cap of 180 s and a close at 100 s, a show is refused at 279 s and allowed at 280
        // s. Before the first close there is nothing to measure from, and no cap applies.
        if (capped && lastClosedAt && ads.frequencyCapSeconds > 0.0 &&
            now() < *lastClosedAt + ads.frequencyCapSeconds - kDueTolerance) {
            return fmt::format("frequency cap: {:.0f} s since the last full-screen advertisement, {:.0f} s needed",
                               now() - *lastClosedAt, ads.frequencyCapSeconds);
        }
        return std::nullopt;
    }

    void show(std::shared_ptr<FullScreenAd> ad, AdState& state, RewardedAd::RewardHandler onReward) {
        if (auto reason = refusal(ad->kind(), state)) {
            log::info("advertisement {} not shown: {}", state.loadNumber, *reason);
            // Queued, not raised here, so that the caller of show has returned before it hears of
            // the failure. The lambda's copy of ad keeps the advertisement alive until then.
            deliveries.push_back(
                [ad, error = AdError{*reason, ad->responseInfo()}] { ad->fullScreenContentFailed(error); });
            return;
        }
        state.shown = true;
        const LocalAdSettings& ads = settings.localAds;
        // The load number picks the picture, so the same load shows the same one: loads 1 to 5
        // give 1, 2, 3, 0, 1.
        overlay.open(ad->kind(), state.loadNumber % kCreatives, now(), ads.closableAfterSeconds,
                     ads.rewardedLengthSeconds);
        // Must be matched by one releaseGameTime, which overlayClosed does, or the destructor if
        // the service goes first.
        time.holdGameTime();
        session = Session{ad, std::move(onReward)};
        // One delivery raises all three events, so nothing else in the queue can come between
        // them.
        deliveries.push_back([ad] {
            ad->fullScreenContentOpened();
            ad->impressionRecorded();
            ad->paid(AdValue{kPaidMicros, kCurrency});
        });
    }

    void overlayWatchedToEnd() override {
        // Interstitials have no reward, and a handler that is empty or already taken has nothing
        // left to pay.
        if (!session || session->ad->kind() != AdKind::Rewarded || !session->onReward) return;
        // Taken out of the session: a reward is paid once, whatever the advertisement's own state is by now.
        deliveries.push_back([onReward = std::exchange(session->onReward, nullptr)] {
            onReward(AdReward{"reward", 1.0});
        });
    }

    void overlayClosed() override {
        if (!session) return;
        // The advertisement is moved out before the session is reset, because the closing event
        // still needs it.
        std::shared_ptr<FullScreenAd> ad = std::move(session->ad);
        session.reset();
        // Set for both kinds, so closing a rewarded advertisement also starts the cap for
        // interstitials.
        lastClosedAt = now();
        time.releaseGameTime();
        deliveries.push_back([ad] { ad->fullScreenContentClosed(); });
    }

    void overlayClicked() override {
        if (!session) return;
        deliveries.push_back([ad = session->ad] { ad->clicked(); });
    }

    const std::string& unitFor(AdKind kind) const {
        return kind == AdKind::Interstitial ? settings.interstitialUnitId : settings.rewardedUnitId;
    }

    std::string responseInfo(int loadNumber, const std::string& unitId) const {
        return fmt::format("{{\"responseId\":\"local-{}\",\"adapter\":\"local stand-in\",\"adUnit\":\"{}\"}}",
                           loadNumber, unitId);
    }

    // Decides a load's answer when it is due: an error, or nothing for an advertisement.
    std::optional<AdError> answer(AdKind kind, const std::string& unitId, int loadNumber) {
        // A wrong unit is checked before the offline setting, so a configuration mistake shows up
        // even when offline.
        if (unitId.empty() || unitId != unitFor(kind)) {
            return AdError{fmt::format("Invalid request: unknown {} ad unit \"{}\"",
                                       kind == AdKind::Interstitial ? "interstitial" : "rewarded", unitId),
                           responseInfo(loadNumber, unitId)};
        }
        const LocalAdSettings& ads = settings.localAds;
        if (ads.offline) return AdError{"Network error: the device is offline", ""};
        // A recorded answer, when there is one, takes the place of the draw, so a replay can
        // repeat the fills of the original run.
        std::optional<bool> recorded = service.fillFromRecording ? service.fillFromRecording(loadNumber) : std::nullopt;
        // Rates of 1 and above or 0 and below are settled without a draw, which leaves the random
        // sequence where it was.
        const bool filled = recorded ? *recorded
                                     : ads.fillRate >= 1.0 || (ads.fillRate > 0.0 && random.value() < ads.fillRate);
        // Reports recorded answers as well as drawn ones; requests turned down above for their
        // unit or for being offline do not get this far.
        if (service.fillDecided) service.fillDecided(loadNumber, filled);
        if (!filled) return AdError{"No fill: no advertisement for this request", responseInfo(loadNumber, unitId)};
        return std::nullopt;
    }

    void record(AdKind kind, const std::string& unitId, const AdRequest& request) {
        records.push_back({kind, unitId, request});
    }
};

namespace {

// The advertisements the stand-in hands out. They reach the service through a weak pointer, so one kept beyond
// the service's life simply cannot be shown.
template <class Base>
class LocalAd : public Base {
public:
    LocalAd(std::weak_ptr<LocalAdvertisingService::Core> core, std::string unitId, int loadNumber, std::string info)
        : info_(std::move(info)) {
        state_.core = std::move(core);
        state_.unitId = std::move(unitId);
        state_.loadNumber = loadNumber;
    }

    bool canShowAd() const override {
        auto core = state_.core.lock();
        return core && !core->refusal(this->kind(), state_);
    }
    // True only when pacing is the sole obstacle: a released or shown advertisement, or another
    // one on screen, is an ordinary refusal.
    bool isPacedOut() const override {
        auto core = state_.core.lock();
        return core && !state_.released && !state_.shown && !core->session && core->pacing(this->kind());
    }
    // Only marks the advertisement. A session already open does not look at this flag, so it still
    // closes normally and pays its reward.
    void release() override { state_.released = true; }
    bool isReleased() const override { return state_.released; }
    std::string responseInfo() const override { return info_; }

protected:
    void showWith(RewardedAd::RewardHandler onReward) {
        if (auto core = state_.core.lock()) {
            core->show(std::static_pointer_cast<FullScreenAd>(self()), state_, std::move(onReward));
        } else {
            log::error("advertisement {} not shown: the advertising service is gone", state_.loadNumber);
        }
    }
    // Supplied by the final classes, since enable_shared_from_this sits there and not in this
    // template. It works only for an advertisement owned by a shared_ptr, as startLoad creates
    // them.
    virtual std::shared_ptr<LocalAd> self() = 0;

private:
    AdState state_;
    std::string info_;
};

class LocalInterstitialAd final : public LocalAd<InterstitialAd>,
                                  public std::enable_shared_from_this<LocalInterstitialAd> {
public:
    using LocalAd::LocalAd;
    // The empty handler is what later tells overlayWatchedToEnd that there is nothing to pay.
    void show() override { showWith(nullptr); }

private:
    std::shared_ptr<LocalAd> self() override { return shared_from_this(); }
};

class LocalRewardedAd final : public LocalAd<RewardedAd>, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    using LocalAd::LocalAd;
    void show(RewardHandler onReward) override { showWith(std::move(onReward)); }

private:
    std::shared_ptr<LocalAd> self() override { return shared_from_this(); }
};

// Shared by both kinds of load: Ad is the class to create, Handler the matching callback type. The
// request is noted and numbered at once, but its outcome is decided only when update runs the
// queued function.
template <class Ad, class Handler>
void startLoad(const std::shared_ptr<LocalAdvertisingService::Core>& core, AdKind kind, const std::string& unitId,
               const AdRequest& request, Handler onLoaded) {
    core->record(kind, unitId, request);
    // Numbers start at 1 and follow the order of the requests, failed ones included. The same
    // number later goes to the fill callbacks, the response text and the choice of picture.
    const int loadNumber = ++core->loadCount;
    std::weak_ptr<LocalAdvertisingService::Core> weak = core;
    core->loads.push_back(
        {core->now() + std::max(0.0, core->settings.localAds.loadSeconds),
         [weak, kind, unitId, loadNumber, onLoaded = std::move(onLoaded)] {
             auto c = weak.lock();
             // Without a handler the load is dropped before answer is called, so it uses no random
             // draw and reports no fill decision.
             if (!c || !onLoaded) return;
             if (auto error = c->answer(kind, unitId, loadNumber)) {
                 onLoaded(nullptr, std::move(error));
                 return;
             }
             onLoaded(std::make_shared<Ad>(weak, unitId, loadNumber, c->responseInfo(loadNumber, unitId)),
                      std::nullopt);
         }});
}

}  // namespace

LocalAdvertisingService::LocalAdvertisingService(Time& time, AdvertisementOverlay& overlay,
                                                 const DeploymentSettings& settings, std::uint64_t seed)
    : core_(std::make_shared<Core>(*this, time, overlay, settings, seed)) {
    overlay.setListener(core_.get());
}

LocalAdvertisingService::~LocalAdvertisingService() {
    // A service set in this one's place may already have taken the overlay over.
    if (core_->overlay.listener() == core_.get()) core_->overlay.setListener(nullptr);
    // Core no longer listens to the overlay at this point, so overlayClosed will not run for this
    // session, and the hold on game time has to be released by hand.
    if (core_->session) {
        core_->overlay.dismiss();
        core_->time.releaseGameTime();
    }
}

void LocalAdvertisingService::initialize(InitializationHandler onComplete) {
    // The service counts as initialized from the next update on, just before the handler runs, so
    // the handler already sees initialized() return true.
    core_->deliveries.push_back([core = std::weak_ptr<Core>(core_), onComplete = std::move(onComplete)] {
        if (auto c = core.lock()) c->initialized = true;
        if (onComplete) onComplete();
    });
}

void LocalAdvertisingService::setDeliverEventsOnMainThread(bool onMainThread) {
    // Nothing to switch: the stand-in has no threads and always delivers from the engine's frame.
    core_->onMainThread = onMainThread;
}

void LocalAdvertisingService::loadInterstitial(const std::string& unitId, const AdRequest& request,
                                               InterstitialLoadHandler onLoaded) {
    startLoad<LocalInterstitialAd>(core_, AdKind::Interstitial, unitId, request, std::move(onLoaded));
}

void LocalAdvertisingService::loadRewarded(const std::string& unitId, const AdRequest& request,
                                           RewardedLoadHandler onLoaded) {
    startLoad<LocalRewardedAd>(core_, AdKind::Rewarded, unitId, request, std::move(onLoaded));
}

void LocalAdvertisingService::setFirstMatchEnded(bool ended) { core_->firstMatchEnded = ended; }

void LocalAdvertisingService::update() {
    Core& core = *core_;
    // Comes first, so that whatever the overlay reports to the listener during this call is
    // delivered in the same frame, ahead of the loads that fall due.
    core.overlay.advance(core.now());
    // Loads that are due join the deliveries in the order they were asked for.
    const double now = core.now();
    // Moves the due loads to the back and keeps both groups in order. At 1.5 s, loads A, B and C
    // due at 1.0, 2.0 and 1.2 become B, then A and C, and the tail from A on is delivered.
    auto due = std::stable_partition(core.loads.begin(), core.loads.end(),
                                     [now](const Core::PendingLoad& l) { return l.dueAt > now + kDueTolerance; });
    for (auto it = due; it != core.loads.end(); ++it) core.deliveries.push_back(std::move(it->complete));
    core.loads.erase(due, core.loads.end());
    // Handlers may ask for more; what they ask for waits for the next frame.
    std::vector<std::function<void()>> batch;
    // Running from a local list also lets a handler add to deliveries without disturbing the loop.
    batch.swap(core.deliveries);
    for (auto& deliver : batch) deliver();
}

// Carries the load numbering and the start of the cap, but not waiting loads or an open session.
LocalAdvertisingService::State LocalAdvertisingService::state() const {
    return {core_->loadCount, core_->lastClosedAt};
}

void LocalAdvertisingService::restore(const State& state) {
    // Numbering goes on from here: after restoring 7, the next load is number 8.
    core_->loadCount = state.loadCount;
    // Compared directly with realtimeSinceStartup, so the value has to be on the same time scale
    // as this run's clock.
    core_->lastClosedAt = state.lastClosedAt;
}

const std::vector<LocalAdvertisingService::LoadRecord>& LocalAdvertisingService::loadRequests() const {
    return core_->records;
}
// Counts loads still waiting for their time; update takes a load off this list before its handler
// runs.
int LocalAdvertisingService::pendingLoads() const { return static_cast<int>(core_->loads.size()); }
bool LocalAdvertisingService::initialized() const { return core_->initialized; }
bool LocalAdvertisingService::deliversEventsOnMainThread() const { return core_->onMainThread; }

}  // namespace engine
