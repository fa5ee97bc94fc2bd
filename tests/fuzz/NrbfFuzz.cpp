// Feeds arbitrary bytes to the stream reader and to the snapshot mapping. Besides crashes, leaks and undefined
// behaviour (caught by the sanitizers), it checks that every accepted snapshot writes and reads back unchanged.
#include "engine/serial/NrbfReader.h"
#include "game/progress/GameConfiguration.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const engine::NrbfReadResult read = engine::NrbfReader::read(bytes);
    if (!read && read.error.record.empty()) std::abort();  // every refusal names its record

    std::string error;
    const std::optional<GameConfiguration> snapshot = GameConfiguration::fromSaveFile(bytes, error);
    if (!snapshot) return 0;
    const std::vector<std::uint8_t> written = snapshot->toSaveFile();
    const std::optional<GameConfiguration> again = GameConfiguration::fromSaveFile(written, error);
    if (!again || again->toSaveFile() != written) std::abort();
    return 0;
}
