#pragma once
// What the game asks of the device itself: its name, and opening a web address in the browser.
// Headless engines open nothing: they log the address and keep it (lastOpenedUrl) so tests can see it.
#include <string>
#include <string_view>

namespace engine {

class Platform {
public:
    static constexpr const char* kUnknownDevice = "Unknown device";

    explicit Platform(bool headless) : headless_(headless) {}

    // The device's host name, or "Unknown device" when the system gives none.
    std::string deviceName() const;

    // Opens an http:// or https:// address in the browser, without a shell in between. Anything else (another
    // scheme, blanks, quotes or control characters) is refused with an error line and nothing runs. True when
    // the address was handed on.
    bool openUrl(const std::string& url);
    // The last address openUrl accepted; empty before the first.
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }

    static bool isWebAddress(std::string_view url);

private:
    bool headless_;
    std::string lastOpenedUrl_;
};

}  // namespace engine
