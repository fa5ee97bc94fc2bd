#include "engine/core/ObjectSlots.h"

#include <vector>

namespace engine::detail {

namespace {
struct Table {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;  // taken again last in, first out
};

// Never destroyed: an object of a static engine may be freed while the program ends.
Table& table() {
    static auto* made = new Table();
    return *made;
}
}  // namespace

std::uint32_t ObjectSlots::take() {
    Table& t = table();
    if (!t.free.empty()) {
        const std::uint32_t slot = t.free.back();
        t.free.pop_back();
        return slot;
    }
    t.generations.push_back(0);
    generations_ = t.generations.data();
    return static_cast<std::uint32_t>(t.generations.size() - 1);
}

void ObjectSlots::release(std::uint32_t slot) {
    Table& t = table();
    ++t.generations[slot];
    t.free.push_back(slot);
}

std::uint32_t ObjectSlots::inUse() {
    const Table& t = table();
    return static_cast<std::uint32_t>(t.generations.size() - t.free.size());
}

}  // namespace engine::detail
