#pragma once
// A name or tag kept once for the whole program: objects hold a pointer to the one copy instead of a string of
// their own, so ten thousand segments called "Segment" and tagged "Snake" share two strings. The copies are never
// freed (names come from the scene builders and templates, a bounded set), so a pointer stays valid for the run.
// Two interned names are the same text exactly when they are the same pointer.
//
// Objects are made on the main thread only; the table takes no lock.
#include <string>
#include <string_view>

namespace engine {

class InternedName {
public:
    InternedName() : text_(empty()) {}
    InternedName(std::string_view text) : text_(intern(text)) {}
    InternedName(const char* text) : text_(intern(text)) {}
    InternedName(const std::string& text) : text_(intern(text)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }

    friend bool operator==(InternedName a, InternedName b) { return a.text_ == b.text_; }
    friend bool operator==(InternedName a, std::string_view b) { return *a.text_ == b; }

    // How many distinct texts were interned so far (for tests of the table's growth).
    static std::size_t count();

private:
    static const std::string* intern(std::string_view text);
    static const std::string* empty();
    const std::string* text_;
};

}  // namespace engine
