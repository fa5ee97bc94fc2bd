#include "engine/core/Log.h"

int main() {
    engine::log::info("coil-arena: engine demo");
    return 0;
}
