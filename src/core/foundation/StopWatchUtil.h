// Developer stopwatches for loading times, registered by name, each with named check points. Nothing
// reads the times; they serve a developer looking at the objects.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace game {

class StopWatchUtil {
  public:
    struct CheckTime {
        std::string key;
        double start_time = 0;
        double end_time = 0;
    };

    // Stopwatches by name; the registry owns them.
    static inline std::map<std::string, std::shared_ptr<StopWatchUtil>> watchDict;

    // Makes a stopwatch and registers it under name, in the place of one registered there before.
    static std::shared_ptr<StopWatchUtil> create(const std::string& name);
    // The stopwatch of that name; none, with an error line, for a name never registered.
    static std::shared_ptr<StopWatchUtil> getStopWatch(const std::string& name);

    std::string watch_name;
    // Seconds of real time since the application started.
    double start_time = 0;
    double end_time = 0;
    std::map<std::string, CheckTime> check_time_dict;

    void startWatch();
    void endWatch();
    // Starts the check point, making it when new, or restarts it.
    void checkStart(const std::string& key);
    // Records the end of the check point, when it exists.
    void checkEnd(const std::string& key);

    // Seconds of real time since the application started.
    static double realtimeSinceStartup();

    static void reset();

  private:
    explicit StopWatchUtil(std::string name) : watch_name(std::move(name)) {}
};

}  // namespace game
