#include "game/frontend/dailyGiftManagement.h"

#include "engine/core/Log.h"
#include "game/frontend/coinsUpdate.h"
#include "game/progress/CoinsManager.h"
#include "game/settings/adMobAdsScript.h"

#include <algorithm>
#include <cstddef>

namespace {

// The day's entry of a designer-filled list, or none (one error line) when the slot is missing or empty.
template <class T>
const engine::Ref<T>* entry(const std::vector<engine::Ref<T>>& list, int day, const char* field) {
    const auto index = static_cast<std::size_t>(day - 1);
    if (index >= list.size() || !list[index]) {
        engine::log::error("dailyGiftManagement: no {} linked for day {}", field, day);
        return nullptr;
    }
    return &list[index];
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
        // A day paid on an earlier opening: its marker, as its close left it. (Quiet about missing entries: the
        // handlers report them when they are used.)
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
    if (!coinManage) {
        engine::log::error("dailyGiftManagement: no progress record linked; no gift can be claimed");
        return;
    }
    // Day d is claimable once daysPassed >= d - 1; beyond the seventh day there is nothing more to open.
    const int lastDay = std::min(coinManage->daysPassed, kDays - 1) + 1;  // no overflow for a huge count
    for (int day = 1; day <= lastDay; ++day) {
        if (const auto* button = entry(rewardAll, day, "gift button")) (*button)->setInteractable(true);
    }
}

void dailyGiftManagement::dayOn(int day) {
    if (claimed(day)) {
        engine::log::info("dailyGiftManagement: the gift of day {} was paid already", day);
        return;
    }
    if (const auto* overlay = entry(congrats, day, "congratulation overlay")) (*overlay)->setActive(true);
    if (!coinManage) {
        engine::log::error("dailyGiftManagement: no progress record linked; the coins of day {} are lost", day);
        return;
    }
    coinManage->claimedGiftDays |= 1 << (day - 1);
    coinManage->persistantCoins += kCoinsPerDay[static_cast<std::size_t>(day - 1)];
    if (!updater) {
        engine::log::error("dailyGiftManagement: no coin label linked; the panel shows the old balance");
        return;
    }
    updater->coinsUpdater();
}

void dailyGiftManagement::dayOff(int day) {
    if (const auto* overlay = entry(congrats, day, "congratulation overlay")) (*overlay)->setActive(false);
    if (const auto* marker = entry(congratsRevert, day, "claimed marker")) (*marker)->setActive(true);
    if (const auto* button = entry(rewardAll, day, "gift button")) (*button)->gameObject().setActive(false);
}
