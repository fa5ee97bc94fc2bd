#include "game/match/HighScoreTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include <utility>

namespace {

void setLabel(engine::GameObject& row, const char* child, const std::string& text) {
    engine::Transform* found = row.transform().find(child);
    engine::Text* label = found ? found->gameObject().getComponent<engine::Text>() : nullptr;
    if (label) {
        label->text = text;
    } else {
        engine::log::error("HighScoreTable: the row template has no \"{}\" label", child);
    }
}

}  // namespace

std::string HighScoreTable::rankText(int k) {
    switch (k) {
        case 0: return "1ST";
        case 1: return "2ND";
        case 2: return "3RD";
        default: return std::to_string(k + 1) + "TH";
    }
}

void HighScoreTable::awake() {
    engine::Transform* container = transform().find("highScoreEntryContainer");
    engine::Transform* rowTemplate = container ? container->find("highScoreEntryTemplate") : nullptr;
    if (!rowTemplate) {
        engine::log::error("HighScoreTable: no \"highScoreEntryContainer\" with a \"highScoreEntryTemplate\" below "
                           "{}; no table", gameObject().name());
        return;
    }
    entryContainer = container->gameObject().ref();
    entryTemplate = rowTemplate->gameObject().ref();
    entryTemplate->setActive(false);

    engine::Random& random = engine().random();
    highScoreEntryList.clear();
    for (int i = 0; i < kRows; ++i) {
        HighScoreEntry entry;
        // The name first, then the score; names may repeat.
        if (!namesRanking.empty()) {
            entry.name = namesRanking[static_cast<std::size_t>(random.range(0, static_cast<int>(namesRanking.size())))];
        }
        entry.score = random.range(5000, 10000);
        highScoreEntryList.push_back(std::move(entry));
    }
    sortAlgo();
    highScoreEntryTransformList.clear();
    for (const HighScoreEntry& entry : highScoreEntryList) {
        CreateHighScoreEntryTransform(entry, *entryContainer, highScoreEntryTransformList, true);
    }
    startRoutine(scoreLiveAddition());
}

engine::GameObject* HighScoreTable::makeRow(const HighScoreEntry& entry, engine::GameObject& container, int k) {
    if (!entryTemplate) return nullptr;
    engine::GameObject& row = engine::Widgets::copy(*entryTemplate, container);
    if (auto* rect = row.getComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {0.0f, -kRowSpacing * static_cast<float>(k)};
    }
    setLabel(row, "posText", rankText(k));
    setLabel(row, "scoreText", std::to_string(entry.score));
    setLabel(row, "nameText", entry.name);
    return &row;
}

void HighScoreTable::CreateHighScoreEntryTransform(const HighScoreEntry& highScoreEntry, engine::GameObject& container,
                                                   std::vector<engine::Ref<engine::GameObject>>& transformList,
                                                   bool check) {
    engine::GameObject* row = makeRow(highScoreEntry, container, static_cast<int>(transformList.size()));
    if (!row) return;
    row->setActive(true);
    if (check) transformList.push_back(row->ref());
}

void HighScoreTable::sortAlgo() {
    const std::size_t n = highScoreEntryList.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (highScoreEntryList[i].score < highScoreEntryList[j].score) {
                std::swap(highScoreEntryList[i], highScoreEntryList[j]);
            }
        }
    }
}

void HighScoreTable::randomScoreIncrement() {
    if (highScoreEntryList.empty()) return;
    for (int i = 0; i < 3; ++i) {
        const int k = engine().random().range(0, static_cast<int>(highScoreEntryList.size()));
        highScoreEntryList[static_cast<std::size_t>(k)].score += 100;
    }
}

void HighScoreTable::destroyAllList() {
    for (std::size_t k = 0; k < highScoreEntryTransformList.size() && k < highScoreEntryTransformListagain.size(); ++k) {
        highScoreEntryTransformListagain[k] = highScoreEntryTransformList[k];
        if (highScoreEntryTransformList[k]) highScoreEntryTransformList[k]->setActive(false);
    }
}

void HighScoreTable::printingValues() {
    if (!entryContainer) return;
    for (std::size_t k = 0; k < highScoreEntryTransformList.size() && k < highScoreEntryList.size(); ++k) {
        engine::GameObject* row = makeRow(highScoreEntryList[k], *entryContainer, static_cast<int>(k));
        if (!row) return;
        row->setActive(true);
        highScoreEntryTransformList[k] = row->ref();
    }
}

void HighScoreTable::genuineDelete() {
    for (engine::Ref<engine::GameObject>& row : highScoreEntryTransformListagain) {
        if (row) engine().destroy(*row);
    }
}

engine::Routine HighScoreTable::scoreLiveAddition() {
    co_await engine::seconds(1.0);
    destroyAllList();
    randomScoreIncrement();
    sortAlgo();
    printingValues();
    genuineDelete();
    startRoutine(scoreLiveAddition());
}

void HighScoreTable::instantiateAndOn() { printingValues(); }

engine::Routine HighScoreTable::tempDeletion() {
    co_await engine::seconds(2.0);
    for (const engine::Ref<engine::GameObject>& row : highScoreEntryTransformList) {
        if (row) row->setActive(false);
    }
}
