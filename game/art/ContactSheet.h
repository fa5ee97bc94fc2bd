#pragma once
// Lays pictures out on one big picture, each on a checkerboard cell so transparency shows: for looking at the
// generated art in one go (a test writes it to a PNG on request).
#include "engine/render/Pixmap.h"

#include <map>
#include <string>
#include <vector>

class ContactSheet {
public:
    // Pictures in the given order, each enlarged by zoom and then shrunk if needed to fit its cell (nearest pixel).
    static engine::Pixmap compose(const std::map<std::string, engine::Pixmap>& pictures,
                                  const std::vector<std::string>& order, int cell = 144, int columns = 10,
                                  float zoom = 1.0f);
};
