#pragma once
// The frames of a recorded match as a byte stream, written as the match is played and read back whole for
// playback. A frame says only what changed since the one before: the wall clock's step (measured runs), the
// axes and buttons the game saw, the pointer, and what happened around them (a pause the window asked for,
// the controls pressed, the advertising stand-in's decisions, a new life, a hash of the game's state).
// Axes and the pointer are on the Input's grids, so they are whole numbers here.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ReplayPress {
    enum class Phase : std::uint8_t {
        Input = 0,   // made by the pointer or the keys, while the UI handled the frame's input
        Update = 1,  // asked for during the updates (a tool playing the game), carried out after them
    };
    Phase phase = Phase::Input;
    std::string path;  // ObjectPath of the control
};

struct ReplayFrame {
    std::int64_t stepMicros = 0;
    bool pauseRequested = false;
    std::vector<std::pair<std::uint32_t, std::int32_t>> axes;  // name id, value in axis steps
    std::vector<std::pair<std::uint32_t, bool>> buttons;       // name id, held
    bool pointerChanged = false;
    bool pointerDown = false;
    std::int32_t pointerX = 0, pointerY = 0;  // in pointer steps
    std::vector<ReplayPress> presses;
    bool lifeStarts = false;            // a new life's scene was built at the end of this frame
    std::optional<std::uint64_t> hash;  // the game's state at the end of this frame
};

struct ReplayFill {
    int loadNumber = 0;
    bool filled = false;
};

// What the recorder writes, one call at a time.
class ReplayFrameWriter {
public:
    explicit ReplayFrameWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void beginFrame(std::int64_t stepMicros, bool pauseRequested);
    // The value of an axis or button as the game sees it this frame (only changes are written).
    void axis(const std::string& name, std::int32_t steps);
    void button(const std::string& name, bool held);
    void pointer(bool down, std::int32_t x, std::int32_t y);
    void press(ReplayPress::Phase phase, const std::string& path);
    void fill(int loadNumber, bool filled);
    void lifeStarts();
    void hash(std::uint64_t value);
    std::uint64_t frames() const { return frames_; }

private:
    std::uint32_t idOf(const std::string& name, bool axis);

    std::vector<std::uint8_t>& out_;
    std::vector<std::string> names_;
    std::vector<bool> axisNames_;
    std::vector<std::int32_t> values_;  // by name id: the last axis steps or held flag written
    std::int64_t lastStep_ = 0;
    bool pointerDown_ = false;
    std::int32_t pointerX_ = 0, pointerY_ = 0;
    std::uint64_t frames_ = 0;
};

struct ReplayFrames {
    std::vector<std::string> names;
    std::vector<bool> isAxis;  // by name id: an axis, or a button
    std::vector<ReplayFrame> frames;
    std::vector<ReplayFill> fills;

    // The frames, or nullopt when the stream is damaged.
    static std::optional<ReplayFrames> read(std::span<const std::uint8_t> stream);
};
