// Writes valid save files of several shapes into a folder, as the fuzzer's starting corpus.
#include "engine/serial/NrbfWriter.h"
#include "game/progress/GameConfiguration.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Serializes GameConfiguration values and stores each result as one file in the folder given on
// the command line. Three files come from toSaveFile(), differing in text, numbers and library
// name. The last is put together record by record with NrbfWriter, whose ids must agree with each
// other across the calls.
void put(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nrbf_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    GameConfiguration plain;
    put(folder / "null-text.fun", plain.toSaveFile());
    GameConfiguration full;
    full.persistantCoins = 1200;
    full.totalPlayTime = 0.1f;
    full.savedTime = "2024-01-01T00:00:00+02:00";
    full.check5 = 1;
    put(folder / "full.fun", full.toSaveFile());
    // 200 letters plus a character of two bytes in UTF-8 make 202 bytes; above 127, the format's
    // length prefix takes a second byte.
    full.savedTime = std::string(200, 'x') + "\u00e9";
    put(folder / "long-text.fun", full.toSaveFile("Other"));

    // The text as a reference to a string written first, and a second object of the class (ClassWithId).
    std::vector<engine::NrbfWriter::MemberValue> values;
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        switch (field.kind) {
            case GameConfiguration::FieldKind::Int: values.emplace_back(engine::NrbfPrimitive(std::int32_t{3})); break;
            case GameConfiguration::FieldKind::Real: values.emplace_back(engine::NrbfPrimitive(1.5f)); break;
            // 9 is the id given to "shared" below.
            case GameConfiguration::FieldKind::Text: values.emplace_back(engine::NrbfReference{9}); break;
        }
    }
    engine::NrbfWriter writer;
    // The root is object 5, written last, so reading it means following its class to object 1 and
    // its text to string 9.
    writer.writeHeader(5);
    writer.writeString(9, "shared");
    writer.writeLibrary(2, GameConfiguration::defaultLibraryName);
    writer.writeClass(1, GameConfiguration::layout(2), values);
    writer.writeClassWithId(5, 1, values);
    writer.writeMessageEnd();
    put(folder / "references.fun", writer.bytes());
    return 0;
}
