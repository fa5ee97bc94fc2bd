/*
 * Drives the loading screen through a held-back load: shows its progress, then waits, then lets
 * the scene activate.
 */
#include "game/loading/LoaderProgress.h"

#include "engine/ui/Slider.h"

engine::Routine LoaderProgress::follow(std::shared_ptr<engine::AsyncOperation> operation,
                                       engine::Ref<engine::GameObject> progressBar,
                                       engine::Ref<engine::GameObject> loaderCanvas) {
    // The test comes after the update, so a load already past 0.9 still sets the bar once.
    do {
        co_await engine::realtime(100);
        if (engine::Slider* bar = progressBar ? progressBar->getComponent<engine::Slider>() : nullptr) {
            bar->setValue(operation->progress());
        }
    } while (operation->progress() < 0.9f);
    co_await engine::realtime(1000);
    operation->allowSceneActivation = true;
    if (loaderCanvas) loaderCanvas->setActive(false);
}
