#pragma once
// Compares a rendered picture with a PNG checked in under tests/engine/reference, within a small tolerance.
//   COIL_UPDATE_REFERENCES=1 build/tests/engine_tests --gtest_filter='Reference*'
// writes the pictures anew after an intended change (look at them before committing). A mismatch leaves the
// rendered picture beside the reference as NAME.png.actual.
#include "engine/render/Pixmap.h"

#include <string>

namespace testing_support {

struct ImageComparison {
    bool ok = false;
    std::string message;
};

ImageComparison compareWithReference(const std::string& name, const engine::Pixmap& actual);
engine::Pixmap loadPng(const std::string& file);

}  // namespace testing_support
