#pragma once
// The HUD's six-row ranking table of made-up rivals: names drawn from namesRanking, starting scores from 5000 to
// 9999, and every second three rises of 100 at random, re-sorted and redrawn. The player's own score is not in
// it. The rows are copies of the row template found by name below the table ("highScoreEntryContainer" /
// "highScoreEntryTemplate", with the labels "posText", "scoreText" and "nameText"), 30 layout units apart.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <string>
#include <vector>

class HighScoreTable : public engine::Behaviour {
public:
    struct HighScoreEntry {
        int score = 0;
        std::string name;
    };

    static constexpr int kRows = 6;
    static constexpr float kRowSpacing = 30.0f;

private:
    engine::Ref<engine::GameObject> entryContainer;
    engine::Ref<engine::GameObject> entryTemplate;
    std::vector<HighScoreEntry> highScoreEntryList;

public:
    // The rows shown now, in rank order.
    std::vector<engine::Ref<engine::GameObject>> highScoreEntryTransformList;
    // The rows of the previous redraw, waiting to be removed.
    std::array<engine::Ref<engine::GameObject>, kRows> highScoreEntryTransformListagain;
    // Rival names (scene data; twenty in the match scene).
    std::vector<std::string> namesRanking = std::vector<std::string>(20);

    void awake() override;

    // The entries in rank order (for tests and the minimap's neighbours).
    const std::vector<HighScoreEntry>& entries() const { return highScoreEntryList; }
    // "1ST", "2ND", "3RD", then "4TH", "5TH", ... for row k counted from 0.
    static std::string rankText(int k);

private:
    void CreateHighScoreEntryTransform(const HighScoreEntry& highScoreEntry, engine::GameObject& container,
                                       std::vector<engine::Ref<engine::GameObject>>& transformList, bool check);
    void sortAlgo();
    void randomScoreIncrement();
    void destroyAllList();
    void printingValues();
    void genuineDelete();
    engine::Routine scoreLiveAddition();
    // Not used by anything in the game.
    void instantiateAndOn();
    engine::Routine tempDeletion();

    engine::GameObject* makeRow(const HighScoreEntry& entry, engine::GameObject& container, int k);
};
