// Sprites made from picture data.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Makes sprites from encoded picture bytes and sizes image elements to them. Sprite::fromPicture
// gets its size from pngSize, which checks the header and reads the two big-endian fields through
// bigEndian32; Image::setNativeSize passes that size on to the node's rectangle.
uint32_t bigEndian32(const std::string& s, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

bool pngSize(const std::string& data, int& width, int& height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // signature (8), chunk length (4), "IHDR" (4), width (4), height (4)
    if (data.size() < 24 || std::memcmp(data.data(), kSignature, 8) != 0 || data.compare(12, 4, "IHDR") != 0)
        return false;
    uint32_t w = bigEndian32(data, 16), h = bigEndian32(data, 20);
    // The upper bounds keep the casts to int in range; on false, width and height keep the
    // caller's values.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Sprite> Sprite::fromPicture(std::string data, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    int w = 0, h = 0;
    // The header is read before data is moved into the sprite below.
    if (pngSize(data, w, h)) {
        sprite->width = w;
        sprite->height = h;
    }
    sprite->pivotX = sprite->pivotY = 0.5;
    sprite->name = std::move(name);
    sprite->data = std::move(data);
    return sprite;
}

namespace ui {

void Image::setFillAmount(float v) {
    // std::clamp would hand NaN back unchanged, so it is tested first.
    fillAmount_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    auto* rt = rectOf(gameObject());
    if (!rt || !sprite) return;
    rt->setSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

}  // namespace ui
}  // namespace platform
