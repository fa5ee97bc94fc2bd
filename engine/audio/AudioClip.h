#pragma once
// A sound made at start-up; AudioSource plays it.
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    int id = -1;
    float lengthSeconds = 0.0f;
};

}  // namespace engine
