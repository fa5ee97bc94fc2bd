/*
 * Packs a match's frames into a stream of one-byte ops with their operands, and unpacks it again.
 * Writer and reader carry the same running state (last wall step, name ids, last value by id,
 * pointer), which starts at zero on both sides and changes with each op. Most operands are
 * differences from that state, so a stream can only be read from its start and in order.
 * beginFrame comes first for each frame; the calls after it add to that frame.
 */
#include "game/tools/ReplayFrames.h"

#include "game/tools/ReplayBytes.h"

namespace {

// These numbers are the stored format, so changing one makes existing recordings unreadable.
// kAxisShort takes the whole range 0x40 to 0x7F, since its low six bits hold the name id: id 5 is
// written as 0x45. A new op must stay out of that range.
enum Op : std::uint8_t {
    kFrame = 1,             // a frame with the same wall step as the one before
    kFrameStep = 2,         // a frame with a new wall step: the change, zigzag
    kName = 3,              // the next name id: axis (1) or button (0), its text
    kAxis = 4,              // name id, change in steps (zigzag)
    kButton = 5,            // name id, held
    kPointer = 6,           // down, change in x and y (zigzag)
    kPress = 7,             // phase, path
    kPause = 8,             // the window asked for a pause before this frame
    kFill = 9,              // load number, filled
    kLife = 10,             // a new life's scene was built at this frame's end
    kHash = 11,             // the state's hash at this frame's end
    kFrameStepTenths = 12,  // a new wall step, changed by a whole number of tenths of a millisecond (zigzag)
    kAxisShort = 0x40,      // + name id below 64: the change in steps (zigzag), for the axes that move every frame
};

constexpr std::size_t kMaxNames = 4096;

}  // namespace

// The last step starts at 0, so a first step of 16700 is written as 167 tenths. If 16667 follows,
// the change of -33 is no multiple of 100 and goes out in microseconds; another 16667 after it
// needs only kFrame.
void ReplayFrameWriter::beginFrame(std::int64_t stepMicros, bool pauseRequested) {
    ReplayByteWriter w(out_);
    if (stepMicros == lastStep_) {
        w.u8(kFrame);
    } else {
        const std::int64_t change = stepMicros - lastStep_;
        if (change % 100 == 0) {
            w.u8(kFrameStepTenths);
            w.svarint(change / 100);
        } else {
            w.u8(kFrameStep);
            w.svarint(change);
        }
        lastStep_ = stepMicros;
    }
    // After the frame's op, because the reader gives the pause to the frame begun last.
    if (pauseRequested) w.u8(kPause);
    ++frames_;
}

// Ids are not written with the names: the reader gets them by counting kName ops, so names must be
// added in the order they are written. An axis and a button of the same name get separate ids. A
// new name writes its own op here, so callers must fetch the id before writing the first byte of
// theirs.
std::uint32_t ReplayFrameWriter::idOf(const std::string& name, bool axis) {
    for (std::uint32_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name && axisNames_[i] == axis) return i;
    }
    ReplayByteWriter w(out_);
    w.u8(kName);
    w.u8(axis ? 1 : 0);
    w.text(name);
    names_.push_back(name);
    axisNames_.push_back(axis);
    values_.push_back(0);
    return static_cast<std::uint32_t>(names_.size() - 1);
}

void ReplayFrameWriter::axis(const std::string& name, std::int32_t steps) {
    const std::uint32_t id = idOf(name, true);
    // A new name's value is 0, so an axis first seen at rest writes its name but no change.
    if (values_[id] == steps) return;
    ReplayByteWriter w(out_);
    if (id < 64) {
        w.u8(static_cast<std::uint8_t>(kAxisShort | id));
    } else {
        w.u8(kAxis);
        w.varint(id);
    }
    // Widened first, so that the difference of two 32-bit values can't overflow. From 512 to 500
    // it writes -12.
    w.svarint(static_cast<std::int64_t>(steps) - values_[id]);
    values_[id] = steps;
}

void ReplayFrameWriter::button(const std::string& name, bool held) {
    const std::uint32_t id = idOf(name, false);
    // Held is written as it is, not as a difference; a button counts as released until it is first
    // seen held.
    if (values_[id] == (held ? 1 : 0)) return;
    ReplayByteWriter w(out_);
    w.u8(kButton);
    w.varint(id);
    w.u8(held ? 1 : 0);
    values_[id] = held ? 1 : 0;
}

// Starts as up at 0, 0. A change in any of the three writes them all.
void ReplayFrameWriter::pointer(bool down, std::int32_t x, std::int32_t y) {
    if (down == pointerDown_ && x == pointerX_ && y == pointerY_) return;
    ReplayByteWriter w(out_);
    w.u8(kPointer);
    w.u8(down ? 1 : 0);
    w.svarint(static_cast<std::int64_t>(x) - pointerX_);
    w.svarint(static_cast<std::int64_t>(y) - pointerY_);
    pointerDown_ = down;
    pointerX_ = x;
    pointerY_ = y;
}

// An event, not a state: nothing is compared with the call before, so two presses of the same
// control are both written.
void ReplayFrameWriter::press(ReplayPress::Phase phase, const std::string& path) {
    ReplayByteWriter w(out_);
    w.u8(kPress);
    w.u8(static_cast<std::uint8_t>(phase));
    w.text(path);
}

void ReplayFrameWriter::fill(int loadNumber, bool filled) {
    ReplayByteWriter w(out_);
    w.u8(kFill);
    w.svarint(loadNumber);
    w.u8(filled ? 1 : 0);
}

void ReplayFrameWriter::lifeStarts() { out_.push_back(kLife); }

void ReplayFrameWriter::hash(std::uint64_t value) {
    ReplayByteWriter w(out_);
    w.u8(kHash);
    w.u64(value);
}

// Undoes the differences, so the frames returned hold absolute values. A failed check marks the
// reader and the case may still run to its end; the loop then stops and the result is dropped as a
// whole. A stream with no bytes gives no frames, not nullopt.
std::optional<ReplayFrames> ReplayFrames::read(std::span<const std::uint8_t> stream) {
    ReplayFrames out;
    ReplayByteReader in(stream);
    std::vector<std::int32_t> values;
    std::int64_t step = 0;
    bool down = false;
    std::int32_t x = 0, y = 0;
    // Everything but a frame belongs to the frame begun last; nothing may come before the first.
    auto current = [&]() -> ReplayFrame* {
        if (out.frames.empty()) {
            in.fail();
            return nullptr;
        }
        return &out.frames.back();
    };
    // The 0 returned on failure is no valid id, as there may be no names yet; callers must check
    // failed() before they index values with it.
    auto nameId = [&](bool axis) -> std::uint32_t {
        const std::uint64_t id = in.varint();
        if (id >= out.names.size() || out.isAxis[static_cast<std::size_t>(id)] != axis) in.fail();
        return in.failed() ? 0 : static_cast<std::uint32_t>(id);
    };
    auto readAxis = [&](std::uint32_t id) {
        const std::int64_t v = values[id] + in.svarint();
        if (v < -8192 || v > 8192) in.fail();  // an axis lies within ±1
        values[id] = static_cast<std::int32_t>(v);
        if (ReplayFrame* f = current()) f->axes.emplace_back(id, values[id]);
    };
    while (!in.atEnd() && !in.failed()) {
        const std::uint8_t op = in.u8();
        // Tests the top two bits: 0x45 gives axis id 5, while 0x85 goes on to the switch and fails
        // there.
        if ((op & 0xC0) == kAxisShort) {
            const std::uint32_t id = op & 0x3F;
            if (id >= out.names.size() || !out.isAxis[id]) {
                in.fail();
                break;
            }
            readAxis(id);
            continue;
        }
        switch (op) {
            case kFrame:
            case kFrameStep:
            case kFrameStepTenths: {
                // kFrame changes nothing here and so repeats the step before.
                if (op == kFrameStep) step += in.svarint();
                if (op == kFrameStepTenths) step += in.svarint() * 100;
                if (step < 0 || step > 3'600'000'000) in.fail();  // a step of more than an hour is no frame
                ReplayFrame frame;
                frame.stepMicros = step;
                out.frames.push_back(std::move(frame));
                break;
            }
            case kName:
                if (out.names.size() >= kMaxNames) in.fail();
                // names, isAxis and values must grow together, as one id indexes all three.
                out.isAxis.push_back(in.u8() != 0);
                out.names.push_back(in.text(256));
                values.push_back(0);
                break;
            case kAxis: {
                const std::uint32_t id = nameId(true);
                if (in.failed()) break;
                readAxis(id);
                break;
            }
            case kButton: {
                const std::uint32_t id = nameId(false);
                if (in.failed()) break;
                values[id] = in.u8() != 0 ? 1 : 0;
                if (ReplayFrame* f = current()) f->buttons.emplace_back(id, values[id] != 0);
                break;
            }
            case kPointer: {
                down = in.u8() != 0;
                // Summed in 64 bits so the range is checked before the values are narrowed. x is
                // read before y, in the order the writer put them.
                const std::int64_t nx = x + in.svarint(), ny = y + in.svarint();
                if (nx < -(1 << 24) || nx > (1 << 24) || ny < -(1 << 24) || ny > (1 << 24)) in.fail();
                x = static_cast<std::int32_t>(nx);
                y = static_cast<std::int32_t>(ny);
                if (ReplayFrame* f = current()) {
                    f->pointerChanged = true;
                    f->pointerDown = down;
                    f->pointerX = x;
                    f->pointerY = y;
                }
                break;
            }
            case kPress: {
                ReplayPress press;
                const std::uint8_t phase = in.u8();
                if (phase > 1) in.fail();
                press.phase = static_cast<ReplayPress::Phase>(phase);
                press.path = in.text(1024);
                if (ReplayFrame* f = current()) f->presses.push_back(std::move(press));
                break;
            }
            case kPause:
                if (ReplayFrame* f = current()) f->pauseRequested = true;
                break;
            case kFill: {
                ReplayFill fill;
                fill.loadNumber = static_cast<int>(in.svarint());
                fill.filled = in.u8() != 0;
                // Kept for the whole match, not by frame; the load number says which load it
                // answers.
                out.fills.push_back(fill);
                break;
            }
            case kLife:
                if (ReplayFrame* f = current()) f->lifeStarts = true;
                break;
            case kHash: {
                const std::uint64_t h = in.u64();
                if (ReplayFrame* f = current()) f->hash = h;
                break;
            }
            default: in.fail(); break;
        }
    }
    if (in.failed()) return std::nullopt;
    return out;
}
