#pragma once
// The ranking screen's list: the best runs of this machine's local leaderboard, one row each with the place,
// the final length, the mode (endless or timed), the length of the life and the date, the best run
// highlighted, and whether the run can be watched (a press on the row opens the recording of its match); with no
// run yet, a line that says so. The rows are made by the scene data (up to kRows) and only
// filled here.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ReplayButton;

class LeaderboardList : public engine::Component {
public:
    static constexpr int kRows = 10;
    static constexpr const char* kNoRunText = "Play a match to set your first score";

    struct RowWidgets {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Image> band;
        engine::Ref<engine::Text> place, score, mode, life, date;
        // Opens the run's recording; says when there is none.
        engine::Ref<ReplayButton> watch;
    };

    // Scene data: the rows, top to bottom, and the line shown while there is no run.
    std::vector<RowWidgets> rows;
    engine::Ref<engine::Text> emptyText;
    // The column captions, hidden while there is no run.
    engine::Ref<engine::GameObject> header;
    engine::Color bandColor{1.0f, 1.0f, 1.0f, 0.05f};
    engine::Color bestColor{1.0f, 0.8f, 0.2f, 0.35f};

    // Fills the rows with these runs (best first).
    void show(const std::vector<engine::LeaderboardRun>& runs);
    void expectLinks(engine::LinkList& links) const override;

    // "ENDLESS" or "TIMED"; "3:07" for a life of 187 seconds; "2026-12-24" for a run's time stamp.
    static std::string modeText(const std::string& mode);
    static std::string lifeText(double seconds);
    static std::string dateText(const std::string& playedAtUtc);
};
