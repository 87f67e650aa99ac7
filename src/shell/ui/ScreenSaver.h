// The sleep-mode overlay: a looping character over a caption that fades in and out, shown when the
// player leaves the game scene untouched. Held by the screen manager.
// parts under the overlay: UI-Loading/BG/Char (skeleton), load_object (canvas group),
// load_object/text_loading (text)
#pragma once

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Skeleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

class ScreenSaver : public platform::Component {
  public:
    static inline const std::string kSkeletonName = "coin";
    static inline const std::string kDefaultCaption = "수호대들 불꺼놓고 야간 근무 중..";

    // The game camera, switched off while the overlay is on; unset or null when there is none
    // (CameraManager's game camera).
    static inline std::function<platform::Component*()> gameCamera;

    platform::SkeletonAnimation* character = nullptr;
    platform::ui::CanvasGroup* loadObject = nullptr;
    platform::ui::Text* loadingText = nullptr;
    // The character has been set up.
    bool isSetting = false;
    // The overlay is on and fading.
    bool isStartFade = false;
    // 1 while the fading group fades in, 2 while it fades out.
    int isMode = 1;

    // Finds the three parts and sets the caption.
    void initUI();
    // The caption: the text of "SLEEP_MODE_DESCRIPTION".
    void reloadLocale();
    // Turns the overlay on; the first time it sets the character up.
    void startSaver();
    void endSaver();

    // One fade takes a second of frame time.
    void update(double dt) override;

    static void reset();

  private:
    void setUpCharacter();
    bool isInitUI_ = false;
};

}  // namespace game
