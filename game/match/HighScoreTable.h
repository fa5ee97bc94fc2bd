#pragma once
// The HUD's live ranking table: the snakes of the arena by their real points, the computer-driven ones under
// their names and the player as "YOU" in the player's colour, six rows ranked "1ST" to "6TH", rebuilt every
// second. When the player is not among the six, a seventh row below a small gap shows the player's place
// ("14TH YOU 4210"). Equal points keep their order (the older snake first). The rows are copies of the row
// template found by name below the table ("highScoreEntryContainer" / "highScoreEntryTemplate", with the
// labels "posText", "scoreText" and "nameText"), 30 layout units apart.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class HighScoreTable : public engine::Behaviour {
public:
    struct HighScoreEntry {
        int score = 0;
        std::string name;
        bool isPlayer = false;
        // The snake's order of making in the match (Snake::birthOrder): orders equal scores.
        std::uint64_t birthOrder = 0;
    };

    static constexpr int kRows = 6;
    static constexpr float kRowSpacing = 30.0f;
    // The space between the sixth row and the player's own row below it.
    static constexpr float kPlayerRowGap = 10.0f;

private:
    engine::Ref<engine::GameObject> entryContainer;
    engine::Ref<engine::GameObject> entryTemplate;
    // Every snake of the arena, kept sorted: the first six are shown.
    std::vector<HighScoreEntry> highScoreEntryList;

public:
    // The rows shown now, in rank order (at most six; fewer while the arena holds fewer snakes).
    std::vector<engine::Ref<engine::GameObject>> highScoreEntryTransformList;
    // The rows of the previous redraw, waiting to be removed.
    std::array<engine::Ref<engine::GameObject>, kRows> highScoreEntryTransformListagain;
    // Rival names (scene data; twenty in the match scene). The snakes carry their own names, given by the
    // population from a list that starts with these.
    std::vector<std::string> namesRanking = std::vector<std::string>(20);
    // The player's row: its band and its texts (scene data, the colour of the player's skin).
    engine::Color playerColor{1.0f, 0.85f, 0.3f, 1.0f};

    void awake() override;
    void start() override;

    // Every snake of the arena as last read, in rank order.
    const std::vector<HighScoreEntry>& entries() const { return highScoreEntryList; }
    // The player's own row below the six, while the player is not among them.
    const engine::Ref<engine::GameObject>& playerRow() const { return playerRow_; }
    // The player's place at the last redraw (1 for the first; 0 when the player is not in the arena).
    int playerPlace() const { return playerPlace_; }
    // The ordinal of row k counted from 0: "1ST", "2ND", "3RD", "4TH", ... "11TH", "21ST", "22ND".
    static std::string rankText(int k);

private:
    void CreateHighScoreEntryTransform(const HighScoreEntry& highScoreEntry, engine::GameObject& container,
                                       std::vector<engine::Ref<engine::GameObject>>& transformList, bool check);
    void sortAlgo();
    // Reads the snakes of the arena into the entry list.
    void readArena();
    void destroyAllList();
    void printingValues();
    void genuineDelete();
    engine::Routine scoreLiveAddition();
    // Not used by anything in the game.
    void instantiateAndOn();
    engine::Routine tempDeletion();

    void firstRows();
    engine::GameObject* makeRow(const HighScoreEntry& entry, engine::GameObject& container, int k, float y);
    void showPlayerRow();

    engine::Ref<engine::GameObject> playerRow_;
    engine::Ref<engine::GameObject> playerRowAgain_;
    int playerPlace_ = 0;
};
