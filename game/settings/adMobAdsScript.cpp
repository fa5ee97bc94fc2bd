/*
 * Takes both kinds of advertisement through one cycle: release the one held, send a request,
 * receive the answer in a callback, attach log handlers, and show on request. start sets up the
 * service and sends the first two requests; from then on the show methods send the next ones.
 * Callbacks reach the manager through a weak reference, because an answer or a reward can come
 * after its scene has gone. A reward index travels inside the handler passed to show and comes
 * back to giveReward, which picks the receiver.
 */
#include "game/settings/adMobAdsScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/progress/CoinsManager.h"

namespace {
constexpr double kToastSeconds = 2.0;
}  // namespace

adMobAdsScript::adMobAdsScript(const engine::DeploymentSettings& settings)
    : interstitialID(settings.interstitialUnitId),
      rewardedID(settings.rewardedUnitId),
      sampleKeyword(settings.adKeyword) {}

engine::Ref<adMobAdsScript> adMobAdsScript::weakSelf() { return engine::Ref<adMobAdsScript>::to(this); }

void adMobAdsScript::start() {
    instance = engine::Ref<adMobAdsScript>::to(this);
    engine::AdvertisingService& ads = engine().advertising();
    // Set before the first request goes out, because the load callbacks write members and show
    // toasts without any locking.
    ads.setDeliverEventsOnMainThread(true);
    // Nothing waits for this callback: it only logs, and the two loads below are sent right after
    // the call.
    ads.initialize([] { engine::log::info("ads are initialized"); });
    // records is read without a null test, so the scene must have linked it before the first
    // frame. An empty ScoreLevel passes false, one score or more passes true.
    ads.setFirstMatchEnded(!records->ScoreLevel.empty());
    loadInterstitial();
    loadRewarded();
}

void adMobAdsScript::onDestroy() { adEvents_.clear(); }

// The reward receivers are not listed: each scene's manager is linked to its own scene's receiver only, and a
// reward for the other one is refused with its log line.
void adMobAdsScript::expectLinks(engine::LinkList& links) const { links.expect("records", records); }

void adMobAdsScript::loadInterstitial() {
    // The slot is emptied before the request goes out, so until the answer arrives a show request
    // finds nothing to show and takes the not-ready path.
    if (interstitialAd) {
        interstitialAd->release();
        interstitialAd.reset();
    }
    engine::AdRequest request;
    request.addKeyword(sampleKeyword);
    engine().advertising().loadInterstitial(
        interstitialID, request,
        [self = weakSelf()](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            adMobAdsScript* manager = self.get();
            // A manager already marked as destroyed counts as gone too. The advertisement is
            // released here because nobody is left to hold it.
            if (!manager || manager->isDestroyed()) {
                if (ad) ad->release();
                engine::log::info("an interstitial load answered after its advertisement manager was removed");
                return;
            }
            manager->interstitialLoaded(std::move(ad), error);
        });
}

void adMobAdsScript::interstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad,
                                        const std::optional<engine::AdError>& error) {
    // Success needs both an advertisement and no error. With neither, the failure is still
    // reported, and the log line ends after its fixed text.
    if (!ad || error) {
        if (ad) ad->release();  // an advertisement that came with an error is not kept
        engine().toasts().show("Ad failed to load!", kToastSeconds);
        engine::log::info("Interstitial ad failed to load{}", error ? error->message : "");
        return;
    }
    // Logged before the move below, which leaves ad empty; for the same reason the handlers are
    // attached through interstitialAd.
    engine::log::info("interstitial ad loaded{}", ad->responseInfo());
    interstitialAd = std::move(ad);
    InterstitialEvents(interstitialAd);
}

void adMobAdsScript::loadRewarded() {
    if (rewardedAd) {
        rewardedAd->release();
        rewardedAd.reset();
    }
    engine::AdRequest request;
    request.addKeyword(sampleKeyword);
    engine().advertising().loadRewarded(
        rewardedID, request,
        [self = weakSelf()](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
            adMobAdsScript* manager = self.get();
            if (!manager || manager->isDestroyed()) {
                if (ad) ad->release();
                engine::log::info("a rewarded load answered after its advertisement manager was removed");
                return;
            }
            manager->rewardedLoaded(std::move(ad), error);
        });
}

void adMobAdsScript::rewardedLoaded(std::shared_ptr<engine::RewardedAd> ad,
                                    const std::optional<engine::AdError>& error) {
    if (ad && !error) {
        engine::log::info("rewarded ad load success");
        rewardedAd = std::move(ad);
        // Passes the member, since ad is empty after the move.
        eventsRewarded(rewardedAd);
        return;
    }
    if (ad) ad->release();
    engine().toasts().show("Ad failed to load!", kToastSeconds);
    engine::log::info("rewarded failed to load{}", error ? error->responseInfo : "");
}

void adMobAdsScript::showInterstitialAd() {
    if (interstitialAd && interstitialAd->canShowAd()) {
        // Showing requests no replacement: the advertisement stays in interstitialAd, and a later
        // request replaces it if it can be neither shown nor kept for pacing.
        interstitialAd->show();
        return;
    }
    // Nobody asked for an interstitial: when the service holds a ready one back by its pacing, it is skipped
    // without a toast, and kept for a later request.
    if (interstitialAd && interstitialAd->isPacedOut()) {
        engine::log::info("interstitial held back by the advertising service's pacing");
        return;
    }
    loadInterstitial();
    engine().toasts().show("Ad not ready Yet!", kToastSeconds);
    engine::log::info("ads not ready ");
}

void adMobAdsScript::showRewarded(int i) { showRewardedWith(rewardHandler(i)); }

// The coin reward is reward index 1: the same handler.
void adMobAdsScript::showRewardedAn() { showRewardedWith(rewardHandler(1)); }

// The handler is handed on only if an advertisement is shown. Otherwise it is dropped with this
// call, so nothing is granted later and the player has to ask again.
void adMobAdsScript::showRewardedWith(engine::RewardedAd::RewardHandler onReward) {
    if (rewardedAd && rewardedAd->canShowAd()) {
        rewardedAd->show(std::move(onReward));
    } else {
        loadRewarded();
        engine().toasts().show("Ad not ready Yet", kToastSeconds);
        engine::log::info("rewarded ad not ready");
    }
    // A new one is asked for after every show request; this releases the one on screen, whose reward the
    // service still delivers.
    loadRewarded();
}

engine::RewardedAd::RewardHandler adMobAdsScript::rewardHandler(int i) {
    // The index is copied into the handler, which runs long after this function has returned. The
    // service's own reward value is ignored: with i = 3, giveReward(3) respawns the player
    // whatever amount the service reports.
    return [self = weakSelf(), i](const engine::AdReward& /*reward*/) {
        engine::log::info("give rewards to player!");
        adMobAdsScript* manager = self.get();
        if (!manager) {
            engine::log::error("reward {} not granted: its advertisement manager is gone", i);
            return;
        }
        manager->giveReward(i);
    };
}

void adMobAdsScript::giveReward(int i) {
    switch (i) {
        // Both menu rewards share one link test, so a manager without a main menu logs the refused
        // index and grants nothing.
        case 1:
        case 2:
            if (!mainMenu) {
                engine::log::error("reward {} not granted: no main menu linked to the advertisement manager", i);
                return;
            }
            if (i == 1) {
                mainMenu->adFreeCoinButton();
            } else {
                mainMenu->adClickOriginalFunction();
            }
            return;
        case 3:
            if (!gameScene) {
                engine::log::error("reward 3 not granted: no match manager linked to the advertisement manager");
                return;
            }
            gameScene->respawningPlayerSame();
            return;
        default: return;  // no requester asks for other indices; they grant nothing
    }
}

void adMobAdsScript::InterstitialEvents(const std::shared_ptr<engine::InterstitialAd>& ad) {
    attachEvents(ad, "Interstitial");
}

void adMobAdsScript::eventsRewarded(const std::shared_ptr<engine::RewardedAd>& ad) { attachEvents(ad, "Rewarded"); }

void adMobAdsScript::attachEvents(const std::shared_ptr<engine::FullScreenAd>& ad, const char* kind) {
    // Each loaded advertisement adds an entry, so entries whose advertisement has been freed are
    // removed first. The weak pointer lets that happen, as the list itself keeps no advertisement
    // alive.
    std::erase_if(adEvents_, [](const auto& entry) { return entry.first.expired(); });
    std::vector<engine::Subscription> subscriptions;
    // The handlers keep the kind pointer, not a copy of the text, so callers must pass a string
    // that outlives them, such as the literals used above.
    subscriptions.push_back(ad->paid.subscribe([kind](const engine::AdValue& value) {
        engine::log::info("{} ad paid {} {}.", kind, value.valueMicros, value.currencyCode);
    }));
    subscriptions.push_back(
        ad->impressionRecorded.subscribe([kind] { engine::log::info("{} ad recorded an impression.", kind); }));
    subscriptions.push_back(ad->clicked.subscribe([kind] { engine::log::info("{} ad was clicked.", kind); }));
    subscriptions.push_back(ad->fullScreenContentOpened.subscribe(
        [kind] { engine::log::info("{} ad full screen content opened.", kind); }));
    // Closing is only logged; the next load does not start from here.
    subscriptions.push_back(ad->fullScreenContentClosed.subscribe(
        [kind] { engine::log::info("{} ad full screen content closed.", kind); }));
    subscriptions.push_back(ad->fullScreenContentFailed.subscribe([kind](const engine::AdError& error) {
        engine::log::error("{} ad failed to open full screen content with error : {}", kind, error.message);
    }));
    // Storing the subscriptions keeps the handlers attached after this function returns.
    adEvents_.emplace_back(ad, std::move(subscriptions));
}
