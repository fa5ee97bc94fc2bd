/*
 * Keeps recordings as files whose names alone carry their number and points; the contents are
 * never opened here. No index is held: each query lists the folder again, so files added or
 * deleted from outside show up at the next call. Saving writes the new file first, then deletes
 * earlier ones under the same number, then prunes.
 */
#include "game/tools/ReplayFolder.h"

#include "engine/core/Log.h"
#include "engine/services/BinaryFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

namespace {

constexpr std::string_view kPrefix = "match-";
constexpr std::string_view kSuffix = ".replay";

// Twelve digits fit a long long, so from_chars in parseName can't overflow and its result needs no
// check; points are held to nine digits to fit an int.
bool digitsOnly(std::string_view s) {
    return !s.empty() && s.size() <= 12 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// "match-000042-1730.replay" loses its prefix and suffix, and "000042-1730" splits at the first
// dash into 42 and 1730. A second dash would land in the points and fail the digit check. The
// entry's file is left for the caller to set.
std::optional<ReplayFolder::Entry> ReplayFolder::parseName(const std::string& name) {
    std::string_view s = name;
    if (!s.starts_with(kPrefix) || !s.ends_with(kSuffix)) return std::nullopt;
    s = s.substr(kPrefix.size(), s.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = s.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view number = s.substr(0, dash), points = s.substr(dash + 1);
    if (!digitsOnly(number) || !digitsOnly(points) || points.size() > 9) return std::nullopt;
    Entry e;
    std::from_chars(number.data(), number.data() + number.size(), e.number);
    std::from_chars(points.data(), points.data() + points.size(), e.points);
    return e;
}

std::vector<ReplayFolder::Entry> ReplayFolder::list() const {
    std::vector<Entry> out;
    std::error_code ec;
    // The error_code forms don't throw: a folder that is missing or can't be opened gives an empty
    // list.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto e = parseName(it->path().filename().string());
        if (!e) continue;
        e->file = it->path();
        out.push_back(*e);
    }
    // By value, not by text, as the zero padding ends at six digits; latest, nextNumber and prune
    // rely on the largest number being last.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return out;
}

std::optional<ReplayFolder::Entry> ReplayFolder::best() const {
    const auto all = list();
    if (all.empty()) return std::nullopt;
    // The newest of equal scores: the run a player most likely means.
    return *std::max_element(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.points != b.points ? a.points < b.points : a.number < b.number;
    });
}

std::optional<ReplayFolder::Entry> ReplayFolder::latest() const {
    const auto all = list();
    if (all.empty()) return std::nullopt;
    return all.back();
}

long long ReplayFolder::nextNumber() const {
    const auto all = list();
    return all.empty() ? 1 : all.back().number + 1;
}

std::optional<std::filesystem::path> ReplayFolder::find(const std::string& name) const {
    // Only names of ours: a name read from elsewhere (the leaderboard's database) never leads out of the folder.
    if (!parseName(name)) return std::nullopt;
    const std::filesystem::path file = folder_ / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> ReplayFolder::save(std::span<const std::uint8_t> bytes, int points,
                                                        std::string& error) const {
    return save(bytes, nextNumber(), points, error);
}

std::optional<std::filesystem::path> ReplayFolder::save(std::span<const std::uint8_t> bytes, long long number,
                                                        int points, std::string& error) const {
    if (!engine::BinaryFile::createFolder(folder_, error)) return std::nullopt;
    const auto earlier = list();
    // Negative points become 0, since a minus sign would make a name that parseName refuses.
    const std::filesystem::path file = folder_ / fmt::format("match-{:06}-{}.replay", number, std::max(0, points));
    if (!engine::BinaryFile::replace(file, bytes, error)) return std::nullopt;
    // Only once the new one is in place: a failed write keeps the earlier recording of the match.
    for (const Entry& e : earlier) {
        // With equal points the name is the same and replace has already put the new file there,
        // so it must not be deleted.
        if (e.number != number || e.file.filename() == file.filename()) continue;
        std::error_code ec;
        std::filesystem::remove(e.file, ec);
    }
    prune();
    return file;
}

void ReplayFolder::prune() const {
    std::vector<Entry> all = list();
    std::set<long long> keep;
    // Needs list's order, so it runs before the sort by points. A number in both groups counts
    // once: with 16 to 25 newest and 11 to 20 best, fifteen stay.
    for (std::size_t i = 0; i < all.size() && i < kKeepLast; ++i) keep.insert(all[all.size() - 1 - i].number);
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.points != b.points ? a.points > b.points : a.number > b.number;
    });
    for (std::size_t i = 0; i < all.size() && i < kKeepBest; ++i) keep.insert(all[i].number);
    for (const Entry& e : all) {
        if (keep.count(e.number)) continue;
        std::error_code ec;
        std::filesystem::remove(e.file, ec);
        if (ec) engine::log::error("could not delete the old replay {}: {}", e.file.string(), ec.message());
    }
}
