// The banner that slides in when a content battle begins: two black bars, the content's title and the
// stage text; it closes itself when its animation has run once and ignores the back key.
//
// layout elements (all required): Banner (animator with the clip "StageInfoAni" first), Banner/Bar_Top,
// Banner/Bar_Bottom with Banner/Bar_Bottom/Text_Name and Banner/Bar_Bottom/Text_Stage (texts)
#pragma once

#include <string>

#include "platform/Effects.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class BattleStartAniPopup : public UI {
public:
    static inline const std::string ANI_STATE = "StageInfoAni";

    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* stageText = nullptr;
    platform::Animator* animator = nullptr;
    platform::ui::RectTransform* bottomBar = nullptr;
    platform::ui::RectTransform* topBar = nullptr;
    bool onInit = false;

    // plainTitle: the title is shown as it stands, never read as markup (a server's text).
    static UIParam makeParam(const std::string& title, const std::string& stage, bool plainTitle = false);
    void build(const UIParam& param) override;
    // Plays the banner, then closes it with its layer after the controller's first clip.
    void afterActivate() override;
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override { stopAllRoutines(); }

private:
    void init();
    platform::Routine playAndClose(double seconds);
};

}  // namespace game
