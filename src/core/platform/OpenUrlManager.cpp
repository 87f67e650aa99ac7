// The link check in front of the platform's open-URL service.
#include "core/platform/OpenUrlManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/foundation/Log.h"
#include "platform/WebLinks.h"

namespace game {
namespace {

constexpr std::string_view kSchemes[] = {"http", "https", "market"};

// The URL's scheme in lower case when it is one of kSchemes and "://" and a host follow; else empty.
std::string allowedScheme(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return {};
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(std::begin(kSchemes), std::end(kSchemes), scheme) == std::end(kSchemes)) return {};
    auto rest = url.substr(colon + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return {};
    return scheme;
}

// The URL for the log: control characters as '?', at most 120 characters.
std::string printable(std::string_view url) {
    std::string out(url.substr(0, 120));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return url.size() > out.size() ? out + "..." : out;
}

}  // namespace

bool OpenUrlManager::OpenURLInBrowser(const std::string& url) {
    if (allowedScheme(url).empty()) {
        Log::w("[OpenUrlManager] link refused: not an http, https or market link", printable(url));
        return false;
    }
    platform::WebLinks::openURL(url);
    return true;
}

}  // namespace game
