#pragma once
// Lays pictures out on one big picture, each on a checkerboard cell so transparency shows: for looking at the
// generated art in one go (a test writes it to a PNG on request).
#include "engine/render/Pixmap.h"

#include <map>
#include <string>
#include <vector>

class ContactSheet {
public:
    // Pictures in the given order; a picture larger than cell is shown shrunk (nearest pixel) to fit.
    static engine::Pixmap compose(const std::map<std::string, engine::Pixmap>& pictures,
                                  const std::vector<std::string>& order, int cell = 144, int columns = 10);
};
