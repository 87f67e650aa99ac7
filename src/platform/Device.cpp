// Device facts held in memory.
#include "platform/Device.h"

#include "platform/Reset.h"

namespace platform {
namespace {
struct DeviceState {
    DeviceInfo info;
    bool neverSleep = false;
    bool quit = false;
    std::optional<int> renderWidth, renderHeight;
    bool fullScreen = false;
    std::string clipboard;
};
DeviceState& deviceState() {
    static DeviceState s;
    return s;
}
const bool kDeviceReset = onReset([] { Device::reset(); });
}  // namespace

DeviceInfo& Device::info() {
    return deviceState().info;
}
void Device::setNeverSleep(bool on) {
    deviceState().neverSleep = on;
}
bool Device::neverSleep() {
    return deviceState().neverSleep;
}
void Device::quit() {
    deviceState().quit = true;
}
bool Device::quitRequested() {
    return deviceState().quit;
}
void Device::setResolution(int width, int height, bool fullscreen) {
    deviceState().renderWidth = width;
    deviceState().renderHeight = height;
    deviceState().fullScreen = fullscreen;
}
int Device::renderWidth() {
    return deviceState().renderWidth.value_or(deviceState().info.screenWidth);
}
int Device::renderHeight() {
    return deviceState().renderHeight.value_or(deviceState().info.screenHeight);
}
bool Device::fullScreen() {
    return deviceState().fullScreen;
}
void Device::setClipboard(const std::string& text) {
    deviceState().clipboard = text;
}
const std::string& Device::clipboard() {
    return deviceState().clipboard;
}
void Device::reset() {
    deviceState() = DeviceState{};
}

}  // namespace platform
