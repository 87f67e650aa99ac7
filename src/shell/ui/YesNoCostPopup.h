// The yes/no question with a cost line: the amount and the currency's icon in the plain group, or in the
// counted group with a line of its own. It shows the cost only; whether the player can pay is decided by
// the opener, usually in its yes callback.
//
// layout elements (all required): PopUp/Text (text); PopUp/charge (group) with content/text_amount (text)
// and content/icon (image); PopUp/count (group) with title/text (text), content/text_amount (text) and
// content/icon (image); PopUp/btn/btn_yes, PopUp/btn/btn_no (buttons); PopUp/btn/btn_yes/Text,
// PopUp/btn/btn_no/Text (texts)
#pragma once

#include <string>

#include "core/foundation/RewardType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/MessagePopup.h"

namespace game {

class YesNoCostPopup : public QuestionPopup {
public:
    platform::ui::Text* txtMessage = nullptr;
    platform::GameObject* chargeGroup = nullptr;
    platform::ui::Text* chargeAmount = nullptr;
    platform::ui::Image* chargeIcon = nullptr;
    platform::GameObject* countGroup = nullptr;
    platform::ui::Text* countLine = nullptr;
    platform::ui::Text* countAmount = nullptr;
    platform::ui::Image* countIcon = nullptr;
    platform::ui::Text* txtYes = nullptr;
    platform::ui::Text* txtNo = nullptr;

    // The button sound plays after the callback.
    YesNoCostPopup() : QuestionPopup(SoundAt::afterCallback) {}

    // Keys "text", "type" (RewardType), "cost", "is_earn", the four callback keys of the yes/no
    // question, and "is_count" false. cost is the amount formatted already.
    static UIParam makeParam(const std::string& text, RewardType type, const std::string& cost, bool isEarn,
                             UICallback yesCallback, UICallbackParam yesParameter, UICallback noCallback,
                             UICallbackParam noParameter);
    // As makeParam, with "is_count" true and "count_content", the line of the counted group.
    static UIParam makeCountParam(const std::string& text, RewardType type, const std::string& cost,
                                  const std::string& countContent, bool isEarn, UICallback yesCallback,
                                  UICallbackParam yesParameter, UICallback noCallback,
                                  UICallbackParam noParameter);

    void build(const UIParam& param) override;
    void initLocale() override;

protected:
    void bindParts(platform::GameObject* root) override;
};

}  // namespace game
