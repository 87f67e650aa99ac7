// The open-URL stand-in: logs and records.
#include "platform/WebLinks.h"

#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace platform {
namespace {

// Keeps opened URLs in one function-local list, built on first use; openURL appends to it before
// logging, and the handler registered with onReset empties it through WebLinks::reset.
std::vector<std::string>& opened_() {
    static std::vector<std::string> v;
    return v;
}

const bool kWebLinksReset = onReset([] { WebLinks::reset(); });

}  // namespace

void WebLinks::openURL(const std::string& url) {
    opened_().push_back(url);
    writeLog(LogKind::Message, "open url " + url);
}

const std::vector<std::string>& WebLinks::opened() { return opened_(); }

void WebLinks::reset() { opened_().clear(); }

}  // namespace platform
