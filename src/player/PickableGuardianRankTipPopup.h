// The tip popup of a guardian rank selection ticket: a title and an explanation written for its id.
//
// layout elements (required): PopUP/Frame/Title/Text, PopUP/Frame/Text_desc (texts), dim (button)
#pragma once

#include <memory>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class PickableGuardianRankTipPopup : public UI {
public:
    platform::ui::Text* _titleText = nullptr;
    platform::ui::Text* _contentText = nullptr;
    bool _isInit = false;

    static UIParam makeParam(int pickableId);
    void build(const UIParam& param) override;
    // Title "PICKABLE_GUARDIAN_RANK_INFO_TITLE_<id>", explanation "PICKABLE_GUARDIAN_RANK_INFO_CONTENT_<id>".
    void buildText(int id);
    void onClickDimBtn();
    void onDestroy() override { _dimBtn.release(); }

private:
    PopupButton _dimBtn;
};

}  // namespace game
