#pragma once
// A sound in memory: signed 16-bit samples at sampleRate frames per second. With two channels the samples are
// interleaved left, right, left, right...; frames() is the number of sample instants.
#include <cstdint>
#include <vector>

namespace engine {

struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 1;  // 1 mono or 2 stereo
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
