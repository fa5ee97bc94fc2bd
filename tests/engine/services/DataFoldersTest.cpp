/*
 * Checks how the data, log and config folders are chosen from XDG variables, HOME and an override
 * for the data folder. Each row describes an environment as a map, which is passed to the resolver
 * as a lookup function, so the process's real variables play no part. The rows also fix when an
 * error is logged. A last test reads the real environment.
 */
#include "engine/services/DataFolders.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::DataFolders;

// One environment with the three folders expected from it. An empty dataOverride means that none
// was given.
struct FolderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* dataOverride;
    const char* data;
    const char* log;
    const char* config;
};

// The returned function refers to the map and does not copy it, so the map has to outlive it. A
// variable that is set but empty comes back as an empty string, and one that is not set as no
// value, which lets the resolver be tested with both.
DataFolders::Environment lookupIn(const std::map<std::string, std::string>& environment) {
    return [&environment](std::string_view name) -> std::optional<std::string> {
        // The map's default ordering compares only whole strings, so the view is turned into a
        // string for the search.
        const auto it = environment.find(std::string(name));
        if (it == environment.end()) return std::nullopt;
        return it->second;
    };
}

class DataFoldersFromEnvironment : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFoldersFromEnvironment, FollowTheXdgRules) {
    const FolderCase& c = GetParam();
    // Has to exist before resolve runs, or the error line would be missed.
    engine::LogCapture capture;
    const DataFolders folders = DataFolders::resolve(lookupIn(c.environment), c.dataOverride);
    EXPECT_EQ(folders.data, c.data);
    EXPECT_EQ(folders.log, c.log);
    EXPECT_EQ(folders.config, c.config);
    // An expected path that starts with the relative coil-arena/ means that neither a variable,
    // HOME nor an override gave that folder. One such folder is enough for an error, and there is
    // exactly one however many fall back: NoHomeAtAll has three fallback folders and one error,
    // while NoHomeButAllXdgSet has none.
    const bool homeFallback = std::string(c.log).rfind("coil-arena/", 0) == 0 ||
                              std::string(c.config).rfind("coil-arena/", 0) == 0 ||
                              std::string(c.data).rfind("coil-arena/", 0) == 0;
    EXPECT_EQ(capture.count(engine::LogLevel::Error), homeFallback ? 1 : 0);
}

// A usable XDG value gets coil-arena appended; otherwise the folder comes from HOME. Values that
// are empty or not absolute count as unset, and ~/state is among them because the tilde is not
// expanded. HOME follows the same rule: with home/ann, only the folder with its own XDG value
// avoids the fallback. The override differs on both points: it is the data folder as it stands,
// with nothing appended, and may be relative. It leaves the log and config folders alone. The
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFoldersFromEnvironment,
    testing::Values(
        FolderCase{"OnlyHome",
                   {{"HOME", "/home/ann"}},
                   "",
                   "/home/ann/.local/share/coil-arena",
                   "/home/ann/.local/state/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{
            "AllThreeSet",
            {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
            "",
            "/d/coil-arena",
            "/s/coil-arena",
            "/c/coil-arena"},
        FolderCase{"OneSet",
                   {{"HOME", "/home/ann"}, {"XDG_STATE_HOME", "/var/tmp/st"}},
                   "",
                   "/home/ann/.local/share/coil-arena",
                   "/var/tmp/st/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{"EmptyValuesAreIgnored",
                   {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_STATE_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
                   "",
                   "/home/ann/.local/share/coil-arena",
                   "/home/ann/.local/state/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{"RelativeValuesAreIgnored",
                   {{"HOME", "/home/ann"},
                    {"XDG_DATA_HOME", "data"},
                    {"XDG_STATE_HOME", "~/state"},
                    {"XDG_CONFIG_HOME", "./config"}},
                   "",
                   "/home/ann/.local/share/coil-arena",
                   "/home/ann/.local/state/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{"HomeWithTrailingSlash",
                   {{"HOME", "/home/ann/"}},
                   "",
                   "/home/ann/.local/share/coil-arena",
                   "/home/ann/.local/state/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{"OverrideIsTheDataFolderItself",
                   {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}},
                   "/games/arena",
                   "/games/arena",
                   "/home/ann/.local/state/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{"RelativeOverrideIsKeptAsGiven",
                   {{"HOME", "/home/ann"}},
                   "saves",
                   "saves",
                   "/home/ann/.local/state/coil-arena",
                   "/home/ann/.config/coil-arena"},
        FolderCase{"NoHomeButAllXdgSet",
                   {{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
                   "",
                   "/d/coil-arena",
                   "/s/coil-arena",
                   "/c/coil-arena"},
        FolderCase{"NoHomeAtAll", {}, "", "coil-arena/data", "coil-arena/state", "coil-arena/config"},
        FolderCase{"RelativeHomeCountsAsNone",
                   {{"HOME", "home/ann"}, {"XDG_DATA_HOME", "/d"}},
                   "",
                   "/d/coil-arena",
                   "coil-arena/state",
                   "coil-arena/config"},
        FolderCase{"NoHomeButAnOverride",
                   {{"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
                   "/games/arena",
                   "/games/arena",
                   "/s/coil-arena",
                   "/c/coil-arena"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Needs an absolute HOME, or all three XDG variables, where the tests run: the fallback folders
// end in data, state and config, not in coil-arena. The override check does not depend on the
// environment.
TEST(DataFolders, ProcessEnvironmentAlwaysGivesFolders) {
    const DataFolders folders = DataFolders::fromProcessEnvironment();
    EXPECT_EQ(folders.data.filename(), "coil-arena");
    EXPECT_EQ(folders.log.filename(), "coil-arena");
    EXPECT_EQ(folders.config.filename(), "coil-arena");
    EXPECT_EQ(DataFolders::fromProcessEnvironment("/elsewhere").data, "/elsewhere");
}

}  // namespace
