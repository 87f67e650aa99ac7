// The default hooks of the request layer's screen reactions: one log line each.
#include "core/net/CommUi.h"

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Keeps the replaceable hooks through which the request layer reaches the screen. Each static
// std::function starts on a default that writes a log line, except text, which fills the marks in
// the key itself. Callers go through the members, so an assigned hook takes effect at the next
// call, and reset puts the defaults back.
void defaultStart(bool isDelay) { Log::d("[CommUi] startCommLoading", isDelay); }
void defaultEnd() { Log::d("[CommUi] endCommLoading"); }
void defaultAlert(const std::string& text, bool quitOnConfirm) {
    Log::w("[CommUi] alert", text, quitOnConfirm ? "quit on confirm" : "");
}
void defaultToast(const std::string& text) { Log::w("[CommUi] toast", text); }
std::string defaultText(const std::string& key, const std::vector<std::string>& params) {
    return CommUi::fill(key, params);
}

// The constant exists for its initialiser, which registers the reset with the platform while
// statics are being set up.
const bool kCommUiReset = platform::onReset([] { CommUi::reset(); });

}  // namespace

std::function<void(bool)> CommUi::startCommLoading = defaultStart;
std::function<void()> CommUi::endCommLoading = defaultEnd;
std::function<void(const std::string&, bool)> CommUi::alert = defaultAlert;
std::function<void(const std::string&)> CommUi::toast = defaultToast;
std::function<std::string(const std::string&, const std::vector<std::string>&)> CommUi::text = defaultText;

std::string CommUi::fill(const std::string& format, const std::vector<std::string>& params) {
    std::string out = format;
    for (size_t i = 0; i < params.size(); ++i) {
        std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so a parameter holding its own mark cannot
        // loop: "{0}" filled with "{0}!" gives "{0}!" and stops. A mark whose index has no
        // parameter stays in the text.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + params[i].size())) {
            out.replace(at, mark.size(), params[i]);
        }
    }
    return out;
}

void CommUi::reset() {
    startCommLoading = defaultStart;
    endCommLoading = defaultEnd;
    alert = defaultAlert;
    toast = defaultToast;
    text = defaultText;
}

}  // namespace game
