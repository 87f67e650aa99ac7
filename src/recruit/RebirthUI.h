// The rebirth popup: the gains of a rebirth now, the normal and the paid double-bonus rebirth, and the
// local reset after the server's reply.
//
// layout elements (required): PopUp/txt_title, PopUp/txt_description, PopUp/txt_gain_title (texts);
// PopUp/Gem, PopUp/Stage, PopUp/Level, PopUp/Welfare, each with txt_label and txt_value (texts);
// PopUp/btn_special (button) with txt_title, txt_bonus, txt_price (texts); PopUp/double_event (node);
// PopUp/btn_normal (button) with Text (text) and tutorial_mark (node) holding btn_tutorial (button);
// PopUp/btn_close (button).
#pragma once

#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Provided.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class RebirthUI : public UI, public TutorialHost {
  public:
    std::string lastGemEarnText;
    std::string lastWelfarePointEarnText;

    // Pauses the stage battle, hides the double-event mark, shows the double-bonus price and the gains.
    void build(const UIParam& param) override;
    void linkCallback() override {}
    void unlinkCallback() override {}
    // As the close button; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildResult();
    void onClickNormalRebirth();
    // Refused (logged) while the cash table has no price for it.
    void onClickSpecialRebirth();
    // arr[0]: the rebirth type (1 or 2).
    void onConfirmRebirth(const ObjectArray* arr);
    // The local reset after the reply; prevLevel is the hero level from before.
    void afterRebirth(int prevLevel);
    // The battle resumes and the popup closes.
    void exitUI();

    // "DIM7" (script 607): after a frame shows the normal button's tutorial mark.
    bool startTutorialRoutine(const std::string& routine, int stepId) override;
    void onClickTutorial();

    // The guild welfare points a rebirth yields now.
    static BigDouble rebirthWelfarePoint();
    // What other contents give the rebirth from their own folders: the guild's welfare points (guild/);
    // the mine's data reset before the new stage is set and its scene's rebirth after (headquarters/).
    static inline constinit Provided<BigDouble()> guildWelfarePoint{"RebirthUI.guildWelfarePoint"};
    static inline constinit Provided<void()> resetMineData{"RebirthUI.resetMineData"};
    static inline constinit Provided<void()> rebirthMineScene{"RebirthUI.rebirthMineScene"};
    // Player.level, or stage / 100 + 2 when larger.
    static int expectedLevel(int level, int stage);

    platform::GameObject* tutorialMark = nullptr;

  private:
    void init();
    void initLocale();
    void openAsk(int type);
    platform::Routine DIM7(int scriptId);
    bool onInit_ = false;
    platform::ui::Text *title_ = nullptr, *description_ = nullptr, *gainTitle_ = nullptr;
    platform::ui::Text *gemLabel_ = nullptr, *gemValue_ = nullptr, *stageLabel_ = nullptr, *stageValue_ = nullptr;
    platform::ui::Text *levelLabel_ = nullptr, *levelValue_ = nullptr, *welfareLabel_ = nullptr,
                       *welfareValue_ = nullptr;
    platform::ui::Text *specialTitle_ = nullptr, *specialBonus_ = nullptr, *specialPrice_ = nullptr,
                       *normalText_ = nullptr;
    platform::GameObject* doubleEvent_ = nullptr;
    PopupButton special_, normal_, close_, tutorial_;
};

}  // namespace game
