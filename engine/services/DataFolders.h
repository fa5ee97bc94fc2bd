#pragma once
// Where the game keeps its files, after the XDG base directory rules:
//   data    $XDG_DATA_HOME/coil-arena    (default ~/.local/share/coil-arena), or a folder given on the command line;
//           the preferences database, the save file and the local leaderboard
//   log     $XDG_STATE_HOME/coil-arena   (default ~/.local/state/coil-arena)
//   config  $XDG_CONFIG_HOME/coil-arena  (default ~/.config/coil-arena); the settings file
// An XDG variable that is unset, empty or not an absolute path is ignored, as the rules require. Nothing is
// created here; whoever writes a file creates its folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFolders {
    std::filesystem::path data;
    std::filesystem::path log;
    std::filesystem::path config;

    // Looks up one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // The folders for this environment. A non-empty dataOverride is the data folder itself, taken as given
    // (nothing is appended). Without an absolute HOME, a folder whose XDG variable does not help falls back to
    // "coil-arena" under the working directory, with one error line.
    static DataFolders resolve(const Environment& environment, const std::filesystem::path& dataOverride = {});

    // The same for this process: its environment, and for HOME, when unusable, the user's entry in the password
    // database.
    static DataFolders fromProcessEnvironment(const std::filesystem::path& dataOverride = {});
};

}  // namespace engine
