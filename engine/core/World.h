#pragma once
// Owns every game object of the running game and carries out their life cycle: creation hooks, activation,
// the per-frame hook lists and removal at the end of the frame.
//
// Ownership: the world owns the top-level objects, each object owns its children and its components. Links
// (Ref) own nothing; a removed tree is freed at the end of the frame that removed it unless an OwningRef holds it.
// Removal itself always happens at one point, flushRemovals(), at the end of the frame.
//
// Hook order, documented once:
//  - creation: awake then onEnable per behaviour, component by component, objects in creation order;
//  - activation and deactivation: the object first, then its children in order (pre-order);
//  - removal: onDisable of every live behaviour of the tree, then onDestroy of every awoken one, both pre-order.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Engine;

class World {
public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    GameObject& createObject(InternedName name, Transform* parent = nullptr);
    GameObject& instantiate(const ObjectTemplate& objectTemplate, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
    // Creation hooks of objects made between beginBuild and the matching endBuild wait until endBuild.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    // Queues the object (and its children) for removal at the end of the frame.
    void destroy(GameObject& object);
    // Keeps a top-level object (and its children) across scene changes.
    void dontDestroyOnLoad(GameObject& object);

    // Lookups among objects active in the hierarchy (scene-wide, depth first, in creation order).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;

    const std::vector<ObjectHold>& roots() const { return roots_; }
    std::size_t objectCount() const;
    // Objects made since the world was, for counting the work of a frame.
    std::uint64_t objectsCreated() const { return objectsCreated_; }

    // --- frame phases, called by the engine's frame ---
    void runStarts();
    void runUpdate();
    void runLateUpdate();
    void runFixedUpdate();
    void flushRemovals();
    // Removes every object at once, with hooks; objects kept across scene changes stay unless told.
    void removeSceneObjects(bool includePersistent = false);
    void runApplicationQuit();

    // --- called by GameObject and Transform ---
    void componentAdded(GameObject& object, Component& component, std::uint32_t hooks);
    void changeActivation(GameObject& object, bool activeInHierarchy);
    void reparent(GameObject& object, Transform* parent);
    // Room in the object's block for a component added while its template builds it, or nullptr.
    void* roomInBuild(GameObject& object, std::size_t size, std::size_t align);

private:
    friend class Behaviour;
    struct HookList {
        std::vector<Behaviour*> items;
        bool hasGaps = false;
    };

    void enterLive(Behaviour& behaviour);
    void leaveLive(Behaviour& behaviour);
    void awakenTree(GameObject& object);
    void removeTree(GameObject& object);
    void compactLists();
    void addToList(HookList& list, Behaviour& behaviour, int& slot);
    void removeFromList(HookList& list, int& slot);
    template <class Visit>
    static void visitTree(GameObject& object, const Visit& visit);
    template <class T>
    static T* findInTree(const GameObject& object);
    template <class T>
    static void findAllInTree(const GameObject& object, std::vector<T*>& out);

    // An object made by a template's builder, and the room left in its block.
    struct BuiltObject {
        GameObject* object;
        char* room;
        char* roomEnd;
        ObjectTemplate::ObjectLayout used;
    };
    // A template being built (templates may instantiate others inside their builders).
    struct TemplateBuild {
        ObjectTemplate::Layout* layout = nullptr;
        std::vector<BuiltObject> objects;
    };

    Engine& engine_;
    std::vector<TemplateBuild> templateBuilds_;  // entries past templateDepth_ are kept for their capacity
    std::size_t templateDepth_ = 0;
    std::vector<ObjectHold> roots_;
    std::vector<ObjectHold> removalQueue_;
    std::vector<ObjectHold> graveyard_;  // removed trees, released after the lists are compacted
    std::vector<GameObject*> awaitingAwake_;
    std::vector<GameObject*> awakeScratch_;  // endBuild's copy, kept for its capacity
    std::vector<Behaviour*> startQueue_;
    HookList update_;
    HookList lateUpdate_;
    HookList fixedUpdate_;
    int buildDepth_ = 0;
    std::uint64_t objectsCreated_ = 0;
    bool rootsHaveGaps_ = false;
};

template <class T>
T* World::findInTree(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (T* own = object.getComponent<T>()) return own;
    for (int i = 0; i < object.transform().childCount(); ++i) {
        if (T* found = findInTree<T>(object.transform().child(i).gameObject())) return found;
    }
    return nullptr;
}

template <class T>
void World::findAllInTree(const GameObject& object, std::vector<T*>& out) {
    if (!object.activeInHierarchy()) return;
    object.getComponents<T>(out);
    for (int i = 0; i < object.transform().childCount(); ++i)
        findAllInTree<T>(object.transform().child(i).gameObject(), out);
}

template <class T>
T* World::findObjectOfType() const {
    for (const auto& root : roots_) {
        if (root && !root->isDestroyed()) {
            if (T* found = findInTree<T>(*root)) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
        if (root && !root->isDestroyed()) findAllInTree<T>(*root, out);
    }
    return out;
}

}  // namespace engine
