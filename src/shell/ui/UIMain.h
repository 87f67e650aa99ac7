// The UI scene's root component: registers the title's loading cover, starts the screen manager on the
// UI canvas and fits the canvas and the bottom-menu rectangle to the view metrics.
//
// layout elements (ui/UI/UICanvas): the root's canvas scaler; "below" (rectangle); "TitleLoading" (the
// cover of the COMMON loading type); the children the screen manager expects (UIManager.h)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

class UIMain : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/UI/UICanvas";
    // The UI sprites handed to the sprite set at start (the drop icons among them).
    static inline const std::string kUiImagesKey = "atlas/ui_icon_atlas.json";

    platform::GameObject* canvas = nullptr;
    std::vector<std::shared_ptr<platform::Sprite>> uiImages;
    std::string grayMaterial = "UI_Grayscale";
    platform::ui::CanvasScaler* uiCanvasScaler = nullptr;
    platform::ui::RectTransform* rectBelow = nullptr;
    platform::GameObject* titleLoadingObj = nullptr;

    // Registers the scene "UI", filled by build.
    static void registerScene();
    // Puts this component on obj and the UI canvas layout under it; the component is returned also
    // when the layout cannot be loaded (the screen manager then has no canvas).
    static UIMain* build(platform::GameObject& obj);

    void start() override;

  private:
    static std::vector<std::shared_ptr<platform::Sprite>> loadUiImages();
};

}  // namespace game
