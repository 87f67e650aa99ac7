// The Closet tab of the clothes agency: one row per clothes collection with its owned count, bonus and up
// to six clothes places; a search by name, a sort direction kept on the device, the bonus popup button.
// A panel inside the agency popup's layout (PopUP/frame/Closet), driven by the popup.
//
// layout elements (required, below the panel): Text_Desc (text), btn_Info (button with Text), btn_Align
// (button with Text_Forward, Text_Reverse), Scroll (scroll view with Viewport/Content), Search/InputField
// (input field with Placeholder), Search/btn_OK/Text (text). Row template "hue_agency_closet_slot":
// Text/ClothesTitle, Text/ClothesEffect (texts), GuardianClothesSlot, GuardianClothesSlot (1) .. (5)
// (clothes slots)
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/ObjectPool.h"
#include "platform/Routine.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

// One clothes place of a collection row.
class HueAgencyClosetInfoSlot : public GuardianClothesBaseSlot {
  public:
    void init() override;
    void build(const UIParam& param) override;
    void buildSlot();
    // Re-reads the owned record of a filled place and redraws all but the figure.
    void updateSlot();
    void onClickThisBtn();
    void setContentActive(bool isActive);
    void buildCondition(const std::string& searchCondition);

  private:
    bool _closetInit = false;
};

// One collection row.
class HueAgencyClosetSlot : public platform::Component {
  public:
    static constexpr int kPlaces = 6;
    static constexpr float kOneLineHeight = 290;
    static constexpr float kTwoLineHeight = 500;

    void build(int collectionId);
    void init();
    void buildMainSize();
    void buildUpper();
    void buildScroll();
    void initLocale();
    void reloadLocale();
    void setContentActive(bool isActive);
    void buildCondition(const std::string& stringCondition);

    const GuardianClothesDataSet::ModelList* modelList() const;
    std::shared_ptr<const GuardianClothesCollectionOptionModel> optionModel() const;
    int collectionId() const { return _collectionId; }
    platform::ui::RectTransform* rect() const { return _thisRect; }

    std::array<HueAgencyClosetInfoSlot*, kPlaces> _closetInfoSlotArr{};

  private:
    platform::ui::RectTransform* _thisRect = nullptr;
    platform::ui::Text *_titleText = nullptr, *_effectText = nullptr;
    bool _onInit = false;
    int _collectionId = 0;
};

class HueAgencyClosetPanel : public UI {
  public:
    static constexpr const char* FORWARD_KEY = "HueAgencyClosetForward";
    static constexpr int kPoolSize = 10;

    // Called once by the popup with the panel's own node.
    void init();
    using UI::build;
    void build();
    void initLocale();
    void reloadLocale() override;
    void onDestroy() override;
    void BuildAlignBtn();
    void onClickInfoBtn();
    void OnClickAlignBtn();
    platform::Routine AfterAlign();
    void onSearchSend(const std::string& chatMsg);
    void buildCondition();
    void afterTranscend();
    void onScrollValueChanged();

    // Rows by collection id, and the ids in the order the rows were made.
    std::map<int, HueAgencyClosetSlot*> _closetSlotDic;
    std::vector<int> _closetSlotOrder;
    bool _isForward = true;

  private:
    // Stacks the shown rows from the top of the content in child order.
    void layoutRows();

    platform::ui::Text *_descText = nullptr, *_haveCountText = nullptr, *_alignForwardText = nullptr,
                       *_alignReverseText = nullptr, *textLocaleGuideChat = nullptr, *textLocaleChatBtn = nullptr;
    PopupButton _infoBtn, _alignBtn;
    platform::ui::ScrollRect* _scroll = nullptr;
    platform::GameObject* _content = nullptr;
    platform::ui::RectTransform* _checkRect = nullptr;
    platform::ui::InputField* inputChat = nullptr;
    int _scrollListener = 0, _searchListener = 0;
    bool _onInit = false;
    std::unique_ptr<ObjectPool<HueAgencyClosetSlot>> _slotPool;
    platform::RoutineHost _routines;
};

}  // namespace game
