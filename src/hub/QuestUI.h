// The quest screen: four tabs (event, daily, weekly, monthly) listing the player's quests with their
// progress and rewards, claims, red dots of the tabs with claimable quests, and the renewal countdown.
//
// layout elements (WorldMap/UI-PopUp-WorldmapQuest, all required): PopUP/frame/Text_Tip,
// PopUP/frame/ResourceBar/{Diamond,Dragonston,Gold}/Text, PopUP/frame/Text_Quest,
// PopUP/frame/frame_Time/text_time (texts); "PopUP/frame/frame_Questlist/Scroll View" (scroll view) with
// Viewport/Content (grid layout, parent of the rows); PopUP/close_icon (button);
// PopUP/frame/Tab/Tab_Menu/0 to 3 (toggles of one group), each with icon_new and Label (text)
// row template: "quest_slot"
#pragma once

#include <array>
#include <map>
#include <memory>

#include "core/time/RemainTimer.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestSlot.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class QuestUI : public UI {
public:
    using CycleType = QuestDataSet::CycleType;
    static constexpr int kTabCount = 4;  // 0 event, 1 daily, 2 weekly, 3 monthly

    CycleType curCycleType = CycleType::daily;  // also daily on the event tab
    bool isEvent = false;
    // Set by a build; the next tab handler rebuilds the rows whatever tab it is.
    bool isBuild = false;
    bool onInit = false;
    // Every row made, by quest id; kept for the life of the screen.
    std::map<int32_t, QuestSlot*> curSlotDict;
    RemainTimer chargeTimer;

    void build(const UIParam& param) override;
    // Shows the daily tab, rebuilding its rows in any case.
    void afterActivate() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildResource();
    void buildTab();
    void buildRedDot();
    // Starts the countdown toward the renewal time of curCycleType when it lies ahead; a cycle without
    // one stops it.
    void setTimer();
    void buildTimeText();
    void timerDone();
    void initSlot();
    void buildQuest();
    void buildEventQuest();
    void refreshQuest();
    // After a claim: the rows and dots anew, the claim flag and the world map's quest mark.
    void afterQuestRecv();
    void onClickExit();
    void onTab0ValueChanged(bool on);
    void onTab1ValueChanged(bool on);
    void onTab2ValueChanged(bool on);
    void onTab3ValueChanged(bool on);

    // The seconds left of a cycle's renewal; none when the quest pages gave it no time.
    static std::optional<int64_t> remainOf(CycleType cycle);

private:
    struct Tab {
        platform::ui::Toggle* toggle = nullptr;
        platform::GameObject* redDot = nullptr;
        platform::ui::Text* label = nullptr;
        std::weak_ptr<platform::GameObject> obj;
        int listener = 0;
    };

    void init();
    void onCycleTab(int tab, CycleType cycle, bool on);
    // Shows the quests of a list in order; returns how many are done and of the counted cycle.
    int fillRows(const QuestDataSet::QuestList& list, const char* countedCycle);
    QuestSlot* slotFor(int32_t questId);
    void fitContent();

    platform::ui::Text *tipText = nullptr, *diamondText = nullptr, *dragonGemText = nullptr, *goldText = nullptr,
                       *clearedText = nullptr, *timeText = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    platform::GameObject* content = nullptr;
    platform::ui::GridLayoutGroup* grid = nullptr;
    PopupButton closeBtn;
    std::array<Tab, kTabCount> tabs;
    std::shared_ptr<const platform::ui::Layout> slotTemplate;
};

}  // namespace game
