#pragma once
// The trigger layers of the arena and which of them meet. Bodies never meet bodies: with thousands of segments
// in a match that keeps the trigger pass to the contacts that decide something.
namespace engine {
class LayerMatrix;
}

class ArenaLayers {
public:
    static constexpr int Body = 8;     // body segments (tag "Snake")
    static constexpr int Head = 9;     // heads (tag "Snake")
    static constexpr int Eater = 10;   // the eating volume at a head (tag "snakeHead")
    static constexpr int Food = 11;    // food items and boosters (tag "Food")
    static constexpr int Sensor = 12;  // a steering brain's sensing volume
    static constexpr int Magnet = 13;  // the magnet field

    // Heads meet bodies and heads; the eating volume meets food; the sensing volume meets bodies, heads and food;
    // the magnet field meets food. Nothing else among these layers meets; other layers are left as they are.
    static void configure(engine::LayerMatrix& layers);
};
