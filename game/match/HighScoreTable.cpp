/*
 * Keeps the ranking rows in step with the arena by replacing them rather than editing them. Each
 * redraw moves the shown rows to a holding list and hides them, reads and sorts the snakes, makes
 * new rows from the template, then destroys the held ones. awake builds the first rows and starts
 * the routine, start repeats the build once, and scoreLiveAddition then redraws every second by
 * starting itself again until the timed clock runs out. Sorting also stores the player's place, on
 * which the extra row depends, so it has to come before the rows are made.
 */
#include "game/match/HighScoreTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/match/ArenaStandings.h"
#include "game/match/PhotonGameManager.h"

#include <algorithm>
#include <utility>

namespace {

engine::Text* label(engine::GameObject& row, const char* child) {
    engine::Transform* found = row.transform().find(child);
    engine::Text* text = found ? found->gameObject().getComponent<engine::Text>() : nullptr;
    if (!text) engine::log::error("HighScoreTable: the row template has no \"{}\" label", child);
    return text;
}

void setLabel(engine::GameObject& row, const char* child, const std::string& text) {
    if (engine::Text* found = label(row, child)) found->text = text;
}

}  // namespace

std::string HighScoreTable::rankText(int k) {
    const int n = k + 1;
    // 11, 12 and 13 take "TH" like the teens they are; 21, 22, 23 take "ST", "ND", "RD" like 1, 2, 3.
    const char* suffix = "TH";
    // The last two digits decide the teens, so 111 is "111TH" while 121 is "121ST".
    if (n % 100 < 11 || n % 100 > 13) {
        switch (n % 10) {
            case 1: suffix = "ST"; break;
            case 2: suffix = "ND"; break;
            case 3: suffix = "RD"; break;
            default: break;
        }
    }
    return std::to_string(n) + suffix;
}

void HighScoreTable::awake() {
    engine::Transform* container = transform().find("highScoreEntryContainer");
    engine::Transform* rowTemplate = container ? container->find("highScoreEntryTemplate") : nullptr;
    if (!rowTemplate) {
        engine::log::error(
            "HighScoreTable: no \"highScoreEntryContainer\" with a \"highScoreEntryTemplate\" below "
            "{}; no table",
            gameObject().name());
        return;
    }
    entryContainer = container->gameObject().ref();
    entryTemplate = rowTemplate->gameObject().ref();
    // Hidden so the template does not show as a row; the copies from makeRow are activated by its
    // callers.
    entryTemplate->setActive(false);
    firstRows();
    startRoutine(scoreLiveAddition());
}

void HighScoreTable::start() {
    // The population makes its snakes on its first frame, after this table's creation: the rows are made again
    // once they are in, so the first second does not show an empty arena.
    destroyAllList();
    firstRows();
    genuineDelete();
}

void HighScoreTable::firstRows() {
    readArena();
    sortAlgo();
    // CreateHighScoreEntryTransform takes the row number from the list's size, so the list must
    // start empty.
    highScoreEntryTransformList.clear();
    const std::size_t shown = std::min<std::size_t>(highScoreEntryList.size(), kRows);
    for (std::size_t k = 0; k < shown; ++k) {
        CreateHighScoreEntryTransform(highScoreEntryList[k], *entryContainer, highScoreEntryTransformList, true);
    }
    showPlayerRow();
}

// k is the rank counted from 0 and y the offset in the container; they are separate because the
// player's extra row has a rank that does not match its position. The row is returned without
// being activated, and the result is null when there is no template.
engine::GameObject* HighScoreTable::makeRow(const HighScoreEntry& entry, engine::GameObject& container, int k,
                                            float y) {
    if (!entryTemplate) return nullptr;
    engine::GameObject& row = engine::Widgets::copy(*entryTemplate, container);
    if (auto* rect = row.getComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, y};
    setLabel(row, "posText", rankText(k));
    setLabel(row, "scoreText", std::to_string(entry.score));
    setLabel(row, "nameText", entry.name);
    if (entry.isPlayer) {
        // The player's row stands out: a band of the skin's colour behind white texts, the name in bold colour.
        if (auto* band = row.getComponent<engine::Image>())
            band->color = {playerColor.r, playerColor.g, playerColor.b, 0.55f};
        for (const char* child : {"posText", "scoreText"}) {
            if (engine::Text* text = label(row, child)) text->color = engine::Color::white();
        }
        if (engine::Text* name = label(row, "nameText")) {
            name->color = engine::Color::white();
            name->outlineWidth = 1.5f;
            name->outlineColor = {playerColor.r * 0.4f, playerColor.g * 0.4f, playerColor.b * 0.4f, 1.0f};
        }
    }
    return &row;
}

void HighScoreTable::CreateHighScoreEntryTransform(const HighScoreEntry& highScoreEntry, engine::GameObject& container,
                                                   std::vector<engine::Ref<engine::GameObject>>& transformList,
                                                   bool check) {
    // The list's size is the row number: the third row gets k = 2 and y = -60. With check false
    // the size does not grow, and the next call lands on the same place.
    const int k = static_cast<int>(transformList.size());
    engine::GameObject* row = makeRow(highScoreEntry, container, k, -kRowSpacing * static_cast<float>(k));
    if (!row) return;
    row->setActive(true);
    if (check) transformList.push_back(row->ref());
}

void HighScoreTable::readArena() { ArenaStandings::collect(engine(), highScoreEntryList); }

void HighScoreTable::sortAlgo() {
    // An exchange sort: position i ends up with the first of all that follow. The order is total (points, then
    // age), so the result is the same whatever order the arena listed the snakes in.
    const std::size_t n = highScoreEntryList.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (ArenaStandings::ranksAbove(highScoreEntryList[j], highScoreEntryList[i])) {
                std::swap(highScoreEntryList[i], highScoreEntryList[j]);
            }
        }
    }
    // Read only once the list is in order, since the place is the player's index plus one; 0 means
    // no player was found.
    playerPlace_ = ArenaStandings::playerPlace(highScoreEntryList).place;
}

// Moves the shown rows into the holding array and hides them without destroying them. Entries past
// the current rows become empty, so no reference to older rows remains.
// highScoreEntryTransformList itself is not cleared here; the next build overwrites it.
void HighScoreTable::destroyAllList() {
    for (std::size_t k = 0; k < highScoreEntryTransformListagain.size(); ++k) {
        engine::Ref<engine::GameObject> row = k < highScoreEntryTransformList.size()
                                                  ? highScoreEntryTransformList[k]
                                                  : engine::Ref<engine::GameObject>();
        highScoreEntryTransformListagain[k] = row;
        if (row) row->setActive(false);
    }
    playerRowAgain_ = std::exchange(playerRow_, {});
    if (playerRowAgain_) playerRowAgain_->setActive(false);
}

void HighScoreTable::printingValues() {
    if (!entryContainer) return;
    const std::size_t shown = std::min<std::size_t>(highScoreEntryList.size(), kRows);
    highScoreEntryTransformList.resize(shown);
    for (std::size_t k = 0; k < shown; ++k) {
        const int row = static_cast<int>(k);
        engine::GameObject* made = makeRow(highScoreEntryList[k], *entryContainer, row,
                                           -kRowSpacing * static_cast<float>(row));
        if (!made) return;
        made->setActive(true);
        highScoreEntryTransformList[k] = made->ref();
    }
    showPlayerRow();
}

void HighScoreTable::showPlayerRow() {
    // A place of 0 also returns here, so the index playerPlace_ - 1 below is never negative.
    if (!entryContainer || playerPlace_ <= kRows) return;
    // -30 * 6 - 10 = -190: the sixth row is at -150, so this row sits 40 below it instead of 30.
    const float y = -kRowSpacing * static_cast<float>(kRows) - kPlayerRowGap;
    engine::GameObject* row = makeRow(highScoreEntryList[static_cast<std::size_t>(playerPlace_ - 1)], *entryContainer,
                                      playerPlace_ - 1, y);
    if (!row) return;
    row->setActive(true);
    playerRow_ = row->ref();
}

// Resetting each reference makes a second call without a new destroyAllList do nothing.
void HighScoreTable::genuineDelete() {
    for (engine::Ref<engine::GameObject>& row : highScoreEntryTransformListagain) {
        if (row) engine().destroy(*row);
        row.reset();
    }
    if (playerRowAgain_) engine().destroy(*playerRowAgain_);
    playerRowAgain_.reset();
}

// Each run does one redraw and starts its successor, so the early co_return ends the chain.
engine::Routine HighScoreTable::scoreLiveAddition() {
    co_await engine::seconds(1.0);
    // Once the timed clock has run out every snake dies at once: the table keeps the standings of the end
    // instead of emptying.
    if (PhotonGameManager::Instance && PhotonGameManager::Instance->gameTimeCheck < 0.0f) co_return;
    destroyAllList();
    readArena();
    sortAlgo();
    printingValues();
    genuineDelete();
    startRoutine(scoreLiveAddition());
}

void HighScoreTable::instantiateAndOn() { printingValues(); }

// Hides the ranked rows after two seconds without destroying them; the player's extra row is not
// in this list and stays.
engine::Routine HighScoreTable::tempDeletion() {
    co_await engine::seconds(2.0);
    for (const engine::Ref<engine::GameObject>& row : highScoreEntryTransformList) {
        if (row) row->setActive(false);
    }
}
