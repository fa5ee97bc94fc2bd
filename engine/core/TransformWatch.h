#pragma once
// For a keeper of copies of many transforms' world values (the trigger pass keeps its volumes' places in one
// flat array): each watched transform has a token, and after a change of its world values the token is noted
// once, until the keeper takes the notes. A move that hands over its world position at once (a body's segments
// are moved so, by the body) leaves the position with the keeper where the keeper allows it for the token: the
// keeper then copies it from flat arrays instead of reading the transform again.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct TransformWatch {
    static constexpr std::uint32_t kPlaced = 1u << 31;  // on a note: the position is in places
    enum Noted : std::uint8_t { None, Placed, Stale };

    std::vector<std::uint32_t> notes;         // tokens, with kPlaced where only the position changed
    std::vector<std::uint8_t> noted;          // by token
    std::vector<std::uint8_t> placesAllowed;  // by token
    std::vector<glm::vec3> places;            // by token

    void resize(std::size_t tokens) {
        noted.resize(tokens, None);
        placesAllowed.resize(tokens, 0);
        places.resize(tokens, glm::vec3(0.0f));
    }
    // The values must be read again.
    void stale(std::uint32_t token) {
        if (noted[token] == Stale) return;
        noted[token] = Stale;  // after a placed note: both are taken, the placed ones first
        notes.push_back(token);
    }
    // On placesAllowed: the keeper is handed the place by the mover itself, so a handed-over position says
    // nothing new.
    static constexpr std::uint8_t kPlacedElsewhere = 2;

    void placed(std::uint32_t token, const glm::vec3& position) {
        const std::uint8_t allowed = placesAllowed[token];
        if (allowed == kPlacedElsewhere) return;
        if (!allowed) return stale(token);
        if (noted[token] == Stale) return;
        places[token] = position;
        if (noted[token] == Placed) return;
        noted[token] = Placed;
        notes.push_back(token | kPlaced);
    }
};

}  // namespace engine
