#pragma once
// Registers every scene of the game with the engine by build index and name. The scene builders keep a reference
// to the run's data assets, which must outlive the engine.
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

struct DataAssets;
class Snake;
class Population;
class FoodManager;
class PhotonGameManager;
class adMobAdsScript;
class GameSettings;
class AdManager;
class BackSoundManipulate;
class LoadingPanelManger;
class RateManager;

class GameScenes {
public:
    static constexpr int kGalleryIndex = 100;
    static void registerAll(engine::Engine& engine, DataAssets& assets);
    // Clears the game's static instance fields (the program does it before its engine goes, tests between
    // cases), so none keeps objects past their engine.
    static void releaseStatics();

    // The static instance fields of a running game, set aside while a second engine of the game runs in the same
    // program (a recorded match watched from the game) and brought back after it.
    struct Statics {
        engine::OwningRef<Snake> player;
        engine::Ref<Population> population;
        engine::Ref<FoodManager> food;
        engine::Ref<PhotonGameManager> match;
        engine::Ref<adMobAdsScript> ads;
        engine::Ref<GameSettings> settings;
        engine::Ref<AdManager> adManager;
        engine::Ref<BackSoundManipulate> music;
        engine::Ref<LoadingPanelManger> loader;
        engine::Ref<RateManager> rate;
    };
    // Takes them out (the fields are empty afterwards).
    static Statics setStaticsAside();
    // Puts them back, over whatever the second engine left there.
    static void bringStaticsBack(Statics statics);
};
