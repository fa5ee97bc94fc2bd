#include "game/frontend/LeaderboardList.h"

#include "game/frontend/ReplayButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

std::string LeaderboardList::modeText(const std::string& mode) {
    std::string text;
    for (const char c : mode) text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text.empty() ? "-" : text;
}

std::string LeaderboardList::lifeText(double seconds) {
    // Whole seconds, rounded down: a life of 59.9 s has not lasted a minute.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, std::isfinite(seconds) ? seconds : 0.0)));
    if (whole >= 3600) return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string LeaderboardList::dateText(const std::string& playedAtUtc) {
    // The stamp starts with the date, "yyyy-MM-dd"; anything shorter is not a stamp of ours.
    if (playedAtUtc.size() < 10) return "-";
    return playedAtUtc.substr(0, 10);
}

void LeaderboardList::show(const std::vector<engine::LeaderboardRun>& runs) {
    if (emptyText) {
        emptyText->text = kNoRunText;
        emptyText->gameObject().setActive(runs.empty());
    }
    if (header) header->setActive(!runs.empty());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RowWidgets& widgets = rows[k];
        const bool shown = k < runs.size();
        if (widgets.row) widgets.row->setActive(shown);
        if (!shown) continue;
        const engine::LeaderboardRun& run = runs[k];
        setText(widgets.place, std::to_string(k + 1));
        setText(widgets.score, std::to_string(run.score));
        setText(widgets.mode, modeText(run.mode));
        setText(widgets.life, lifeText(run.lifeSeconds));
        setText(widgets.date, dateText(run.playedAtUtc));
        // The best run is the player's best: the first row.
        if (widgets.band) widgets.band->color = k == 0 ? bestColor : bandColor;
        if (widgets.watch) {
            widgets.watch->recording = run.recording;
            widgets.watch->title = fmt::format("RUN #{}  \u00b7  LENGTH {}", k + 1, run.score);
            widgets.watch->refresh();
        }
    }
}
