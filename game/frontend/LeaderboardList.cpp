/*
 * Fills ranking rows that already exist from a list of runs. One pass pairs row k with run k, so
 * the caller's order decides the places, surplus rows are hidden and runs beyond the last row are
 * dropped. The text helpers turn a run's raw values into label text, with a fallback for unusable
 * input.
 */
#include "game/frontend/LeaderboardList.h"

#include "engine/core/LinkList.h"
#include "game/frontend/ReplayButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

std::string LeaderboardList::modeText(const std::string& mode) {
    std::string text;
    // Only ASCII a to z are shifted, whatever the locale; other bytes pass through unchanged.
    for (const char c : mode) text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text.empty() ? "-" : text;
}

// A negative, infinite or NaN life counts as 0 and reads "0:00".
std::string LeaderboardList::lifeText(double seconds) {
    // Whole seconds, rounded down: a life of 59.9 s has not lasted a minute.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, std::isfinite(seconds) ? seconds : 0.0)));
    // 3725 s gives "1:02:05": 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5.
    if (whole >= 3600) return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string LeaderboardList::dateText(const std::string& playedAtUtc) {
    // The stamp starts with the date, "yyyy-MM-dd"; anything shorter is not a stamp of ours.
    if (playedAtUtc.size() < 10) return "-";
    return playedAtUtc.substr(0, 10);
}

void LeaderboardList::show(const std::vector<engine::LeaderboardRun>& runs) {
    emptyText->text = kNoRunText;
    emptyText->gameObject().setActive(runs.empty());
    header->setActive(!runs.empty());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RowWidgets& widgets = rows[k];
        const bool shown = k < runs.size();
        widgets.row->setActive(shown);
        // A hidden row keeps its old contents; they are overwritten when a later call shows it
        // again.
        if (!shown) continue;
        const engine::LeaderboardRun& run = runs[k];
        widgets.place->text = std::to_string(k + 1);
        widgets.score->text = std::to_string(run.score);
        widgets.mode->text = modeText(run.mode);
        widgets.life->text = lifeText(run.lifeSeconds);
        widgets.date->text = dateText(run.playedAtUtc);
        // The best run is the player's best: the first row.
        widgets.band->color = k == 0 ? bestColor : bandColor;
        widgets.watch->recording = run.recording;
        widgets.watch->title = fmt::format("RUN #{}  \u00b7  LENGTH {}", k + 1, run.score);
        // Comes after both assignments, so it works with this run's recording and title, not the
        // previous ones.
        widgets.watch->refresh();
    }
}

void LeaderboardList::expectLinks(engine::LinkList& links) const {
    links.expect("emptyText", emptyText);
    links.expect("header", header);
    for (const RowWidgets& row : rows) {
        links.expect("rows.row", row.row);
        links.expect("rows.band", row.band);
        links.expect("rows.place", row.place);
        links.expect("rows.score", row.score);
        links.expect("rows.mode", row.mode);
        links.expect("rows.life", row.life);
        links.expect("rows.date", row.date);
        links.expect("rows.watch", row.watch);
    }
}
