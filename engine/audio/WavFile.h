#pragma once
// Writes a PcmBuffer as a 16-bit PCM WAV file, for listening to generated sounds outside the game.
#include "engine/audio/PcmBuffer.h"

#include <filesystem>

namespace engine {

// Returns false, with an error line naming the file, when the buffer is malformed or the file cannot be written.
bool saveWav(const PcmBuffer& pcm, const std::filesystem::path& file);

}  // namespace engine
