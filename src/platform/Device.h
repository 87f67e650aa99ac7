// Device facts and services of the phone, as settings of the headless run (tests may change them).
#pragma once

#include <string>

namespace platform {

struct DeviceInfo {
    std::string uid = "0000000000000000000000000000000000000000";
    std::string model = "Headless Linux";
    std::string operatingSystem = "Linux";
    int systemMemoryMB = 8192;
    std::string graphicsApi = "Null";
    int graphicsMemoryMB = 0;
    std::string systemLanguage = "English";  // the platform's language value name
    std::string cultureName = "en-US";
    char decimalSeparator = '.';
    char groupSeparator = ',';
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class Device {
public:
    static DeviceInfo& info();
    // The screen is never dimmed or put to sleep while set.
    static void setNeverSleep(bool on);
    static bool neverSleep();
    // The application asked to quit.
    static void quit();
    static bool quitRequested();
    static void reset();
};

}  // namespace platform
