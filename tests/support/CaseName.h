#pragma once
// Names each case of a parameterised test after its `what` text, so test lists read as sentences instead of
// byte dumps.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        bool gap = false;
        for (const char* c = info.param.what; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                if (gap && !name.empty()) name += '_';
                name += *c;
                gap = false;
            } else {
                gap = true;
            }
        }
        return name.empty() ? "case" + std::to_string(info.index) : name;
    }
};

}  // namespace testing_support
