/*
 * Checks that IndexName::parse accepts a name only when the whole of it is a decimal number, and
 * otherwise gives no value.
 */
#include "game/frontend/IndexName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct NameCase {
    const char* name;
    std::optional<int> index;
};

TEST(IndexNameTest, OnlyANameThatIsWhollyADecimalNumberIsAnIndex) {
    // Leading zeros and a minus sign are accepted, a plus sign and blanks are not. 99999999999 is
    // all digits but exceeds a 32-bit int, so it gives no index.
    const NameCase cases[] = {
        {"0", 0},
        {"13", 13},
        {"007", 7},
        {"-2", -2},
        {"", std::nullopt},
        {"seven", std::nullopt},
        {"7a", std::nullopt},
        {"a7", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"+7", std::nullopt},
        {"0x7", std::nullopt},
        {"7.0", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IndexName::parse(c.name), c.index) << "\"" << c.name << "\"";
    }
}

}  // namespace
