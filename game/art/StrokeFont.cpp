/*
 * Turns the small path programs below into polylines and measures text and distances on them. The
 * first lookup makes glyphs() run parse() over the whole table and keep the result; glyph() then
 * picks an entry, and width() and distance() work from such glyphs. Results are in grid units with
 * y down, so scale and thickness are left to the caller.
 */
#include "game/art/StrokeFont.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace {

// Glyph outlines as little path programs: "M x,y" starts a stroke, "L x,y" draws to a point,
// "A cx,cy,rx,ry,from,to" adds an elliptical arc (degrees, 0 = right, 90 = down) and "|" ends a stroke.
struct Source {
    char letter;
    const char* path;
};
constexpr std::array<Source, 41> sources{{
    {'A', "M0,6 L2,0 L4,6 M0.8,4 L3.2,4"},
    {'B', "M0,6 L0,0 L2.4,0 A2.4,1.5,1.5,1.5,-90,90 L0,3 M2.4,3 A2.4,4.5,1.6,1.5,-90,90 L0,6"},
    {'C', "| A2,3,2,3,-42,-318"},
    {'D', "M0,0 L0,6 L1.4,6 A1.4,3,2.6,3,90,-90 L0,0"},
    {'E', "M4,0 L0,0 L0,6 L4,6 M0,3 L3,3"},
    {'F', "M4,0 L0,0 L0,6 M0,3 L3,3"},
    {'G', "| A2,3,2,3,-42,-360 L2.3,3"},
    {'H', "M0,0 L0,6 M4,0 L4,6 M0,3 L4,3"},
    {'I', "M0,0 L0,6"},
    {'J', "M4,0 L4,4 A2,4,2,2,0,180"},
    {'K', "M0,0 L0,6 M4,0 L0,3.6 M1.4,2.6 L4,6"},
    {'L', "M0,0 L0,6 L4,6"},
    {'M', "M0,6 L0,0 L2.5,3.6 L5,0 L5,6"},
    {'N', "M0,6 L0,0 L4,6 L4,0"},
    {'O', "| A2,3,2,3,0,360"},
    {'P', "M0,6 L0,0 L2.4,0 A2.4,1.6,1.6,1.6,-90,90 L0,3.2"},
    {'Q', "| A2,3,2,3,0,360 M2.6,4.4 L4.2,6.3"},
    {'R', "M0,6 L0,0 L2.4,0 A2.4,1.6,1.6,1.6,-90,90 L0,3.2 M2,3.2 L4,6"},
    {'S', "| A2,1.5,2,1.5,-20,-270 A2,4.5,2,1.5,-90,160"},
    {'T', "M0,0 L4,0 M2,0 L2,6"},
    {'U', "M0,0 L0,4 A2,4,2,2,180,0 L4,0"},
    {'V', "M0,0 L2,6 L4,0"},
    {'W', "M0,0 L1.2,6 L2.5,2.4 L3.8,6 L5,0"},
    {'X', "M0,0 L4,6 M4,0 L0,6"},
    {'Y', "M0,0 L2,3 L4,0 M2,3 L2,6"},
    {'Z', "M0,0 L4,0 L0,6 L4,6"},
    {'0', "| A2,3,2,3,0,360"},
    {'1', "M0.6,1.2 L2,0 L2,6 M0.6,6 L3.4,6"},
    {'2', "| A2,1.8,2,1.8,-165,30 L0,6 L4,6"},
    {'3', "| A2,1.5,1.8,1.5,-160,90 A2,4.5,2,1.5,-90,160"},
    {'4', "M3,6 L3,0 L0,4.2 L4,4.2"},
    {'5', "M4,0 L0.6,0 L0.3,2.7 A2,4.1,2,1.9,-125,160"},
    {'6', "M3.4,0 L0.7,3.1 | A2,4,2,2,0,360"},
    {'7', "M0,0 L4,0 L1.4,6"},
    {'8', "| A2,1.5,1.7,1.5,0,360 | A2,4.5,2,1.5,0,360"},
    {'9', "| A2,2,2,2,0,360 M4,2 L1.3,6"},
    {'!', "M0,0 L0,3.8 M0,6 L0,6"},
    {'-', "M0,3 L3,3"},
    {':', "M0,1.6 L0,1.6 M0,4.6 L0,4.6"},
    {'.', "M0,6 L0,6"},
    {',', "M0.4,5.6 L0,6.8"},
}};

// Comma-separated reals; from_chars does not depend on the locale's decimal mark.
std::vector<float> numbers(std::string_view text) {
    // Stops at the first text that is not a number and returns what was read until then; parse()
    // checks the count and ignores a command that has the wrong one.
    std::vector<float> out;
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (cursor < end) {
        float value = 0.0f;
        const auto [next, ec] = std::from_chars(cursor, end, value);
        if (ec != std::errc()) break;
        out.push_back(value);
        cursor = next;
        if (cursor < end && *cursor == ',') ++cursor;
    }
    return out;
}

// Points gather in current until M, | or the end of the path closes the stroke. An arc adds to the
// open stroke, so a straight line joins the last point to the arc's start unless the two coincide:
// in S the first arc ends at (2, 3), where the second begins.
StrokeFont::Glyph parse(std::string_view path) {
    StrokeFont::Glyph glyph;
    std::vector<Vec2> current;
    auto flush = [&] {
        if (!current.empty()) glyph.strokes.push_back(current);
        current.clear();
    };
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t j = path.find(' ', i);
        const std::string_view token = path.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
        i = j == std::string_view::npos ? path.size() : j + 1;
        if (token.empty()) continue;
        const char op = token[0];
        if (op == '|') {
            flush();
            continue;
        }
        const std::vector<float> args = numbers(token.substr(1));
        if (op == 'M' && args.size() == 2) {
            flush();
            current.push_back({args[0], args[1]});
        } else if (op == 'L' && args.size() == 2) {
            current.push_back({args[0], args[1]});
        } else if (op == 'A' && args.size() == 6) {
            const float from = args[4], to = args[5];
            // Steps span 15 degrees at most: a full circle gives 24 steps and 25 points, the 250
            // degrees of S's upper arc 17 steps. The minimum of 2 also keeps steps from being a
            // zero divisor when from equals to.
            const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 15.0f)));
            for (int k = 0; k <= steps; ++k) {
                const float angle = (from + (to - from) * static_cast<float>(k) / static_cast<float>(steps)) *
                                    3.14159265f / 180.0f;
                current.push_back({args[0] + args[2] * std::cos(angle), args[1] + args[3] * std::sin(angle)});
            }
        }
    }
    flush();
    // The width is the largest x measured from 0, so a gap left of the ink counts: 1 starts at 0.6
    // and is 3.4 wide. I, an upright at 0, is 0 wide.
    for (const auto& stroke : glyph.strokes) {
        for (const Vec2& point : stroke) glyph.width = std::max(glyph.width, point.x);
    }
    return glyph;
}

const std::map<char, StrokeFont::Glyph>& glyphs() {
    // Initialising a function-local static is thread-safe, so several threads may make the first
    // call together; afterwards the table is only read.
    static const std::map<char, StrokeFont::Glyph> table = [] {
        std::map<char, StrokeFont::Glyph> built;
        for (const Source& source : sources) built[source.letter] = parse(source.path);
        return built;
    }();
    return table;
}

}  // namespace

const StrokeFont::Glyph& StrokeFont::glyph(char letter) {
    static const Glyph space{{}, 1.0f};
    const auto& table = glyphs();
    // toupper() needs a value in the unsigned char range, and a plain char can be negative. Lookup
    // goes byte by byte, so a two-byte UTF-8 letter gives two spaces.
    const auto it = table.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return it == table.end() ? space : it->second;
}

float StrokeFont::width(std::string_view text) {
    float total = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        total += glyph(text[i]).width;
        // No spacing follows the last glyph: "AI" is 4 + 1.7 + 0 = 5.7, and empty text is 0.
        if (i + 1 < text.size()) total += spacing;
    }
    return total;
}

float StrokeFont::distance(const Glyph& glyph, float x, float y) {
    // A glyph without strokes, such as a space, returns this value, far beyond the grid.
    float nearest = 1e9f;
    for (const auto& stroke : glyph.strokes) {
        // A stroke of one point has no segment, so the loop below would miss it.
        if (stroke.size() == 1) nearest = std::min(nearest, Sdf::length(x - stroke[0].x, y - stroke[0].y));
        for (std::size_t k = 1; k < stroke.size(); ++k) {
            nearest = std::min(nearest, Sdf::segment(x, y, stroke[k - 1].x, stroke[k - 1].y, stroke[k].x, stroke[k].y));
        }
    }
    return nearest;
}
