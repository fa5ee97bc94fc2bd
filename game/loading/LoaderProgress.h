#pragma once
// The second half of both scene loaders (the menu's and the match's): while a load with activation held back
// runs, the loader's bar follows its progress every 100 ms of wall-clock time; a second after the load is ready
// the new scene may activate and the loader is hidden. Wall-clock waits: neither the time scale nor held game
// time slows a loader. Run it as a routine of the behaviour that started the load.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <memory>

class LoaderProgress {
public:
    // progressBar: the object holding the loader's Slider (0 to 1); loaderCanvas: the overlay, hidden at the end.
    static engine::Routine follow(std::shared_ptr<engine::AsyncOperation> operation,
                                  engine::Ref<engine::GameObject> progressBar,
                                  engine::Ref<engine::GameObject> loaderCanvas);
};
