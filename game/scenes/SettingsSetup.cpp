/*
 * Makes the music keeper and the settings object and links them to the shared assets.
 * ensureForMatch() looks for a living instance of each first and builds just what is absent, the
 * keeper before the settings, because the settings take a link to it.
 */
#include "game/scenes/SettingsSetup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/DataAssets.h"
#include "game/settings/BackSoundManipulate.h"
#include "game/settings/GameSettings.h"

BackSoundManipulate& SettingsSetup::buildMusicKeeper(engine::Engine& engine, DataAssets& assets) {
    engine::GameObject& keeperObject = engine.createObject("BackSound");
    // Each track is a child of the keeper, so it lives and goes with it.
    auto track = [&](const char* name, const char* clip) -> engine::AudioSource& {
        auto& source = engine.createObject(name, &keeperObject.transform()).addComponent<engine::AudioSource>();
        source.clip = engine.audioClips().load(clip);
        source.loop = true;
        source.group = engine::AudioSource::Group::Music;
        return source;
    };
    engine::AudioSource& menu = track("MenuTrack", "musicMenu");
    engine::AudioSource& match = track("MatchTrack", "musicMatch");
    auto& keeper = keeperObject.addComponent<BackSoundManipulate>();
    keeper.soundManage = assets.sounds;
    // The order counts: index 0 is the menu track, index 1 the match track.
    keeper.backAudioArray = {engine::Ref<engine::AudioSource>::to(menu), engine::Ref<engine::AudioSource>::to(match)};
    return keeper;
}

GameSettings& SettingsSetup::buildGameSettings(engine::Engine& engine, DataAssets& assets,
                                               BackSoundManipulate* keeper) {
    auto& settings = engine.createObject("GameSettings").addComponent<GameSettings>();
    settings.leadeboardEndless = engine.deployment().leaderboardEndless;
    settings.leadeboardTimed = engine.deployment().leaderboardTimed;
    settings.scriptableSoundsObj = assets.sounds;
    // The keeper may be null; the link to the music then stays as it was.
    if (keeper) settings.backSoundobj = engine::Ref<BackSoundManipulate>::to(keeper);
    return settings;
}

void SettingsSetup::ensureForMatch(engine::Engine& engine, DataAssets& assets) {
    BackSoundManipulate* keeper = BackSoundManipulate::instance ? BackSoundManipulate::instance.get() : nullptr;
    if (!keeper) keeper = &buildMusicKeeper(engine, assets);
    if (!GameSettings::instance) {
        GameSettings& settings = buildGameSettings(engine, assets, keeper);
        // Set only on an object made here, so settings that already exist keep the mode they hold.
        settings.timeMode = assets.timedDirectStart;
    }
}
