// Device facts and services of the phone, as settings of the headless run (tests may change them).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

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
    // The part of the screen clear of notches and rounded corners; the whole screen when unset.
    std::optional<ScreenRect> safeArea;
    std::vector<ScreenRect> cutouts;  // display cut-outs; none by default

    // safeArea, or the whole screen when it is unset.
    ScreenRect safeAreaRect() const {
        return safeArea.value_or(ScreenRect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    }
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
    // The render resolution in pixels and the full-screen flag; the screen's own size stays. Until set,
    // the render size is the screen size and the flag is false.
    static void setResolution(int width, int height, bool fullscreen);
    static int renderWidth();
    static int renderHeight();
    static bool fullScreen();
    // The system clipboard's text; empty until set.
    static void setClipboard(const std::string& text);
    static const std::string& clipboard();
    static void reset();
};

}  // namespace platform
