#pragma once
// The identity links use: every game object takes a slot in one table for as long as its memory lives, and a link
// keeps the slot's number and the generation it had. Freeing the object moves the slot's generation on, so every
// old link to it (and to its components) tests empty, even once a newer object reuses the slot or the address.
//
// One table for the program, like the memory it stands for; objects are made and freed on the main thread only.
// A slot's generation is 32 bits: a link could only be confused after four billion objects came and went in the
// same slot while it was kept.
#include <cstdint>

namespace engine::detail {

class ObjectSlots {
public:
    // A slot for a new object, at its current generation.
    static std::uint32_t take();
    // The object in the slot is being freed: old links to it turn empty and the slot may be taken again.
    static void release(std::uint32_t slot);
    static std::uint32_t generation(std::uint32_t slot) { return generations_[slot]; }
    // Slots in use, for tests.
    static std::uint32_t inUse();

private:
    // Kept as a plain pointer, so that the inline read above is one load; the table behind it only grows.
    static inline std::uint32_t* generations_ = nullptr;
};

}  // namespace engine::detail
