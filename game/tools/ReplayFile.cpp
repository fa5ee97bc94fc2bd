/*
 * Turns a recording into the bytes of a replay file and back. A file is a plain header (magic,
 * format, build version, unpacked size, checksum) followed by one zlib stream holding the payload.
 * The payload has no field names or tags: payloadOf() and parsePayload(), with their write and
 * read helpers, must list the same fields in the same order. Reading goes from the outside in, and
 * each stage has its own error text, so the payload is parsed only once the header, the size, the
 * checksum and the version have been accepted.
 */
#include "game/tools/ReplayFile.h"

#include "engine/services/BinaryFile.h"
#include "game/tools/ReplayBytes.h"

#include <fmt/format.h>
#include <zlib.h>

#include <cstring>

namespace {

// The order here is the format. A field added, dropped or moved must change in readRecords() too,
// or every value after it is read from the wrong bytes.
void writeRecords(ReplayByteWriter& w, const ReplayRecords& r) {
    for (int v : {r.persistantCoins, r.gameOverCoins, r.gameOverScore, r.totalGamesPlayed, r.totalKills}) w.svarint(v);
    w.f32(r.totalPlayTime);
    w.svarint(r.bestScore);
    w.f32(r.bestSurvivaltime);
    w.varint(r.ScoreLevel.size());
    for (int v : r.ScoreLevel) w.svarint(v);
    w.varint(r.SurvivaltimeLevel.size());
    for (float v : r.SurvivaltimeLevel) w.f32(v);
    w.svarint(r.currentLevelScore);
    w.f32(r.currentLevelTime);
    w.u8(r.oneTimeChecker ? 1 : 0);
    w.text(r.savedTime);
    w.svarint(r.daysPassed);
    w.svarint(r.skinPrefValue);
    w.svarint(r.groundValue);
    w.varint(r.UnlockedSkins.size());
    for (bool v : r.UnlockedSkins) w.u8(v ? 1 : 0);
    w.u8(r.timeMode ? 1 : 0);
    w.varint(r.preferences.size());
    for (const auto& [key, value] : r.preferences) {
        w.text(key);
        w.svarint(value);
    }
}

int readInt(ReplayByteReader& r) { return static_cast<int>(r.svarint()); }

void readRecords(ReplayByteReader& in, ReplayRecords& r) {
    for (int* v : {&r.persistantCoins, &r.gameOverCoins, &r.gameOverScore, &r.totalGamesPlayed, &r.totalKills})
        *v = readInt(in);
    r.totalPlayTime = in.f32();
    r.bestScore = readInt(in);
    r.bestSurvivaltime = in.f32();
    // Each entry takes at least one byte, so count() limits the resize to what the input could
    // really hold. On a bad count it gives 0 and the loop does nothing.
    r.ScoreLevel.resize(in.count());
    for (int& v : r.ScoreLevel) v = readInt(in);
    // Floats take four bytes each, which gives a tighter limit than the default of one.
    r.SurvivaltimeLevel.resize(in.count(4));
    for (float& v : r.SurvivaltimeLevel) v = in.f32();
    r.currentLevelScore = readInt(in);
    r.currentLevelTime = in.f32();
    r.oneTimeChecker = in.u8() != 0;
    r.savedTime = in.text(256);
    r.daysPassed = readInt(in);
    r.skinPrefValue = readInt(in);
    r.groundValue = readInt(in);
    r.UnlockedSkins.resize(in.count());
    for (std::size_t i = 0; i < r.UnlockedSkins.size(); ++i) r.UnlockedSkins[i] = in.u8() != 0;
    r.timeMode = in.u8() != 0;
    // Two bytes is the smallest pair: a zero length for an empty key, and a one-byte value.
    r.preferences.resize(in.count(2));
    for (auto& [key, value] : r.preferences) {
        key = in.text(256);
        value = readInt(in);
    }
}

void writeDeployment(ReplayByteWriter& w, const engine::DeploymentSettings& d) {
    for (const std::string* s :
         {&d.interstitialUnitId, &d.rewardedUnitId, &d.adKeyword, &d.leaderboardEndless, &d.leaderboardTimed}) {
        w.text(*s);
    }
    const engine::LocalAdSettings& a = d.localAds;
    w.f64(a.fillRate);
    w.u8(a.offline ? 1 : 0);
    w.f64(a.loadSeconds);
    w.f64(a.frequencyCapSeconds);
    w.u8(a.frequencyCapAppliesToRewarded ? 1 : 0);
    w.f64(a.closableAfterSeconds);
    w.f64(a.rewardedLengthSeconds);
}

// Mirrors writeDeployment(). The reader fails on a text longer than 1024 bytes.
void readDeployment(ReplayByteReader& in, engine::DeploymentSettings& d) {
    for (std::string* s :
         {&d.interstitialUnitId, &d.rewardedUnitId, &d.adKeyword, &d.leaderboardEndless, &d.leaderboardTimed}) {
        *s = in.text(1024);
    }
    engine::LocalAdSettings& a = d.localAds;
    a.fillRate = in.f64();
    a.offline = in.u8() != 0;
    a.loadSeconds = in.f64();
    a.frequencyCapSeconds = in.f64();
    a.frequencyCapAppliesToRewarded = in.u8() != 0;
    a.closableAfterSeconds = in.f64();
    a.rewardedLengthSeconds = in.f64();
}

// The player's place at the last death is not among the stored counters, so reading leaves that
// field untouched.
void writeStatistics(ReplayByteWriter& w, const MatchStatistics& s) {
    for (int v :
         {s.livesStarted, s.kills, s.deathsPlayer, s.deathsAi, s.timeUps, s.itemsEaten, s.gameOvers, s.respawns}) {
        w.svarint(v);
    }
}

void readStatistics(ReplayByteReader& in, MatchStatistics& s) {
    for (int* v : {&s.livesStarted, &s.kills, &s.deathsPlayer, &s.deathsAi, &s.timeUps, &s.itemsEaten, &s.gameOvers,
                   &s.respawns}) {
        *v = readInt(in);
    }
}

std::vector<std::uint8_t> payloadOf(const ReplayFile& f) {
    std::vector<std::uint8_t> out;
    // Only a hint to save regrowing: the two large parts plus room for the small fields.
    out.reserve(f.frames.size() + f.report.size() + 1024);
    ReplayByteWriter w(out);
    w.varint(f.seed);
    // An optional is stored as a presence byte and then a value, with 0.0 written when there is
    // none. The layout is thus the same either way, and the reader must consume the value even
    // when it ignores it. The last advertising close and endLifeAt work the same way.
    w.u8(f.fixedFrameTime ? 1 : 0);
    w.f64(f.fixedFrameTime.value_or(0.0));
    w.svarint(f.screenWidth);
    w.svarint(f.screenHeight);
    w.text(f.recordedAt);
    w.u8(static_cast<std::uint8_t>(f.ending));
    w.varint(f.frameCount);
    w.svarint(f.bestPoints);
    w.svarint(f.lives);

    const engine::Time::State& t = f.time;
    w.svarint(t.wallMicros);
    // The same six doubles, in the same order, are read back in parsePayload().
    for (double v : {t.wallNow, t.wallLastFrame, t.gameTime, t.sceneStart, t.timeScale, t.physicsAccumulator}) w.f64(v);
    w.varint(t.frame);
    w.svarint(t.holds);
    for (std::uint64_t word : f.random) w.u64(word);
    w.u8(f.hasAdvertising ? 1 : 0);
    w.svarint(f.advertising.loadCount);
    w.u8(f.advertising.lastClosedAt ? 1 : 0);
    w.f64(f.advertising.lastClosedAt.value_or(0.0));
    writeDeployment(w, f.deployment);
    writeRecords(w, f.records);
    writeStatistics(w, f.statistics);
    w.u8(f.endLifeAt ? 1 : 0);
    w.f64(f.endLifeAt.value_or(0.0));
    w.bytes(f.frames);
    w.text(f.report);
    return out;
}

// Reads straight through without stopping at an error, since a failed reader gives zeros from then
// on. The verdict comes in the last line, and f may be half filled when it is false.
bool parsePayload(std::span<const std::uint8_t> bytes, ReplayFile& f) {
    ReplayByteReader in(bytes);
    f.seed = in.varint();
    const bool fixed = in.u8() != 0;
    const double dt = in.f64();
    if (fixed) f.fixedFrameTime = dt;
    f.screenWidth = readInt(in);
    f.screenHeight = readInt(in);
    f.recordedAt = in.text(64);
    const std::uint8_t ending = in.u8();
    // SoFar serves as the highest valid value, so an ending added after it must raise this limit.
    // The cast below still runs on a bad value, but the failure makes the whole parse return
    // false.
    if (ending > static_cast<std::uint8_t>(ReplayFile::Ending::SoFar)) in.fail();
    f.ending = static_cast<ReplayFile::Ending>(ending);
    f.frameCount = in.varint();
    f.bestPoints = readInt(in);
    f.lives = readInt(in);

    engine::Time::State& t = f.time;
    t.wallMicros = in.svarint();
    for (double* v : {&t.wallNow, &t.wallLastFrame, &t.gameTime, &t.sceneStart, &t.timeScale, &t.physicsAccumulator}) {
        *v = in.f64();
    }
    t.frame = in.varint();
    t.holds = readInt(in);
    for (std::uint64_t& word : f.random) word = in.u64();
    f.hasAdvertising = in.u8() != 0;
    f.advertising.loadCount = readInt(in);
    const bool closed = in.u8() != 0;
    const double closedAt = in.f64();
    if (closed) f.advertising.lastClosedAt = closedAt;
    readDeployment(in, f.deployment);
    readRecords(in, f.records);
    readStatistics(in, f.statistics);
    const bool endsLife = in.u8() != 0;
    const double endLifeAt = in.f64();
    if (endsLife) f.endLifeAt = endLifeAt;
    // The length is read without a limit of its own, because take() checks it against the bytes
    // left.
    const auto frames = in.take(in.count(0));
    f.frames.assign(frames.begin(), frames.end());
    f.report = in.text(std::size_t{1} << 20);
    // Values that decode well can still be unusable: a screen side must be 1 to 16384 and a fixed
    // frame time above 0 and at most 1. A NaN frame time fails both comparisons and is refused
    // too.
    const bool sane = f.screenWidth > 0 && f.screenHeight > 0 && f.screenWidth <= 16384 && f.screenHeight <= 16384 &&
                      (!f.fixedFrameTime || (*f.fixedFrameTime > 0.0 && *f.fixedFrameTime <= 1.0));
    // atEnd() also refuses leftover bytes, a sign that writer and reader disagree on the layout.
    return !in.failed() && in.atEnd() && sane;
}

// Covers the format, version and size as well as the packed data, so a damaged header is caught as
// well. The fields are written exactly as toBytes() writes them; a change to one must be made in
// the other.
std::uint32_t crcOf(std::uint16_t format, const std::string& version, std::uint64_t size,
                    std::span<const std::uint8_t> packed) {
    std::vector<std::uint8_t> head;
    ReplayByteWriter w(head);
    w.u32(format);
    w.text(version);
    w.u64(size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, head.data(), static_cast<uInt>(head.size()));
    // In pieces: uInt may be narrower than the payload's size.
    for (std::size_t at = 0; at < packed.size(); at += 1u << 30) {
        const std::size_t n = std::min<std::size_t>(packed.size() - at, 1u << 30);
        crc = crc32(crc, packed.data() + at, static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(crc);
}

// Inflates exactly out.size() bytes; nullptr, or what is wrong.
const char* unpack(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& out) {
    // Zeroed fields select zlib's default allocators and must be set before inflateInit.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "the file cannot be unpacked (zlib would not start)";
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // One call with Z_FINISH is enough because the output buffer already has the announced size.
    // Z_STREAM_END comes only when the stream is complete and all of it fitted.
    const int result = inflate(&z, Z_FINISH);
    const bool inputLeft = z.avail_in > 0;
    const uInt roomLeft = z.avail_out;
    inflateEnd(&z);
    if (result == Z_STREAM_END) {
        // If the header says 1000 bytes and the stream ends after 900, 100 are left over and the
        // file is refused.
        if (roomLeft > 0) return "the file is damaged (less recorded data than its header says)";
        if (inputLeft) return "the file is damaged (bytes follow the recorded data)";
        return nullptr;
    }
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_STREAM_ERROR) {
        return "the file is damaged (its compressed data does not unpack)";
    }
    // Z_BUF_ERROR: either the input ran out (a cut-off file) or the output did (more data than announced).
    if (roomLeft == 0 && inputLeft) return "the file is damaged (more recorded data than its header says)";
    return "the file is truncated (the recorded data ends early)";
}

}  // namespace

// fromBytes() plays only files whose version equals this text exactly, so a new version makes
// older recordings unplayable.
const char* ReplayFile::thisBuild() { return COIL_VERSION; }

std::vector<std::uint8_t> ReplayFile::toBytes() const {
    const std::vector<std::uint8_t> payload = payloadOf(*this);
    // The worst-case size goes in as the buffer's capacity, and compress2 puts the real size in
    // its place; the resize below trims the rest. An empty result means compression failed.
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, payload.data(), static_cast<uLong>(payload.size()), 9) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kMagic, kMagic + 8);
    ReplayByteWriter w(out);
    w.u32(kFormat);
    w.text(buildVersion);
    // The unpacked size, which lets the reader allocate its buffer once and tell too much data
    // from too little.
    w.u64(payload.size());
    // Over the compressed bytes: a flip in the few bits zlib itself ignores is caught too.
    w.u32(crcOf(kFormat, buildVersion, payload.size(), packed));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::optional<ReplayFile> ReplayFile::fromBytes(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        // A short file that matches the start of the magic is a cut-off replay: "COILR" is
        // reported as truncated, "PK" as not a replay at all.
        error = bytes.size() < 8 && std::memcmp(bytes.data(), kMagic, bytes.size()) == 0
                    ? "the file is truncated (it ends inside its header)"
                    : "not a coil-arena replay (it does not start with COILRPLY)";
        return std::nullopt;
    }
    ReplayByteReader head(bytes.subspan(8));
    const std::uint32_t format = head.u32();
    const std::string version = head.text(64);
    const std::uint64_t size = head.u64();
    const std::uint32_t crc = head.u32();
    if (head.failed()) {
        error = "the file is truncated (it ends inside its header)";
        return std::nullopt;
    }
    // Must come before the payload buffer is allocated, since the size is still an unchecked
    // number from the file.
    if (size > kMaxPayloadBytes) {
        error = fmt::format("the file is damaged (its header claims {} bytes of recording)", size);
        return std::nullopt;
    }
    // The header's length varies with the version text, so the data's start is found from what the
    // reader has left. With a five-character version the header takes 8 + 4 + 6 + 8 + 4 = 30
    // bytes, and a 100-byte file leaves 70.
    const auto packed = bytes.subspan(bytes.size() - head.left());
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(size));
    if (const char* problem = unpack(packed, payload)) {
        error = problem;
        return std::nullopt;
    }
    // Checked after unpacking, so a cut-off file gets the more exact message from unpack(). The
    // range test is needed because the cast drops the high bits: 0x10001 would be summed as format
    // 1.
    if (crcOf(static_cast<std::uint16_t>(format), version, size, packed) != crc || format > 0xFFFF) {
        error = "the file is damaged (its checksum does not match)";
        return std::nullopt;
    }
    // Comes after the checksum, so a damaged version text is reported as damage and not as another
    // build's recording.
    if (format != kFormat || version != COIL_VERSION) {
        error = fmt::format(
            "recorded by coil-arena {} (replay format {}); this is coil-arena {} (format {}), which "
            "cannot play it",
            version, format, COIL_VERSION, kFormat);
        return std::nullopt;
    }
    ReplayFile file;
    file.buildVersion = version;
    if (!parsePayload(payload, file)) {
        error = "the file is damaged (its contents do not read as a recording)";
        return std::nullopt;
    }
    return file;
}

// A file that cannot be read, or is refused under kMaxFileBytes, passes on the error from
// BinaryFile; otherwise the text comes from fromBytes().
std::optional<ReplayFile> ReplayFile::read(const std::filesystem::path& path, std::string& error) {
    const engine::BinaryFile::ReadResult read = engine::BinaryFile::read(path, kMaxFileBytes);
    if (!read.bytes) {
        error = read.error;
        return std::nullopt;
    }
    return fromBytes(*read.bytes, error);
}
