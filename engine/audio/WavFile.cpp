/*
 * Checks the buffer, then writes a 44-byte header followed by the samples, putting every number
 * out byte by byte through put16 and put32. Failures are logged and returned as false.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <array>
#include <fstream>

namespace engine {

namespace {

// WAV is little-endian whatever the machine is.
void put16(std::ofstream& out, std::uint16_t v) {
    // Low byte first: 0x1234 is written as 0x34, 0x12.
    const std::array<char, 2> b{char(v & 0xff), char(v >> 8)};
    out.write(b.data(), 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    const std::array<char, 4> b{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b.data(), 4);
}

}  // namespace

bool saveWav(const PcmBuffer& pcm, const std::filesystem::path& file) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 ||
        pcm.samples.size() % std::size_t(pcm.channels) != 0) {
        log::error("saveWav {}: malformed buffer ({} channels, {} Hz, {} samples)", file.string(), pcm.channels,
                   pcm.sampleRate, pcm.samples.size());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        log::error("saveWav {}: cannot open for writing", file.string());
        return false;
    }
    const auto dataBytes = std::uint32_t(pcm.samples.size() * 2);
    const auto channels = std::uint16_t(pcm.channels);
    out.write("RIFF", 4);
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format block and 8 for the
    // data header, plus the samples. 100 mono samples give 200 data bytes and 236 here.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);  // size of the format block
    put16(out, 1);   // integer PCM
    put16(out, channels);
    put32(out, std::uint32_t(pcm.sampleRate));
    put32(out, std::uint32_t(pcm.sampleRate) * channels * 2);  // bytes per second
    put16(out, std::uint16_t(channels * 2));                   // bytes per frame
    put16(out, 16);                                            // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : pcm.samples) put16(out, std::uint16_t(s));
    // Pushes buffered bytes out now, so a late write error still shows in the check below.
    out.flush();
    if (!out) {
        log::error("saveWav {}: write failed", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
