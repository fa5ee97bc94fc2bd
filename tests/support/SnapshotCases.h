/*
 * Builds named GameConfiguration values that cover the edges of each field kind, and prints them
 * readably when a test fails. Printing and distinctValues both walk GameConfiguration::fields()
 * and reach each member through the pointer that matches its kind, so a field added to that table
 * is picked up here. snapshotCases starts each case from a default snapshot or from
 * distinctValues, then changes a few members.
 */
#pragma once
// Snapshots with chosen values, shared by the save-file tests and the interop tests against the .NET serialiser.
#include "game/progress/GameConfiguration.h"

#include <ostream>
#include <string>
#include <vector>

// Prints a snapshot field by field in test failure messages.
inline void PrintTo(const GameConfiguration& config, std::ostream* os) {
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        *os << field.name << '=';
        switch (field.kind) {
            case GameConfiguration::FieldKind::Int: *os << config.*field.integer; break;
            case GameConfiguration::FieldKind::Real: *os << config.*field.real; break;
            case GameConfiguration::FieldKind::Text: {
                // A null text prints as <null> and an empty one as a pair of quotes, so the two
                // stay apart in a message.
                const std::optional<std::string>& text = config.*field.text;
                *os << (text ? '"' + *text + '"' : std::string("<null>"));
                break;
            }
        }
        *os << ' ';
    }
}

namespace progress_test {

struct SnapshotCase {
    const char* name;
    GameConfiguration config;
};

inline void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

// Every member its own non-zero value, none equal to another.
inline GameConfiguration distinctValues() {
    GameConfiguration c;
    int next = 1;
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        switch (field.kind) {
            // The counter moves on for every field whatever its kind: an Int in third place gets
            // 303, a Real there 3.5.
            case GameConfiguration::FieldKind::Int: c.*field.integer = next * 101; break;
            case GameConfiguration::FieldKind::Real: c.*field.real = static_cast<float>(next) + 0.5f; break;
            case GameConfiguration::FieldKind::Text: c.*field.text = "2024-02-29T23:59:59-05:00"; break;
        }
        ++next;
    }
    return c;
}

inline std::vector<SnapshotCase> snapshotCases() {
    std::vector<SnapshotCase> cases;
    cases.push_back({"AllZeroNullText", GameConfiguration{}});
    cases.push_back({"EveryFieldDistinct", distinctValues()});
    GameConfiguration negative = distinctValues();
    negative.persistantCoins = -1;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int.
    negative.totalKills = -2147483647 - 1;
    negative.daysPassed = -77;
    negative.check0 = -5;
    negative.totalPlayTime = -3.75f;
    cases.push_back({"Negatives", negative});
    GameConfiguration reals;
    // In turn: a fraction with no exact binary form, a very large value, and the smallest normal
    // float.
    reals.totalPlayTime = 0.1f;
    reals.bestSurvivaltime = 1e30f;
    reals.currentLevelTime = 1.17549435e-38f;
    cases.push_back({"Reals", reals});
    GameConfiguration empty;
    empty.savedTime = "";
    cases.push_back({"EmptyText", empty});
    GameConfiguration longText;
    // 303 bytes exceed the 127 that one 7-bit length byte can hold: 303 = 2 * 128 + 47.
    longText.savedTime = std::string(300, 'x') + "end";  // a two-byte length prefix
    cases.push_back({"LongText", longText});
    GameConfiguration unicode;
    // Holds characters of two, three and four UTF-8 bytes, so byte and character counts differ.
    unicode.savedTime = "2024-01-01T00:00:00+01:00 Zeit f\u00fcr \u65e5\u672c \U0001F600";
    cases.push_back({"NonAsciiText", unicode});
    return cases;
}

}  // namespace progress_test
