/*
 * Decides which arena layers meet by switching off each pair among the six and then switching on
 * the seven that matter.
 */
#include "game/scenes/ArenaLayers.h"

#include "engine/physics/LayerMatrix.h"

void ArenaLayers::configure(engine::LayerMatrix& layers) {
    const int all[] = {Body, Head, Eater, Food, Sensor, Magnet};
    // The clearing has to come first: after the calls below, it would switch their pairs off
    // again.
    for (int a : all) {
        for (int b : all) layers.setCollision(a, b, false);
    }
    layers.setCollision(Head, Body, true);
    layers.setCollision(Head, Head, true);
    layers.setCollision(Eater, Food, true);
    layers.setCollision(Sensor, Body, true);
    layers.setCollision(Sensor, Head, true);
    layers.setCollision(Sensor, Food, true);
    layers.setCollision(Magnet, Food, true);
}
