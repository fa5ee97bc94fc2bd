#pragma once
// The replay command's window: a recorded match watched (ReplayWatch) until the window is closed or BACK is
// pressed; then the --screenshot of the last picture and, when the match was played to its end, the --report.
#include "CommandLine.h"

#include "game/tools/ReplayFile.h"
#include "game/tools/ReplayFrames.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>

class ReplayViewer {
public:
    struct Options {
        std::filesystem::path report;
        std::filesystem::path screenshot;
        std::optional<double> atSeconds;
        std::optional<glm::ivec2> window;
        float speed = 1.0f;
    };

    ReplayViewer(ReplayFile file, ReplayFrames frames, Options options, std::string name);
    int run();

private:
    ReplayFile file_;
    ReplayFrames frames_;
    Options options_;
    std::string name_;
    LaunchOptions tools_;
};
