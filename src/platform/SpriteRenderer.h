// Draws a sprite on a scene object in world units, tinted by a colour; in tiled mode the picture repeats
// over the drawing size.
#pragma once

#include <memory>

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {

class SpriteRenderer : public Component {
public:
    enum class DrawMode { Simple, Tiled };

    std::shared_ptr<Sprite> sprite;  // none draws nothing
    DrawMode drawMode = DrawMode::Simple;
    ui::Vec2 size;  // drawing size in world units, used in tiled mode
    ui::Color color;
    int sortingOrder = 0;  // lower orders are drawn first

    // The copy shows the same sprite.
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<SpriteRenderer>();
        copy->sprite = sprite;
        copy->drawMode = drawMode;
        copy->size = size;
        copy->color = color;
        copy->sortingOrder = sortingOrder;
        return copy;
    }
};

}  // namespace platform
