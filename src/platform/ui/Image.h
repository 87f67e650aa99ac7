// Pictures on screen: a sprite (a whole picture with its pivot) and the image element that shows one.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"

namespace platform {

struct Sprite {
    int width = 0;
    int height = 0;
    double pivotX = 0.5;  // 0 left .. 1 right
    double pivotY = 0.5;  // 0 bottom .. 1 top
    std::string name;
    std::string data;  // the encoded picture as loaded

    // A sprite of the whole picture with its pivot at the centre; the size is read from a PNG
    // header and is 0 by 0 for any other data.
    static std::shared_ptr<Sprite> fromPicture(std::string data, std::string name = "");
};

// Width and height of a PNG picture from its header; false when the data is not a PNG.
bool pngSize(const std::string& data, int& width, int& height);

namespace ui {

// Shows a sprite tinted by a colour; `enabled` (of the component) shows or hides it. The fill amount is the
// shown fraction of a filled image (gauges, cool-downs).
class Image : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    std::string material;  // the material drawn with; empty: the default

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0 .. 1; a value that is not a number counts as 0.
    void setFillAmount(float v);
    // Sizes the node's rectangle to the sprite's own width and height (nothing without both).
    void setNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace ui
}  // namespace platform
