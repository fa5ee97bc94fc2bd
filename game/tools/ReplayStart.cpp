#include "game/tools/ReplayStart.h"

#include "engine/core/Engine.h"
#include "engine/services/LocalAdvertisingService.h"
#include "engine/services/Preferences.h"
#include "game/progress/saveLoadSystem.h"
#include "game/scenes/DataAssets.h"
#include "game/settings/GameSettings.h"
#include "game/tools/ReplayFile.h"

namespace {

// The preferences a match reads besides the records' own keys.
constexpr const char* kMatchPreferences[] = {"ControlPref", "hiScore", "LoggedIn", "MusicOn", "EffectsMuted", "Skin"};

// Every record field a replay carries, paired with its copy in the file: one list for both directions, so a field
// added here is taken and given back alike.
template <class Coins, class Skins, class Records, class Copy>
void eachRecordField(Coins& c, Skins& s, Records& r, Copy copy) {
    copy(c.persistantCoins, r.persistantCoins);
    copy(c.gameOverCoins, r.gameOverCoins);
    copy(c.gameOverScore, r.gameOverScore);
    copy(c.totalGamesPlayed, r.totalGamesPlayed);
    copy(c.totalKills, r.totalKills);
    copy(c.totalPlayTime, r.totalPlayTime);
    copy(c.bestScore, r.bestScore);
    copy(c.bestSurvivaltime, r.bestSurvivaltime);
    copy(c.ScoreLevel, r.ScoreLevel);
    copy(c.SurvivaltimeLevel, r.SurvivaltimeLevel);
    copy(c.currentLevelScore, r.currentLevelScore);
    copy(c.currentLevelTime, r.currentLevelTime);
    copy(c.oneTimeChecker, r.oneTimeChecker);
    copy(c.savedTime, r.savedTime);
    copy(c.daysPassed, r.daysPassed);
    copy(s.skinPrefValue, r.skinPrefValue);
    copy(s.groundValue, r.groundValue);
    copy(s.UnlockedSkins, r.UnlockedSkins);
}

}  // namespace

void ReplayStart::capture(engine::Engine& engine, const DataAssets& assets, ReplayFile& file) {
    file.buildVersion = COIL_VERSION;
    file.seed = engine.config().seed;
    file.fixedFrameTime = engine.time().fixedFrameTime();
    file.screenWidth = engine.screen().width;
    file.screenHeight = engine.screen().height;
    file.time = engine.time().state();
    file.random = engine.random().state();
    file.deployment = engine.deployment();
    if (auto* ads = dynamic_cast<engine::LocalAdvertisingService*>(&engine.advertising())) {
        file.hasAdvertising = true;
        file.advertising = ads->state();
    }
    eachRecordField(assets.coins, assets.skinsGround, file.records, [](const auto& from, auto& to) { to = from; });
    ReplayRecords& r = file.records;
    // A match started from the menu takes its mode from the settings that outlive scenes; one started directly
    // from the command line, before they exist, from the run's assets.
    r.timeMode = GameSettings::instance ? GameSettings::instance->timeMode : assets.timedDirectStart;
    r.preferences.clear();
    for (const char* key : kMatchPreferences) {
        if (engine.preferences().hasKey(key)) r.preferences.emplace_back(key, engine.preferences().getInt(key));
    }
    file.statistics = assets.statistics;
}

void ReplayStart::restore(const ReplayFile& file, engine::Engine& engine, DataAssets& assets) {
    const ReplayRecords& r = file.records;
    eachRecordField(assets.coins, assets.skinsGround, r, [](auto& to, const auto& from) { to = from; });
    if (assets.skinsGround.UnlockedSkins.size() < SkinsGroundManager::lockableSkins) {
        assets.skinsGround.UnlockedSkins.resize(SkinsGroundManager::lockableSkins, false);
    }
    assets.timedDirectStart = r.timeMode;
    if (GameSettings::instance) GameSettings::instance->timeMode = r.timeMode;
    assets.statistics = file.statistics;

    // The store a match would find, in the engine's own store (a playback keeps it in memory).
    engine::Preferences& store = engine.preferences();
    saveLoadSystem::setData(store, assets.coins, assets.skinsGround);
    for (const auto& [key, value] : r.preferences) store.setInt(key, value);

    engine.deployment() = file.deployment;
    engine.screen().width = file.screenWidth;
    engine.screen().height = file.screenHeight;
    if (file.hasAdvertising) {
        if (auto* ads = dynamic_cast<engine::LocalAdvertisingService*>(&engine.advertising()))
            ads->restore(file.advertising);
    }
    engine.random().setState(file.random);
    engine.time().restore(file.time);
}
