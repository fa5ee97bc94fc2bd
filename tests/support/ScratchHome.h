#pragma once
// A fresh folder per test that stands in for the player's home: the game's config, state and data folders
// (XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_DATA_HOME) point inside it, so a test run never touches the real ones.
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace app_test {

class ScratchHome {
public:
    // dataFolder: the name, inside the scratch folder, that XDG_DATA_HOME points to.
    explicit ScratchHome(const char* dataFolder = "data") {
        setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_.path() / dataFolder).c_str(), 1);
    }

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    progress_test::TempFolder folder_;
};

}  // namespace app_test
