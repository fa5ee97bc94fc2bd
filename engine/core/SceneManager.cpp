/*
 * Holds the table of scenes and carries out changes between them. The load calls only note a build
 * index; applyPendingChange() later acts on it, so the code that asks for a load finishes before
 * its scene goes away. An asynchronous load takes at least two such calls, one to prepare and one
 * to activate. Both kinds of load end in switchTo(), which clears the old scene, raises the events
 * and runs the builder.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder, Preparer prepare) {
    // A build index is unique: registering it again replaces the earlier scene. Pointers from
    // entryFor() do not outlive a change to this list.
    std::erase_if(scenes_, [&](const Entry& e) { return e.info.buildIndex == buildIndex; });
    scenes_.push_back({{buildIndex, std::move(name)}, std::move(builder), std::move(prepare)});
}

bool SceneManager::hasScene(std::string_view name) const { return entryFor(name) != nullptr; }

std::vector<SceneInfo> SceneManager::registeredScenes() const {
    std::vector<SceneInfo> out;
    for (const Entry& e : scenes_) out.push_back(e.info);
    std::sort(out.begin(), out.end(),
              [](const SceneInfo& a, const SceneInfo& b) { return a.buildIndex < b.buildIndex; });
    return out;
}

const SceneManager::Entry* SceneManager::entryFor(int buildIndex) const {
    for (const Entry& e : scenes_) {
        if (e.info.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

const SceneManager::Entry* SceneManager::entryFor(std::string_view name) const {
    for (const Entry& e : scenes_) {
        if (e.info.name == name) return &e;
    }
    return nullptr;
}

void SceneManager::loadScene(int buildIndex) {
    if (!entryFor(buildIndex)) {
        log::error("no scene with build index {}", buildIndex);
        return;
    }
    // One plain request is kept, so a later one in the same frame replaces it.
    pendingLoad_ = buildIndex;
}

void SceneManager::loadScene(std::string_view name) {
    const Entry* entry = entryFor(name);
    if (!entry) {
        log::error("no scene named \"{}\"", name);
        return;
    }
    pendingLoad_ = entry->info.buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    return startAsync(entryFor(name), name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    return startAsync(entryFor(buildIndex), std::to_string(buildIndex));
}

// Only one asynchronous load is kept. A replaced operation is no longer updated, so a caller still
// holding it never sees it done.
std::shared_ptr<AsyncOperation> SceneManager::startAsync(const Entry* entry, std::string_view asked) {
    if (!entry) {
        log::error("no scene \"{}\" to load", asked);
        return nullptr;
    }
    if (pendingAsync_) log::info("scene load of \"{}\" replaces one that had not activated", entry->info.name);
    pendingAsync_ = std::make_shared<AsyncOperation>();
    pendingAsyncIndex_ = entry->info.buildIndex;
    return pendingAsync_;
}

// An activation wins over a plain load and drops it. While the operation is being prepared or
// activation is not allowed, a plain load still goes through and the asynchronous one stays
// pending.
void SceneManager::applyPendingChange() {
    if (pendingAsync_) {
        AsyncOperation& op = *pendingAsync_;
        if (!op.prepared_) {
            if (const Entry* entry = entryFor(pendingAsyncIndex_); entry && entry->prepare) entry->prepare(engine_);
            op.prepared_ = true;
            op.progress_ = 0.9f;
        } else if (op.allowSceneActivation) {
            // Both requests are cleared before the switch, so a load that the new scene's builder
            // or an event handler asks for is kept for the next call.
            std::shared_ptr<AsyncOperation> finished = std::move(pendingAsync_);
            pendingLoad_.reset();
            switchTo(pendingAsyncIndex_);
            finished->progress_ = 1.0f;
            finished->done_ = true;
            return;
        }
    }
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        pendingLoad_.reset();
        switchTo(index);
    }
}

// Follows the choice applyPendingChange() would make now: an unprepared operation does not count,
// since the next call only prepares it.
std::string SceneManager::pendingSceneName() const {
    std::optional<int> index;
    if (pendingAsync_ && pendingAsync_->prepared_ && pendingAsync_->allowSceneActivation) index = pendingAsyncIndex_;
    else if (pendingLoad_) index = *pendingLoad_;
    const Entry* entry = index ? entryFor(*index) : nullptr;
    return entry ? entry->info.name : std::string();
}

void SceneManager::switchTo(int buildIndex) {
    const Entry* entry = entryFor(buildIndex);
    if (!entry) {
        log::error("no scene with build index {}", buildIndex);
        return;
    }
    const Entry target = *entry;  // a builder may register scenes; keep our own copy
    // Build index -1 means no scene has been active yet, so the first switch raises no
    // sceneUnloaded.
    const bool hadScene = active_.buildIndex >= 0;
    const SceneInfo old = active_;
    engine_.world().removeSceneObjects();
#if defined(__GLIBC__)
    // The old scene's objects are freed by now. The allocator keeps the pages they held, so without this every
    // match's high-water mark of snakes and food (and the holes between what lives on) would stay resident for
    // the rest of the run; freed pages go back to the system here, at a moment a scene change costs anyway.
    malloc_trim(0);
#endif
    // Handlers still see the old scene as activeScene() here, though its objects are gone.
    if (hadScene) sceneUnloaded(old);
    active_ = target.info;
    engine_.time().restartSceneTime();
    sceneBuilding(active_);
    engine_.world().beginBuild();
    if (target.builder) target.builder(engine_);
    engine_.world().endBuild();
    sceneLoaded(active_);
}

}  // namespace engine
