/*
 * Game objects are carried here from creation to release, with behaviour hooks called along the
 * way. New objects join a parent's children or the top-level list; during a build they are also
 * recorded, and the outermost endBuild wakes them. Waking puts a behaviour in the start queue, and
 * the per-frame loops then call only behaviours that are both live and started. Removal is queued
 * and carried out in flushRemovals, which runs the hooks, cuts the links, closes the gaps in the
 * lists and only then lets the memory go. Hooks may create, switch or remove objects at nearly
 * every step, so flags are set before hooks are called and loops go by index.
 */
#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

// All trees are walked while they are still whole; the holds in roots_ are released only
// afterwards, when the members are destroyed.
World::~World() {
    // Leaving the game: objects go without hooks, but never leave a subsystem pointing at a freed component.
    for (auto& root : roots_) {
        visitTree(*root, [](GameObject& o) {
            for (auto& c : o.components_) c->detached();
        });
    }
}

// Visits the object before its children. The size is read again at each step, so a child appended
// by a hook during the walk is visited too.
template <class Visit>
void World::visitTree(GameObject& object, const Visit& visit) {
    visit(object);
    auto& children = object.transform_.children_;
    for (std::size_t i = 0; i < children.size(); ++i) visitTree(*children[i], visit);
}

GameObject& World::createObject(InternedName name, Transform* parent) {
    GameObject::Made made;
    if (templateDepth_ > 0) {
        // Made by a template's builder: room for the components its first build gave this object.
        TemplateBuild& build = templateBuilds_[templateDepth_ - 1];
        // Objects are matched to the measured layout by creation order alone: the third object
        // made takes planned[2]. If the first build made three objects, a fourth has index 3 and
        // gets an empty layout, so no room is reserved for it.
        const std::size_t index = build.objects.size();
        const auto& planned = build.layout->objects;
        const ObjectTemplate::ObjectLayout room = build.layout->measured && index < planned.size()
                                                      ? planned[index]
                                                      : ObjectTemplate::ObjectLayout{};
        made = GameObject::make(*this, name, room.components, room.componentBytes);
        build.objects.push_back({made.object, made.room, made.roomEnd, {}});
    } else {
        made = GameObject::make(*this, name, 0, 0);
    }
    // The reference is taken from the hold first, because the hold itself is moved into the
    // owner's list below.
    ObjectHold object(made.object);
    GameObject& created = *object;
    ++objectsCreated_;
    if (parent) {
        created.transform_.parent_ = parent;
        // Without this mark world() would skip syncChain() and could derive the new object's place
        // from an ancestor's outdated pose.
        if (parent->posedFromHere()) created.transform_.setPosedAbove(true);
        created.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    // The object is already linked and visible to lookups, but its behaviours' creation hooks wait
    // for endBuild().
    if (buildDepth_ > 0) {
        created.awaitingBuild_ = true;
        awaitingAwake_.push_back(&created);
    }
    return created;
}

// The whole template is built inside one beginBuild/endBuild pair, and the root is placed before
// endBuild(), so awake() and onEnable() see the final position. Position and rotation are world
// values even when a parent is given.
GameObject& World::instantiate(const ObjectTemplate& objectTemplate, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    beginBuild();
    ObjectTemplate::Layout* layout = objectTemplate.layout();
    if (layout) {
        // An entry left by an earlier build at this depth is reused; the list grows only when
        // nesting goes deeper than before.
        if (templateDepth_ == templateBuilds_.size()) templateBuilds_.emplace_back();
        TemplateBuild& build = templateBuilds_[templateDepth_++];
        build.layout = layout;
        build.objects.clear();
    }
    GameObject& root = createObject(objectTemplate.internedName(), parent);
    if (objectTemplate) objectTemplate.build(root);
    if (layout) {
        // The reference may have moved: a nested build can grow the list.
        TemplateBuild& build = templateBuilds_[--templateDepth_];
        // The tally of the first finished build becomes the plan; later builds read it and leave
        // it unchanged.
        if (!layout->measured) {
            layout->measured = true;
            layout->objects.clear();
            for (const BuiltObject& built : build.objects) layout->objects.push_back(built.used);
        }
    }
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    endBuild();
    return root;
}

// Hands out the next aligned piece of an object's reserved room. The search runs from the
// innermost build and its newest object backwards, since the object being filled is usually the
// last one made. nullptr means the object belongs to no running template build, or its room is
// absent or too small.
void* World::roomInBuild(GameObject& object, std::size_t size, std::size_t align) {
    for (std::size_t depth = templateDepth_; depth-- > 0;) {
        auto& objects = templateBuilds_[depth].objects;
        for (std::size_t i = objects.size(); i-- > 0;) {
            BuiltObject& built = objects[i];
            if (built.object != &object) continue;
            // The tally is what the next build reserves; offsets as if the room began on the allocator's alignment,
            // as it does in a block.
            auto& used = built.used;
            // Counted even when no room can be given, so a first build without reserved room still
            // measures what is needed. With 20 bytes used, an 8-byte alignment and a size of 24,
            // the offset rounds up to 24 and the tally becomes 48.
            used.componentBytes = static_cast<std::uint32_t>((used.componentBytes + align - 1) / align * align + size);
            ++used.components;
            if (!built.room) return nullptr;
            const auto at = (reinterpret_cast<std::uintptr_t>(built.room) + align - 1) / align * align;
            // A component that does not fit leaves the room pointer where it was, so a smaller one
            // added later may still fit.
            if (at + size > reinterpret_cast<std::uintptr_t>(built.roomEnd)) return nullptr;
            built.room = reinterpret_cast<char*>(at + size);
            return reinterpret_cast<void*>(at);
        }
    }
    return nullptr;
}

// Only the outermost call does the waking; inner ones just lower the depth.
void World::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built = std::move(awakeScratch_);
    built.clear();
    // The list is taken away before any hook runs, so a hook that builds objects itself fills a
    // fresh awaitingAwake_ and wakes them in its own endBuild() without disturbing this loop.
    built.swap(awaitingAwake_);
    // All flags are cleared before the first hook: an awake() that adds a component to a later
    // object of the build, or switches that object, then gets the normal immediate treatment.
    for (GameObject* object : built) object->awaitingBuild_ = false;
    for (GameObject* object : built) {
        if (!object->isDestroyed() && object->activeInHierarchy_) awakenTree(*object);
    }
    built.clear();
    awakeScratch_ = std::move(built);
}

void World::awakenTree(GameObject& object) {
    // Only this object's own components: its children were recorded in the same build and come next.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            // Tested for each behaviour, because the hooks of the one before may have switched the
            // object off.
            if (!object.activeInHierarchy_) return;
            enterLive(*behaviour);
        }
    }
}

// Brings a behaviour to life as far as its state allows: awake() once in its lifetime, then
// onEnable() on each change to live. Both flags are set before their hooks, so a nested call from
// a hook does not repeat them.
void World::enterLive(Behaviour& behaviour) {
    GameObject& object = behaviour.gameObject();
    if (!object.activeInHierarchy_ || object.isDestroyed()) return;
    if (!behaviour.awoken_) {
        behaviour.awoken_ = true;
        behaviour.awake();
    }
    // The object's activity is tested again because awake() may have switched it off.
    if (behaviour.enabled() && !behaviour.live_ && object.activeInHierarchy_) {
        behaviour.live_ = true;
        // A behaviour switched off and on again before its start keeps its first place in the
        // queue instead of being queued twice.
        if (!behaviour.started_ && !behaviour.queuedForStart_) {
            behaviour.queuedForStart_ = true;
            startQueue_.push_back(&behaviour);
        }
        behaviour.onEnable();
    }
}

// Only a live behaviour gets onDisable(), so it pairs with an earlier onEnable(). Clearing the
// flag first keeps a nested call from repeating the hook.
void World::leaveLive(Behaviour& behaviour) {
    if (behaviour.live_) {
        behaviour.live_ = false;
        behaviour.onDisable();
    }
}

// A behaviour joins its hook lists at once, even on an inactive object or during a build; the run
// loops pass over it until it is live and started.
void World::componentAdded(GameObject& object, Component& component, std::uint32_t hooks) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->hooks_ = static_cast<std::uint16_t>(hooks);
        if (hooks & HookUpdate) addToList(update_, *behaviour, behaviour->updateSlot_);
        if (hooks & HookLateUpdate) addToList(lateUpdate_, *behaviour, behaviour->lateUpdateSlot_);
        if (hooks & HookFixedUpdate) addToList(fixedUpdate_, *behaviour, behaviour->fixedUpdateSlot_);
    }
    component.attached();
    // awakenTree() will find this component when the build ends, so its hooks must not run here.
    if (object.awaitingBuild_) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) enterLive(*behaviour);
}

void World::changeActivation(GameObject& object, bool activeInHierarchy) {
    if (object.activeInHierarchy_ == activeInHierarchy || object.isDestroyed()) return;
    object.activeInHierarchy_ = activeInHierarchy;
    // During a build only the flags change; endBuild() reads the resulting state and wakes the
    // object only if it ended up active.
    if (!object.awaitingBuild_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            object.components_[i]->activationChanged(activeInHierarchy);
            auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
            if (!behaviour) continue;
            if (activeInHierarchy) {
                enterLive(*behaviour);
            } else {
                leaveLive(*behaviour);
                engine_.routines().stopAll(*behaviour);
            }
            // A hook may have flipped the object back; that nested call has done the rest.
            if (object.activeInHierarchy_ != activeInHierarchy) return;
        }
    }
    auto& children = object.transform_.children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        // A child switched off by itself stays off when its parent comes on: it is passed false,
        // which matches its present state, so the call returns without touching its subtree.
        changeActivation(child, activeInHierarchy && child.activeSelf_);
    }
}

// Moves the object to the end of the new owner's list, keeping its local values, then brings its
// derived state (world values, pose mark, activity) in line with the new parent.
void World::reparent(GameObject& object, Transform* parent) {
    Transform& t = object.transform_;
    // This hold keeps the object alive between leaving the old list and entering the new one.
    ObjectHold owned(&object);
    auto& from = t.parent_ ? t.parent_->children_ : roots_;
    auto it = std::find(from.rbegin(), from.rend(), owned);
    // std::next(it).base() turns the reverse iterator into the forward iterator of the same
    // element, which erase() needs.
    if (it != from.rend()) from.erase(std::next(it).base());
    t.parent_ = parent;
    t.changed();
    if (t.posedAbove() != (parent && parent->posedFromHere())) t.setPosedAbove(!t.posedAbove());
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    changeActivation(object, parentActive && object.activeSelf_);
}

// An object is queued at most once. The queue holds it, and it stays active and can still be found
// until flushRemovals().
void World::destroy(GameObject& object) {
    if (object.isDestroyed() || object.removalQueued_) return;
    object.removalQueued_ = true;
    removalQueue_.emplace_back(&object);
}

// removeSceneObjects() tests this flag on top-level objects only, so on a child it would not keep
// anything.
void World::dontDestroyOnLoad(GameObject& object) {
    if (!COIL_VERIFY(!object.transform_.parent_,
                     "only a top-level object is kept across scene changes; pass its root (transform().root())")) {
        return;
    }
    object.persistent_ = true;
}

// Works in separate walks so that every onDisable() comes before the first onDestroy(), and all
// hooks see the tree still linked and its components attached. Only then are components detached
// and links cut.
void World::removeTree(GameObject& object) {
    if (object.activeInHierarchy_) {
        visitTree(object, [this](GameObject& o) {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) leaveLive(*b);
            }
        });
    }
    visitTree(object, [](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
            if (b && b->awoken_) b->onDestroy();
        }
    });
    visitTree(object, [this](GameObject& o) {
        o.destroyed_ = true;
        o.activeInHierarchy_ = false;
        for (auto& c : o.components_) {
            c->destroyed_ = true;
            c->detached();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->live_ = false;
                engine_.routines().stopAll(*b);
                engine_.scheduledCalls().cancelAll(*b);
                // The entry is set to null rather than erased, so the slots of other behaviours
                // hold until compactLists().
                removeFromList(update_, b->updateSlot_);
                removeFromList(lateUpdate_, b->lateUpdateSlot_);
                removeFromList(fixedUpdate_, b->fixedUpdateSlot_);
            }
        }
    });
    ObjectHold owned(&object);
    Transform* parent = object.transform_.parent_;
    if (parent) {
        auto& siblings = parent->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), owned);
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
    } else {
        rootsHaveGaps_ = true;  // removed roots are swept out in one pass after the flush
    }
    // A removed tree keeps its children (readable through an OwningRef), but nothing in it points at a parent any
    // more: an OwningRef to a child must not reach a parent that may already be freed.
    visitTree(object, [](GameObject& o) {
        o.transform_.parent_ = nullptr;
        o.transform_.worldValid_ = false;
        if (o.transform_.posedAbove()) o.transform_.setPosedAbove(false);
    });
    // The start queue may still point at behaviours in this tree, and compactLists() asks them
    // whether they are destroyed, so the tree must outlive that call.
    graveyard_.push_back(std::move(owned));
}

void World::flushRemovals() {
    if (removalQueue_.empty()) return;
    for (std::size_t i = 0; i < removalQueue_.size(); ++i) {  // hooks may queue more removals
        // A copy, because a hook that queues another removal can reallocate the queue. If a parent
        // and its child are both queued, removing the parent marks the child destroyed and the
        // child's own entry is skipped.
        ObjectHold object = removalQueue_[i];
        if (!object->isDestroyed()) removeTree(*object);
    }
    removalQueue_.clear();
    compactLists();
    graveyard_.clear();
}

void World::removeSceneObjects(bool includePersistent) {
    // Twice: objects made by the removal hooks of the first sweep belong to the old scene too.
    for (int sweep = 0; sweep < 2; ++sweep) {
        // destroy() only queues, so roots_ does not change under this loop.
        for (auto& root : roots_) {
            if (includePersistent || !root->persistent_) destroy(*root);
        }
        flushRemovals();
    }
}

void World::runApplicationQuit() {
    // The copy lets hooks add or move top-level objects without upsetting the loop; top-level
    // objects they create are not visited.
    std::vector<ObjectHold> roots = roots_;
    for (auto& root : roots) {
        if (!root || root->isDestroyed()) continue;
        visitTree(*root, [](GameObject& o) {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
                if (b && b->awoken_) b->onApplicationQuit();
            }
        });
    }
}

void World::addToList(HookList& list, Behaviour& behaviour, int& slot) {
    slot = static_cast<int>(list.items.size());
    list.items.push_back(&behaviour);
}

// A slot of -1 means the behaviour is not in the list, so a repeated call does nothing.
void World::removeFromList(HookList& list, int& slot) {
    if (slot < 0) return;
    list.items[static_cast<std::size_t>(slot)] = nullptr;
    list.hasGaps = true;
    slot = -1;
}

// Closes the gaps while keeping the order, and rewrites the slots to match: A, null, C becomes A,
// C with C's slot going from 2 to 1. Doing this inside a run loop would shift entries under its
// index.
void World::compactLists() {
    auto compact = [](HookList& list, int Behaviour::*slot) {
        if (!list.hasGaps) return;
        list.hasGaps = false;
        std::size_t kept = 0;
        for (Behaviour* b : list.items) {
            if (!b) continue;
            b->*slot = static_cast<int>(kept);
            list.items[kept++] = b;
        }
        list.items.resize(kept);
    };
    compact(update_, &Behaviour::updateSlot_);
    compact(lateUpdate_, &Behaviour::lateUpdateSlot_);
    compact(fixedUpdate_, &Behaviour::fixedUpdateSlot_);
    std::erase_if(startQueue_, [](Behaviour* b) { return !b || b->isDestroyed(); });
    if (rootsHaveGaps_) {
        rootsHaveGaps_ = false;
        std::erase_if(roots_, [](const ObjectHold& r) { return r->isDestroyed(); });
    }
}

void World::runStarts() {
    if (startQueue_.empty()) return;
    const std::size_t count = startQueue_.size();  // behaviours made by a start wait for the next frame
    bool startedAny = false;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = startQueue_[i];
        // An entry that is not live now stays in the queue, so a behaviour switched off before its
        // start gets it once it is live again.
        if (!b || !b->live_ || b->started_) continue;
        b->started_ = true;
        b->queuedForStart_ = false;
        // Emptied in place, since start() may append to the queue and the remaining indices must
        // hold; the nulls are swept out after the loop.
        startQueue_[i] = nullptr;
        startedAny = true;
        b->start();
    }
    if (startedAny) std::erase(startQueue_, nullptr);
}

void World::runUpdate() {
    // The count is fixed beforehand, so a behaviour added by an update() is first considered on
    // the next call. Going by index stays valid when the list reallocates.
    const std::size_t count = update_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = update_.items[i];
        if (b && b->live_ && b->started_) b->update();
    }
}

void World::runLateUpdate() {
    const std::size_t count = lateUpdate_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = lateUpdate_.items[i];
        if (b && b->live_ && b->started_) b->lateUpdate();
    }
}

void World::runFixedUpdate() {
    const std::size_t count = fixedUpdate_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = fixedUpdate_.items[i];
        // A behaviour whose start() has not run yet gets no fixed steps either.
        if (b && b->live_ && b->started_) b->fixedUpdate();
    }
}

// Returns the first match with parents before children. An inactive object hides its whole
// subtree, and nullptr means no active object has the name.
GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    auto search = [&](auto& self, GameObject& o) -> bool {
        if (!o.activeInHierarchy_) return false;
        if (o.name_ == name) {
            found = &o;
            return true;
        }
        for (auto& child : o.transform_.children_) {
            if (self(self, *child)) return true;
        }
        return false;
    };
    for (const auto& root : roots_) {
        if (root && search(search, *root)) break;
    }
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto search = [&](auto& self, GameObject& o) -> void {
        if (!o.activeInHierarchy_) return;
        if (o.tag_ == tag) out.push_back(&o);
        for (auto& child : o.transform_.children_) self(self, *child);
    };
    for (const auto& root : roots_) {
        if (root) search(search, *root);
    }
    return out;
}

// Takes the first entry of the full list, so all active trees are walked even when the match comes
// early.
GameObject* World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Unlike the lookups, this counts inactive objects as well.
std::size_t World::objectCount() const {
    std::size_t n = 0;
    auto count = [&](auto& self, const GameObject& o) -> void {
        ++n;
        for (auto& child : o.transform_.children_) self(self, *child);
    };
    for (const auto& root : roots_) {
        if (root) count(count, *root);
    }
    return n;
}

}  // namespace engine
