// The main screen's guardian tab: the members of the current story party or the waiting guardians in a
// recycling list of guardian rows; the party choice, joining and swapping, the waiting list's filter,
// the soul dust list and the tutorial's pointer at the first row.
//
// layout elements (all required): Tab/Tab_Menu/Party and Tab/Tab_Menu/StandBy (toggles of one group),
// each with Label (text) and icon_new; Tab/Menu/PartySlot/1, 2, 3 (toggles of one group);
// Tab/Menu/PartySlot/Icon_SoulStone and Tab/Btn_filter (buttons); loop_scroll (recycling list with its
// "Content")
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/foundation/ObjectPool.h"
#include "core/time/RemainTimer.h"
#include "guardians/data/IGuardianFilter.h"
#include "guardians/ui/GuardianSlot.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianUI : public UI, public ILoopScroll, public IGuardianFilter, public TutorialHost {
  public:
    static constexpr int MULTI_BTN_HIDE_TIMER = 5;  // seconds
    static constexpr int POOL_SIZE = 10;
    static constexpr float ROW_HEIGHT = 128;

    int partyCount = 0;
    platform::ui::Text *partyText = nullptr, *waitText = nullptr;
    platform::ui::Toggle *partyTabToggle = nullptr, *waitTabToggle = nullptr;
    platform::GameObject *partyTabNewObj = nullptr, *waitTabNewObj = nullptr;
    platform::ui::Toggle *partyToggle1 = nullptr, *partyToggle2 = nullptr, *partyToggle3 = nullptr;
    RecycleScrollList* scrollRect = nullptr;
    std::unique_ptr<ObjectPool<GuardianSlot>> slotPool;
    RemainTimer multiBtnHideTimer;
    bool onInit = false;
    int openUIState = 0;  // 0 the player acts; 1 the opening selects the tab; 2 the party toggle
    int curMenu = 1;      // 1 the party tab, 2 the waiting tab
    std::string joinGuardian;
    int listBuilds = 0;  // lists set up afresh, read by tests

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void completeGuardianFilter() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // isInit: the list afresh from its top; otherwise the shown rows rebuilt in place.
    void buildSlot(bool isInit);
    // The continuation of a deploy; also called by the guardian detail screen.
    void afterDeployChange(bool isJoin, const std::string& guardianType);
    // A waiting row's join button.
    void guardianJoinCb(const std::string& joinGd);
    // The picker's choice of the member that leaves for joinGuardian.
    void guardianSwap(const std::string& exitGd);
    platform::Routine DIM4(int scriptId);

    void partyTabChanged(bool selected);
    void waitTabChanged(bool selected);
    void party1Changed(bool selected) { partyChanged(1, selected); }
    void party2Changed(bool selected) { partyChanged(2, selected); }
    void party3Changed(bool selected) { partyChanged(3, selected); }
    void onClickSoulstoneBtn();
    void onClickFilterBtn();
    void multiBtnHide();
    void updateNewMark();

    // A party change or deploy (from any screen) has been sent and not answered.
    static bool requestPending();
    // The shown rows, first to last.
    std::vector<GuardianSlot*> shownSlots() const;

  private:
    void init();
    void partyChanged(int party, bool selected);
    void afterChangeParty();
    // Selects a toggle so that its handler runs with "selected" even when it was on already.
    static void reselect(platform::ui::Toggle* toggle, void (GuardianUI::*handler)(bool), GuardianUI* self);
    // The current party's toggle on again, without its handler.
    void restorePartyToggle();
    platform::ui::Toggle* partyToggle(int party) const;
    void writeTabLabels();
    void setTabColor(platform::ui::Text* label, bool selected);
    // Sends a party change or a deploy unless one is pending; false when one was.
    bool beginRequest();

    // guardian_levelup and the other event-bus listeners.
    void onGuardianLevelup(const ObjectArray* param);
    void onTranscendence(const ObjectArray* param);
    void onTransforce(const ObjectArray* param);
    void onReinforce(const ObjectArray* param);
    void onPromote(const ObjectArray* param);
    void onGoldChange();
    void onRebuild();
    void onHeroExit();
    void onStatOnly();

    PopupButton soulstoneBtn, filterBtn;
    int listeners_[5] = {};
    int pendingParty_ = 0;  // the party of a change on its way
    bool linked_ = false;
};

}  // namespace game
