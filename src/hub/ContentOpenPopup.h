// The popup that introduces newly opened contents one after another; the last OK empties the list.
//
// layout elements (all required): PopUp/Text_title, PopUp/Text_name, PopUp/Text_desc (texts),
// PopUp/btn_ok (button) with its Text; PopUp/Icon/<dungeon|guardian|pvp|pyramid|demonworld|creed|
// continue|brokenworld> (icons)
#pragma once

#include <map>

#include "player/ContentOpenModel.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class ContentOpenPopup : public UI {
public:
    std::map<ContentOpenModel::ContentType, platform::GameObject*> contentObjDic;
    int contentOpenIdx = 0;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override { okBtn.release(); }

    void onClickOk();

private:
    void init();
    void showEntry(int i);
    platform::ui::Text* title = nullptr;
    platform::ui::Text* name = nullptr;
    platform::ui::Text* desc = nullptr;
    platform::ui::Text* okText = nullptr;
    PopupButton okBtn;
};

}  // namespace game
