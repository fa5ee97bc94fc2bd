#pragma once
// Why a load failed or a full-screen advertisement could not open: a readable text and, when the service got as
// far as an answer, its response information (empty when there was none, for example offline).
#include <string>

namespace engine {

struct AdError {
    std::string message;
    std::string responseInfo;
};

}  // namespace engine
