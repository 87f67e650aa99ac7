// Device facts held in memory.
#include "platform/Device.h"

#include "platform/Reset.h"

namespace platform {
namespace {
struct State {
    DeviceInfo info;
    bool neverSleep = false;
    bool quit = false;
    std::optional<int> renderWidth, renderHeight;
    bool fullScreen = false;
    std::string clipboard;
};
State& S() {
    static State s;
    return s;
}
const bool kReset = onReset([] { Device::reset(); });
}  // namespace

DeviceInfo& Device::info() { return S().info; }
void Device::setNeverSleep(bool on) { S().neverSleep = on; }
bool Device::neverSleep() { return S().neverSleep; }
void Device::quit() { S().quit = true; }
bool Device::quitRequested() { return S().quit; }
void Device::setResolution(int width, int height, bool fullscreen) {
    S().renderWidth = width;
    S().renderHeight = height;
    S().fullScreen = fullscreen;
}
int Device::renderWidth() { return S().renderWidth.value_or(S().info.screenWidth); }
int Device::renderHeight() { return S().renderHeight.value_or(S().info.screenHeight); }
bool Device::fullScreen() { return S().fullScreen; }
void Device::setClipboard(const std::string& text) { S().clipboard = text; }
const std::string& Device::clipboard() { return S().clipboard; }
void Device::reset() { S() = State{}; }

}  // namespace platform
