// The draw tab of the clothes agency: the base draw and the running draw events stepped by arrows, the
// ticket counters, the ad draw with its countdown, the one, ten and five-star draws, and the chance
// button. A panel inside the agency popup's layout (PopUP/frame/Making), driven by the popup.
//
// layout elements (required, below the panel): Text_Desc, Ticket/Text (texts), Ticket/btn_Add, btn_Info,
// btn_Left, btn_Right (buttons), Slots/Slot1 .. Slot6 (clothes slots), Base (node) with Title (text),
// Event (node) with Title, Time (texts), Row1/SD1 .. SD3 and Row2 (node) with SD4 .. SD6 (figures),
// btn_Adv (button with Text and Dim), btn_One, btn_Multi (buttons with Text), btn_FiveStar (button with
// Text and Badge/Text)
#pragma once

#include <array>
#include <list>

#include "core/time/RemainTimer.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
}
namespace platform::ui {
class Text;
}

namespace game {

class HueAgencyMakingPanel : public UI {
  public:
    static constexpr int kPlaces = 6;

    void init();
    void initLocale();
    void reloadLocale() override { initLocale(); }
    using UI::build;
    void build();
    void unload();
    void onDestroy() override;

    void onClickAddTicketBtn();
    void onClickInfoBtn();
    void onClickLeftBtn();
    void onClickRightBtn();
    void onClickAdvBtn();
    void onClickMakingOneBtn();
    void onClickMakingMultiBtn();
    void onClickMakingFiveStarBtn();
    void afterChance();
    void afterGacha();

    void buildUpper();
    void buildInfo();
    void buildMakingBtn();
    void buildBaseGacha();
    void buildEventGacha();
    void clearSlot();
    void tickAdvTicketTimer();
    void completeAdvTicketTimer();

    // The selected draw's event id; 0 is the base draw.
    int currentGacha() const { return _currentGacha == _gachaList.end() ? 0 : *_currentGacha; }

    std::list<int> _gachaList;
    std::list<int>::iterator _currentGacha = _gachaList.end();
    RemainTimer _advTicketTimer;
    std::array<platform::SkeletonAnimation*, kPlaces> _eventSDList{};

  private:
    void writeAdvText(const std::string& text);

    platform::ui::Text *_descText = nullptr, *_ticketCountText = nullptr, *_baseTitleText = nullptr,
                       *_advBtnText = nullptr, *_makingBtnText = nullptr, *_makingMultiBtnText = nullptr,
                       *_makingFiveStarBtnText = nullptr, *_makingFiveStarBtnTicketCountText = nullptr,
                       *_eventTitleText = nullptr, *_eventTimeText = nullptr;
    std::array<GuardianClothesBaseSlot*, kPlaces> _slotArr{};
    PopupButton _addTicketBtn, _infoBtn, _leftBtn, _rightBtn, _advBtn, _makingBtn, _makingMultiBtn, _makingFiveStarBtn;
    platform::GameObject *_advDimObj = nullptr, *_baseMakingObj = nullptr, *_eventMakingObj = nullptr,
                         *_eventSecondLineObj = nullptr;
    bool _onInit = false;
    bool _listening = false;
};

}  // namespace game
