#pragma once
// Writes a Pixmap to a PNG file, for screenshots and for looking at generated art.
#include "engine/render/Pixmap.h"

#include <filesystem>

namespace engine {

// Returns false, with an error line naming the file, when the picture is empty or cannot be written.
bool savePng(const Pixmap& pixmap, const std::filesystem::path& file);

}  // namespace engine
