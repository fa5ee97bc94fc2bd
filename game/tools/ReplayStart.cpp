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
    const CoinsManager& c = assets.coins;
    ReplayRecords& r = file.records;
    r.persistantCoins = c.persistantCoins;
    r.gameOverCoins = c.gameOverCoins;
    r.gameOverScore = c.gameOverScore;
    r.totalGamesPlayed = c.totalGamesPlayed;
    r.totalKills = c.totalKills;
    r.totalPlayTime = c.totalPlayTime;
    r.bestScore = c.bestScore;
    r.bestSurvivaltime = c.bestSurvivaltime;
    r.ScoreLevel = c.ScoreLevel;
    r.SurvivaltimeLevel = c.SurvivaltimeLevel;
    r.currentLevelScore = c.currentLevelScore;
    r.currentLevelTime = c.currentLevelTime;
    r.oneTimeChecker = c.oneTimeChecker;
    r.savedTime = c.savedTime;
    r.daysPassed = c.daysPassed;
    r.skinPrefValue = assets.skinsGround.skinPrefValue;
    r.groundValue = assets.skinsGround.groundValue;
    r.UnlockedSkins = assets.skinsGround.UnlockedSkins;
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
    CoinsManager& c = assets.coins;
    c.persistantCoins = r.persistantCoins;
    c.gameOverCoins = r.gameOverCoins;
    c.gameOverScore = r.gameOverScore;
    c.totalGamesPlayed = r.totalGamesPlayed;
    c.totalKills = r.totalKills;
    c.totalPlayTime = r.totalPlayTime;
    c.bestScore = r.bestScore;
    c.bestSurvivaltime = r.bestSurvivaltime;
    c.ScoreLevel = r.ScoreLevel;
    c.SurvivaltimeLevel = r.SurvivaltimeLevel;
    c.currentLevelScore = r.currentLevelScore;
    c.currentLevelTime = r.currentLevelTime;
    c.oneTimeChecker = r.oneTimeChecker;
    c.savedTime = r.savedTime;
    c.daysPassed = r.daysPassed;
    assets.skinsGround.skinPrefValue = r.skinPrefValue;
    assets.skinsGround.groundValue = r.groundValue;
    assets.skinsGround.UnlockedSkins = r.UnlockedSkins;
    if (assets.skinsGround.UnlockedSkins.size() < SkinsGroundManager::lockableSkins) {
        assets.skinsGround.UnlockedSkins.resize(SkinsGroundManager::lockableSkins, false);
    }
    assets.timedDirectStart = r.timeMode;
    if (GameSettings::instance) GameSettings::instance->timeMode = r.timeMode;
    assets.statistics = file.statistics;

    // The store a match would find, in the engine's own store (a playback keeps it in memory).
    engine::Preferences& store = engine.preferences();
    saveLoadSystem::setData(store, c, assets.skinsGround);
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
