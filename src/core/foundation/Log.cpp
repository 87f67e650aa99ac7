// Log line building and the level threshold.
#include "core/foundation/Log.h"

#include <cmath>

#include "core/config/Setting.h"
#include "platform/LogSink.h"

namespace game {

std::string doubleText(double v) {
    // Tested first because std::to_chars would write "nan" and "inf" instead.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string floatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // The float overload keeps 0.1f as "0.1"; widened to double it would print
    // 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A threshold of 3 passes WARN (3) and ERROR (4) and stops TRACE and INFO.
bool Log::enabled(Level level) { return static_cast<int>(Setting::logLevel) <= static_cast<int>(level); }

std::string Log::buildLine(const std::vector<LogPart>& parts, const std::optional<std::string>& color,
                           std::vector<size_t>* separators) {
    std::string line;
    for (const auto& part : parts) {
        // Without a colour, leading empty parts leave the line empty and so get no tab: "", "a"
        // gives "a".
        if (!line.empty()) {
            // Taken before the tab is added, so it is the tab's own index: 2 for "ab", "c"
            // uncoloured, 16 in yellow.
            if (separators) separators->push_back(line.size());
            line.push_back('\t');
        } else if (color) {
            line += "<color=" + *color + ">";
        }
        line += part ? *part : std::string("NULL");
    }
    if (color) line += "</color>";
    return line;
}

// Does not test the level itself; d, i, w and e call enabled() first.
void Log::log(const std::vector<LogPart>& parts, const std::optional<std::string>& color, Level level) {
    const auto kind = level == Level::ERROR ? platform::LogKind::Error : platform::LogKind::Message;
    std::vector<size_t> separators;
    separators.reserve(parts.size());
    const std::string line = buildLine(parts, color, &separators);
    platform::writeLog(kind, line, separators);
}

}  // namespace game
