// Where the game looks for its own files: relative to its executable's folder, so an installed copy under any
// prefix and a copy in its build folder each find their own.
#include "engine/services/GameFiles.h"

#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* executableFolder;
    const char* fromBin;
    const char* folder;
};

}  // namespace

TEST(GameFiles, TheFolderLiesAtTheSamePlaceRelativeToTheExecutableWhereverItIs) {
    const Layout layouts[] = {
        {"/usr/bin/", "../share/coil-arena", "/usr/share/coil-arena"},                // the Debian package
        {"/usr/local/bin", "../share/coil-arena", "/usr/local/share/coil-arena"},     // cmake --install's default
        {"/tmp/p/bin/", "../share/coil-arena", "/tmp/p/share/coil-arena"},            // a prefix of one's own
        {"/work/build/app/", "../share/coil-arena", "/work/build/share/coil-arena"},  // the build folder
        {"/opt/g/lib/games/", "../../share/coil-arena", "/opt/g/share/coil-arena"},   // a bin folder two deep
        {"/opt/g/bin/./", "../share/coil-arena", "/opt/g/share/coil-arena"},
    };
    for (const Layout& l : layouts) {
        EXPECT_EQ(engine::GameFiles::folderFor(l.executableFolder, l.fromBin), std::filesystem::path(l.folder))
            << l.executableFolder;
    }
}

TEST(GameFiles, AnUnknownExecutableFolderGivesNoFolder) {
    EXPECT_TRUE(engine::GameFiles::folderFor("", "../share/coil-arena").empty());
}

TEST(GameFiles, OnlyAFileThatIsThereIsFound) {
    EXPECT_FALSE(engine::GameFiles::find("no-such-file.ttf").has_value());
    EXPECT_FALSE(engine::GameFiles::find(".").has_value()) << "a folder is not a file";
}
