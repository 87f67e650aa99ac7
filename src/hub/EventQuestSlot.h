// One event quest row of the event screen: reward, text, progress and the button of its state.
//
// layout elements (ui/Event/EventQuestSlot, all required): Btn_reward (button), Btn_ongoing,
// Btn_disabled, Btn_complete, each with Text (text); Reward/Item/ItemImage (image), Reward/Item/text,
// text_name, text_desc (texts)
#pragma once

#include <memory>

#include "hub/EventRecords.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EventQuestSlot : public UI {
public:
    std::shared_ptr<const EventQuestView> questInfo;
    int pageId = 0;
    platform::ui::Text *rewardLabel = nullptr, *ongoingLabel = nullptr, *disabledLabel = nullptr,
                       *completeLabel = nullptr;
    platform::ui::Image* rewardIcon = nullptr;
    platform::ui::RectTransform* rewardIconRect = nullptr;
    platform::ui::Text *rewardCountText = nullptr, *nameText = nullptr, *descText = nullptr;
    PopupButton recvBtn;
    platform::GameObject *ongoingBtn = nullptr, *disabledBtn = nullptr, *completeBtn = nullptr;
    bool onInit = false;

    void init();
    void initLocale();
    // Removes the icon's sprite and hides the four buttons.
    void clear();
    void setInfo(std::shared_ptr<const EventQuestView> view, int page);
    void buildSlot();
    void onClickRecv();
    // The claim's reply: the event screen rebuilds from the new pages; the beginners' page tracks it.
    static void onAfterRecv(int questId, int page);
    void reloadLocale() override;
    void onDestroy() override;

    // The analytics event of a claimed quest of the beginners' page; none for other ids.
    static const char* newbieEvent(int questId);
};

}  // namespace game
