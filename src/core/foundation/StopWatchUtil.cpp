// The stopwatch registry and its times.
#include "core/foundation/StopWatchUtil.h"

#include <chrono>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Measures real time in seconds from the moment this constant is initialised, on a steady clock
// that changes to the system time do not move. Watches are made by create, found again through
// watchDict and filled with such times by their start, end and check calls. reset empties the
// registry but leaves this starting point alone.
const auto kStartedAt = std::chrono::steady_clock::now();

const bool kStopWatchUtilReset = platform::onReset([] { StopWatchUtil::reset(); });

}  // namespace

double StopWatchUtil::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartedAt).count();
}

std::shared_ptr<StopWatchUtil> StopWatchUtil::create(const std::string& name) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<StopWatchUtil> watch(new StopWatchUtil(name));
    // A watch replaced here lives on for those who still hold its pointer.
    watchDict[name] = watch;
    return watch;
}

std::shared_ptr<StopWatchUtil> StopWatchUtil::getStopWatch(const std::string& name) {
    auto it = watchDict.find(name);
    if (it != watchDict.end()) return it->second;
    Log::e(name + " stop watch doesn't exist");
    return nullptr;
}

void StopWatchUtil::startWatch() {
    start_time = realtimeSinceStartup();
}

void StopWatchUtil::endWatch() {
    end_time = realtimeSinceStartup();
}

void StopWatchUtil::checkStart(const std::string& key) {
    // A restart also sets end_time back to 0, so the old end is not paired with the new start.
    check_time_dict[key] = CheckTime{key, realtimeSinceStartup(), 0};
}

void StopWatchUtil::checkEnd(const std::string& key) {
    auto it = check_time_dict.find(key);
    if (it != check_time_dict.end()) it->second.end_time = realtimeSinceStartup();
}

void StopWatchUtil::reset() {
    watchDict.clear();
}

}  // namespace game
