// The tutorial overlay: plays the steps of one tutorial, reports it and chains to the next.
//
// layout elements (required): Tutorial1 with dim (button), dialogue/text (text), dialogue/title/text (text),
// dialogue/frame; Tutorial1/Patch/icon, Tutorial1/Publi/icon (images); Tutorial3 with text (text), dim, dim2;
// btn_skip (button)
#pragma once

#include <memory>
#include <string>

#include "hub/direction/DirectionDataSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RollingText.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class TutorialUI : public UI {
public:
    TutorialType tutorialType = TutorialType::NONE;
    // The steps as the table held them at the opening (a copy: a later table read leaves them).
    DirectionDataSet::ScriptList scriptList;
    std::shared_ptr<const TutorialScriptModel> scriptModel;
    size_t scriptIdx = 0;
    bool isReplay = false;
    bool isRolling = false;
    bool onInit = false;
    // A report was sent and its continuation has not run: a tap sends it again.
    bool reportPending = false;
    // Animator states last played (left, right speaker; message panel).
    std::string leftAnim, rightAnim, messageAnim;
    bool frameMirrored = false;

    static UIParam makeParam(TutorialType tutorialType, bool isReplay);
    // The host screen type of a MESSAGE step id, or none.
    static std::optional<UI::Type> hostOf(int stepId);
    // Whether name is one of the host routines (DIM1 to DIM12, DIM_DEFAULT).
    static bool isHostRoutine(const std::string& name);

    void build(const UIParam& param) override;
    void afterActivate() override { buildTutorial(); }
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void buildTutorial();
    void onClickDim();
    void onClickSkip();
    void procTutorial();

private:
    void init();
    void buildScript(const TutorialScriptModel& step);
    void buildMessage(const TutorialScriptModel& step);
    void close();

    platform::GameObject* scriptPanel_ = nullptr;
    platform::GameObject* messagePanel_ = nullptr;
    platform::GameObject* frame_ = nullptr;
    platform::GameObject* messageDim_ = nullptr;
    platform::GameObject* messageDim2_ = nullptr;
    platform::ui::Text* line_ = nullptr;
    RollingText* rolling_ = nullptr;
    platform::ui::Text* speaker_ = nullptr;
    platform::ui::Text* message_ = nullptr;
    platform::ui::Image* leftIcon_ = nullptr;
    platform::ui::Image* rightIcon_ = nullptr;
    PopupButton dim_, skip_;
};

}  // namespace game
