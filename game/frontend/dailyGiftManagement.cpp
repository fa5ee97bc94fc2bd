#include "game/frontend/dailyGiftManagement.h"

#include "engine/core/Assert.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/frontend/coinsUpdate.h"
#include "game/progress/CoinsManager.h"
#include "game/settings/adMobAdsScript.h"

#include <algorithm>
#include <cstddef>

namespace {

// Day d's entry of a list the builder fills.
template <class T>
const engine::Ref<T>& entry(const std::vector<engine::Ref<T>>& list, int day) {
    const auto index = static_cast<std::size_t>(day - 1);
    COIL_ASSERT(index < list.size(), "a gift list holds one entry per day: fill all seven in the scene builder");
    return list[index];
}

}  // namespace

dailyGiftManagement::dailyGiftManagement() : rewardAll(kDays), congrats(kDays), congratsRevert(kDays) {}

void dailyGiftManagement::onEnable() {
    showClaimedDays();
    invoke(&dailyGiftManagement::showAd, kAdDelaySeconds);
}

bool dailyGiftManagement::claimed(int day) const {
    return coinManage && day >= 1 && day <= kDays && (coinManage->claimedGiftDays >> (day - 1) & 1) != 0;
}

void dailyGiftManagement::showClaimedDays() {
    for (int day = 1; day <= kDays; ++day) {
        if (!claimed(day)) continue;
        const auto index = static_cast<std::size_t>(day - 1);
        // A day paid on an earlier opening: its marker, as its close left it. (Quiet about entries not linked
        // yet: the panel may be enabled while the builder is still linking it.)
        if (index < congrats.size() && congrats[index] && congrats[index]->activeSelf()) continue;  // just claimed
        if (index < congratsRevert.size() && congratsRevert[index]) congratsRevert[index]->setActive(true);
        if (index < rewardAll.size() && rewardAll[index]) rewardAll[index]->gameObject().setActive(false);
    }
}

void dailyGiftManagement::showAd() {
    if (!adMobAdsScript::instance) {
        engine::log::error("dailyGiftManagement: no advertisement manager in the scene; no advertisement shown");
        return;
    }
    adMobAdsScript::instance->showInterstitialAd();
}

void dailyGiftManagement::interactAbilityToggle() {
    // Day d is claimable once daysPassed >= d - 1; beyond the seventh day there is nothing more to open.
    const int lastDay = std::min(coinManage->daysPassed, kDays - 1) + 1;  // no overflow for a huge count
    for (int day = 1; day <= lastDay; ++day) {
        entry(rewardAll, day)->setInteractable(true);
    }
}

void dailyGiftManagement::dayOn(int day) {
    if (claimed(day)) {
        engine::log::info("dailyGiftManagement: the gift of day {} was paid already", day);
        return;
    }
    entry(congrats, day)->setActive(true);
    coinManage->claimedGiftDays |= 1 << (day - 1);
    coinManage->persistantCoins += kCoinsPerDay[static_cast<std::size_t>(day - 1)];
    updater->coinsUpdater();
}

void dailyGiftManagement::dayOff(int day) {
    entry(congrats, day)->setActive(false);
    entry(congratsRevert, day)->setActive(true);
    entry(rewardAll, day)->gameObject().setActive(false);
}

void dailyGiftManagement::expectLinks(engine::LinkList& links) const {
    links.expect("coinManage", coinManage);
    links.expect("updater", updater);
    links.expectEach("rewardAll", rewardAll);
    links.expectEach("congrats", congrats);
    links.expectEach("congratsRevert", congratsRevert);
}
