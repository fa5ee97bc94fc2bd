#pragma once
// The ordered components of one game object. The object owns them: they are destroyed with it, never on their
// own. The entries may sit in the object's own block (a template's objects get room for the components the
// template gave them last time); a list that outgrows that room moves to an array of its own.
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;

// One entry: the component, read like the owning pointer it used to be (c->, *c, c.get()).
struct ComponentEntry {
    Component* component;
    Component* get() const { return component; }
    Component* operator->() const { return component; }
    Component& operator*() const { return *component; }
};

class ComponentList {
public:
    ComponentList() = default;
    ~ComponentList() {
        if (onHeap_) delete[] items_;
    }
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ComponentEntry& operator[](std::size_t i) const { return items_[i]; }
    const ComponentEntry* begin() const { return items_; }
    const ComponentEntry* end() const { return items_ + size_; }

private:
    friend class GameObject;

    // Room for the first entries, in the object's block; only while the list is empty.
    void useRoom(ComponentEntry* room, std::uint16_t capacity) {
        items_ = room;
        capacity_ = capacity;
    }
    void push(Component* component) {
        if (size_ == capacity_) grow();
        items_[size_++] = {component};
    }
    void grow() {
        const std::uint16_t capacity = static_cast<std::uint16_t>(capacity_ ? capacity_ * 2 : 4);
        auto* items = new ComponentEntry[capacity];
        for (std::uint16_t i = 0; i < size_; ++i) items[i] = items_[i];
        if (onHeap_) delete[] items_;
        items_ = items;
        capacity_ = capacity;
        onHeap_ = true;
    }

    ComponentEntry* items_ = nullptr;
    std::uint16_t size_ = 0;
    std::uint16_t capacity_ = 0;
    bool onHeap_ = false;
};

}  // namespace engine
