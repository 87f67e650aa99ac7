// The aqua farm: every dmon record the player holds as dmon cards, filtered by the guardian's group,
// searched by text, with the fragment counts switched on or off, and the owned count.
//
// layout elements (required): PopUP/frame/Btn_genome, PopUP/frame/Btn_genome_off, PopUP/frame/btn_close
// (buttons); PopUP/frame/Title, PopUP/frame/Count (texts); PopUP/frame/loop_scroll (the recycling list, with
// Viewport/Content); PopUP/frame/Tutorial with frame (button); PopUP/frame/Search (input field) with
// Placeholder, Text (texts) and btn/Text (text); PopUP/frame/Filter (toggle group) with Patch, Publi, Cheat
// (toggles)
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/UnitEnums.h"
#include "platform/Routine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;

class DmonAquaFarmPopup : public UI, public ILoopScroll, public TutorialHost {
  public:
    static constexpr int kPoolSize = 10;

    std::map<UnitGroup, bool> _isFilterDic;
    bool isFragmentOn = false;
    bool onInit = false;

    void build(const UIParam& param) override;
    // Every filter toggle off, each telling its change.
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    // The information popup's refresh.
    void reload() override { refresh(); }
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;
    platform::Routine DIM_DEFAULT(int scriptId);

    void FilterToggleInit();
    // The cards of the records the filter and search keep, highest phase then most fragments first; in
    // place (isRefresh) or anew from the top.
    void buildSlot(bool fragmentOn, bool isRefresh);
    void refresh() { buildSlot(isFragmentOn, true); }
    void buildDmonCount(int haveCount, int totalCount);
    void onClickfragmentOffBtn();
    void onClickfragmentBtn();
    void OnChangeFilterToggle(UnitGroup group, bool isOn);
    void onChatSend(const std::string& chatMsg);
    void onClickCloseBtn();
    void onClickTutorialBtn();

    // The records kept for a search text and the group filter (none on: all), in the list's order.
    std::vector<std::shared_ptr<Dmon>> listedDmons() const;
    RecycleScrollList* list() const { return list_; }
    // The count line as shown.
    std::string countText() const { return count_ ? count_->text : ""; }

  private:
    void init();
    PopupButton fragmentBtn_, fragmentOffBtn_, close_, tutorialBtn_;
    platform::ui::Text *title_ = nullptr, *count_ = nullptr, *guide_ = nullptr, *inputText_ = nullptr,
                       *searchLabel_ = nullptr;
    platform::ui::InputField* input_ = nullptr;
    std::map<UnitGroup, platform::ui::Toggle*> toggles_;
    std::vector<int> toggleListeners_;
    platform::GameObject* tutorialObj_ = nullptr;
    RecycleScrollList* list_ = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> pool_;
};

}  // namespace game
