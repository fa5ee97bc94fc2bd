#pragma once
// The gift calendar: seven gift buttons, one per day, each adding a fixed number of coins. The days that can be
// claimed follow CoinsManager::daysPassed; the days already paid are kept in the record (claimedGiftDays), so a
// day is paid once, whatever restarts, matches or openings of the calendar come between, and a paid day shows
// its claimed marker. The panel asks for an interstitial each time it opens.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <array>
#include <vector>

class CoinsManager;
class MainMenuGUI;
class adMobAdsScript;
class coinsUpdate;

class dailyGiftManagement : public engine::Behaviour {
public:
    static constexpr int kDays = 7;
    // Coins of day d at entry d - 1.
    static constexpr std::array<int, kDays> kCoinsPerDay{120, 180, 250, 300, 390, 460, 560};
    static constexpr double kAdDelaySeconds = 0.75;

    dailyGiftManagement();

    CoinsManager* coinManage = nullptr;
    // Entry d - 1 belongs to day d (seven empty slots until the scene data fills them).
    std::vector<engine::Ref<engine::Button>> rewardAll;
    std::vector<engine::Ref<engine::GameObject>> congrats;        // the overlay shown when a day is claimed
    std::vector<engine::Ref<engine::GameObject>> congratsRevert;  // the claimed marker, in place of the button
    engine::Ref<coinsUpdate> updater;                             // the panel's coin label
    // Declared for the scene data; nothing uses them.
    engine::Ref<engine::GameObject> dailyGiftsPanel;
    engine::Ref<MainMenuGUI> mainMenuGUI;
    engine::Ref<adMobAdsScript> adManager;

    // Every opening of the panel: the paid days show their marker; an interstitial 0.75 s later (the panel does
    // not wait for it).
    void onEnable() override;
    void showAd();

    // Makes the buttons of days 1 to daysPassed + 1 (at most 7) interactable; never makes one non-interactable.
    void interactAbilityToggle();

    // Claim day d: its overlay, its coins, the label, and the day marked paid in the record. A day already paid
    // pays nothing again. Whether a button can be pressed is the only guard against an early claim.
    void day1On() { dayOn(1); }
    void day2On() { dayOn(2); }
    void day3On() { dayOn(3); }
    void day4On() { dayOn(4); }
    void day5On() { dayOn(5); }
    void day6On() { dayOn(6); }
    void day7On() { dayOn(7); }
    bool claimed(int day) const;

    // Close day d's overlay: the claimed marker replaces the button.
    void day1Off() { dayOff(1); }
    void day2Off() { dayOff(2); }
    void day3Off() { dayOff(3); }
    void day4Off() { dayOff(4); }
    void day5Off() { dayOff(5); }
    void day6Off() { dayOff(6); }
    void day7Off() { dayOff(7); }

    // The record, the label and every day's button, overlay and marker (the three panel links nothing uses are
    // left out).
    void expectLinks(engine::LinkList& links) const override;

private:
    void dayOn(int day);
    void dayOff(int day);
    void showClaimedDays();
};
