// The device's open-URL service stand-in: on the desktop an opened link is only logged and recorded.
#pragma once

#include <string>
#include <vector>

namespace platform {

class WebLinks {
public:
    // Hands the URL to the device's browser; here it writes "open url URL" to the platform log.
    static void openURL(const std::string& url);
    // Every URL opened so far, in order.
    static const std::vector<std::string>& opened();
    static void reset();
};

}  // namespace platform
