// The manual page lists the command line's own options and commands, in --help's order, and shows every text
// literally however roff would otherwise read it.
#include "packaging/ManPage.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

namespace {

std::string render() {
    return ManPage::render(CommandLine::options(), CommandLine::commands(), CommandLine::summary, "9.8.7");
}

// The tags of the tagged paragraphs (".TP" and the line after it) between one section heading and the next.
std::vector<std::string> tagsOfSection(const std::string& page, const std::string& heading) {
    std::vector<std::string> tags;
    std::size_t at = page.find(".SH " + heading + "\n");
    if (at == std::string::npos) return tags;
    const std::size_t end = page.find("\n.SH ", at + 1);
    while ((at = page.find(".TP\n", at)) != std::string::npos && at < end) {
        at += 4;
        tags.push_back(page.substr(at, page.find('\n', at) - at));
    }
    return tags;
}

}  // namespace

TEST(ManPage, ListsEveryOptionOfTheTableInItsOrderWithItsValueNameAndHelp) {
    const std::string page = render();
    const auto tags = tagsOfSection(page, "OPTIONS");
    ASSERT_EQ(tags.size(), CommandLine::options().size());
    std::size_t i = 0;
    for (const CommandLineOption& option : CommandLine::options()) {
        std::string expected = "\\fB" + ManPage::escape(option.name) + "\\fR";
        if (!option.valueName.empty()) expected += " \\fI" + ManPage::escape(option.valueName) + "\\fR";
        EXPECT_EQ(tags[i++], expected);
        // The help follows as a sentence: its first letter in capitals, the rest as it stands.
        std::string help = ManPage::escape(option.help);
        help[0] = char(std::toupper(static_cast<unsigned char>(help[0])));
        EXPECT_NE(page.find(expected + "\n" + help), std::string::npos) << option.name;
    }
}

TEST(ManPage, ListsEveryCommandWithItsPlaceholdersInItalicsAndNamesTheVersion) {
    const std::string page = render();
    const auto tags = tagsOfSection(page, "COMMANDS");
    ASSERT_EQ(tags.size(), CommandLine::commands().size());
    const CommandLineCommand fake[] = {{"savefile read FILE", "print it"}};
    const std::string small = ManPage::render({}, fake, "a game", "1.2.3");
    EXPECT_NE(small.find("\\fBcoil\\-arena\\fR \\fBsavefile\\fR \\fBread\\fR \\fIFILE\\fR\nPrint it.\n"),
              std::string::npos)
        << small;
    EXPECT_EQ(small.rfind(".TH COIL\\-ARENA 6 \"\" \"coil\\-arena 1.2.3\" \"Games\"\n", 0), 0u) << small;
    EXPECT_NE(small.find(".SH NAME\ncoil\\-arena \\- a game\n"), std::string::npos);
}

TEST(ManPage, EscapesWhatRoffWouldReadAsSomethingElse) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"--frames", "\\-\\-frames"},               // hyphens stay hyphens, not typographic dashes
        {"a\\b", "a\\eb"},                          // a backslash starts an escape
        {".so /etc/passwd", "\\&.so /etc/passwd"},  // a leading dot is a request
        {"one\n'two", "one\n\\&'two"},              // so is a leading apostrophe, on any line
        {"a.b 'c'", "a.b 'c'"},                     // but not inside a line
    };
    for (const Case& c : cases) EXPECT_EQ(ManPage::escape(c.text), c.escaped) << c.text;
}
