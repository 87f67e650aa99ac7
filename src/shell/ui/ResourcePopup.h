// The one-button notice with a resource icon and an amount.
//
// layout elements (all required): PopUp/Text (text); PopUp/charge/content/text_amount (text);
// PopUp/charge/content/icon (image); PopUp/btn/btn_yes (button) with its label Text (text)
#pragma once

#include <string>

#include "core/foundation/RewardType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class ResourcePopup : public UI {
public:
    platform::ui::Text* popupText = nullptr;
    platform::ui::Text* costText = nullptr;
    platform::ui::Text* yesText = nullptr;
    platform::ui::Image* iconImg = nullptr;
    platform::ui::Button* yesBtn = nullptr;
    UICallback yesCb;
    UICallbackParam yesParam;
    bool onInit = false;

    // Keys "text", "type" (RewardType), "cost" (the amount as shown), "yes_cb", "yes_param".
    static UIParam makeParam(const std::string& text, RewardType type, const std::string& cost,
                             UICallback yesCallback, UICallbackParam yesParameter);

    void build(const UIParam& param) override;
    // The same as the yes button; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void onClickYes();

private:
    PopupButton yes_;
};

}  // namespace game
