// Opening links in the device's web browser; only web and store links are handed on.
#pragma once

#include <string>

namespace game {

class OpenUrlManager {
public:
    // Hands url to the platform's open-URL service when it is an http, https or market link with a host
    // and without blanks or control characters; any other is logged and refused. True when handed on.
    static bool OpenURLInBrowser(const std::string& url);
};

}  // namespace game
