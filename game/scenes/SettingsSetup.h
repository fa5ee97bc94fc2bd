#pragma once
// The objects that outlive a scene, as scene data: the settings object (with the deployment's leaderboard
// identifiers and the links to the music) and the music keeper with its two tracks. The menu scene brings them;
// a match started directly makes them itself, and later copies remove themselves as usual.
namespace engine {
class Engine;
}

class BackSoundManipulate;
class GameSettings;
struct DataAssets;

class SettingsSetup {
public:
    // The music keeper ("BackSound"): the menu track "musicMenu" and the match track "musicMatch", looping.
    static BackSoundManipulate& buildMusicKeeper(engine::Engine& engine, DataAssets& assets);
    // The settings object ("GameSettings").
    static GameSettings& buildGameSettings(engine::Engine& engine, DataAssets& assets, BackSoundManipulate* keeper);
    // Both, unless they already exist (a match reached through the menu, or a respawn).
    static void ensureForMatch(engine::Engine& engine, DataAssets& assets);
};
