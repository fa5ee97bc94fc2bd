#include "engine/services/Platform.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <unistd.h>

#include <array>

namespace engine {

std::string Platform::deviceName() const {
#ifdef __EMSCRIPTEN__
    // A page learns no host name: the browser's C library answers with its own fixed word instead.
    return kUnknownDevice;
#endif
    std::array<char, 256> name{};
    // gethostname need not terminate a name that fills the buffer: the last byte stays 0.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return kUnknownDevice;
    return std::string(name.data());
}

bool Platform::isWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Blanks, quotes and control characters have no place in an address and only ever serve a trick.
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') {
            return false;
        }
    }
    return true;
}

bool Platform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        log::error("refused to open \"{}\": only http:// and https:// addresses are opened", url);
        return false;
    }
    if (headless_) {
        log::info("open address (headless, not opened): {}", url);
        lastOpenedUrl_ = url;
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::error("could not open \"{}\": {}", url, SDL_GetError());
        return false;
    }
    log::info("opened address: {}", url);
    lastOpenedUrl_ = url;
    return true;
}

}  // namespace engine
