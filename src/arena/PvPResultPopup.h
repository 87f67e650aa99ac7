// The arena battle's two result popups on one base: the hero's victory or defeat pose, the league, the
// score (the win with its change in the battle), and the confirm that leads back to the arena screen.
//
// layouts "PvP/UI-PvPWin" and "PvP/UI-PvPLose", elements under the root node Win or Lose (each logged
// when missing): HeroSD (figure; a skeleton view is added when the node has none), Frame_result/text_grade,
// Frame_result/text_point, Title/text, Btn_ok/text (texts), Btn_ok (button)
#pragma once

#include <string>

#include "platform/Routine.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
namespace ui {
class Text;
}  // namespace ui
}  // namespace platform

namespace game {

class PvPResultPopup : public UI {
  public:
    static constexpr float kConfirmFadeTime = 0.3f;
    static inline const std::string GAIN_COLOR = "#15B4E8";

    platform::SkeletonAnimation* heroSD = nullptr;
    platform::ui::Text* gradeText = nullptr;
    platform::ui::Text* pointText = nullptr;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* okText = nullptr;
    PopupButton okBtn;
    bool onInit = false;

    void build(const UIParam& param) override;
    // The result sound over the paused music, which goes on after the sound's length.
    void afterActivate() override;
    // Ignored; handled.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void onClickConfirm();
    // "{score} pts" and, for a win, the change since the battle's start in colour; a win without a known
    // start score, or one that lost points, shows the score alone.
    std::string pointTextOf(int score) const;

  protected:
    explicit PvPResultPopup(bool win) : isWin(win) {}

  private:
    const bool isWin;

    void initUI();
    void initLocale();
    platform::Routine resumeMusicAfter(double seconds);
};

class PvPWinPopup : public PvPResultPopup {
  public:
    PvPWinPopup() : PvPResultPopup(true) {}
};

class PvPLosePopup : public PvPResultPopup {
  public:
    PvPLosePopup() : PvPResultPopup(false) {}
};

}  // namespace game
