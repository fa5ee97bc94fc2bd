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

void dailyGiftManagement::onEnable() { invoke(&dailyGiftManagement::showAd, kAdDelaySeconds); }

void dailyGiftManagement::onDestroy() {
    rewardAll.clear();
    congrats.clear();
    congratsRevert.clear();
    updater.reset();
    dailyGiftsPanel.reset();
    mainMenuGUI.reset();
    adManager.reset();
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
    if (const auto* overlay = entry(congrats, day, "congratulation overlay")) (*overlay)->setActive(true);
    if (!coinManage) {
        engine::log::error("dailyGiftManagement: no progress record linked; the coins of day {} are lost", day);
        return;
    }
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
