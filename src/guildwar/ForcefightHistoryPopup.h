// The guild war history popup: four tabs (the own guild's past wars, the league ranking, the tournament
// ranking and the hall of fame), each a panel that asks the server anew whenever it is shown, and the
// resource bar. The popup reopens on the tab it showed last.
//
// layout "ForceFight/UI-PopUp-ForceHistory" (each element logged when missing): PopUP/frame/ResourceBar/
// <Diamond|ForceCoin|FP|Gold>/Text (texts); PopUP/frame/TabMenu/tab/<Tab_History|Tab_DeptRanking|
// Tab_TournamentRanking|Tab_HallofFame> (toggles, each with Label); PopUP/frame/History, DeptRanking,
// TournamentRanking, HallofFame (the four panels, see ForcefightGuildRankPanel.h for the last three);
// PopUP/close_icon and dim (buttons).
// History panel, below it: Info/Embelm/Sample (image), Info/Embelm/icon_magi, icon_mecha (objects);
// Info/text_name, Info/FrameLevel/Text, Info/Text, Info/ForceFight/Text_Grade, Info/ForceFight/
// Text_WiningRate, frame_List/DeptInfo_0 (texts); frame_List/ScrollView (recycling list with
// Viewport/Content).
// Row template "war_history_slot", below the row: frame/DeptInfo/ and frame/DeptInfo_Enemy/ each with
// Text_name, Text_Grade (texts), icon/icon_magi, icon/icon_mecha (objects); frame/BattleResult/
// Image_Victory, Image_Defeat (objects); frame/VS/Text_DeptMember, Text_EnemyDeptMember, frame/frame/
// Text_time, frame/frame/ForceFightScore/Text_Score, frame/frame/ForceFightMVP/Text_mvp, Text_Win (texts).
#pragma once

#include <array>
#include <memory>

#include "core/foundation/ObjectPool.h"
#include "guildwar/ForcefightGuildRankPanel.h"
#include "guildwar/WarRecords.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

// One past war of the own guild; display only.
class ForcefightHistorySlot : public platform::Component, public ISlotUI {
  public:
    struct Side {
        platform::ui::Text* textName = nullptr;
        platform::ui::Text* textGrade = nullptr;
        platform::GameObject* objMagi = nullptr;
        platform::GameObject* objMeca = nullptr;
    };
    Side me, oppo;
    platform::GameObject* objVictory = nullptr;
    platform::GameObject* objDefeat = nullptr;
    platform::ui::Text* textMember = nullptr;
    platform::ui::Text* textEnemyMember = nullptr;
    platform::ui::Text* textTime = nullptr;
    platform::ui::Text* textScore = nullptr;
    platform::ui::Text* textMvp = nullptr;
    platform::ui::Text* textMvpKill = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    // Nothing for a null view.
    void Build(std::shared_ptr<WarHistoryView> view);

    // {"view": the war} for the list.
    static UIParam makeParam(std::shared_ptr<WarHistoryView> view);
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
};

// The wars draw through the recycling list: rows for the wars in view only.
class ForcefightHistoryPanel : public platform::Component, public ILoopScroll {
  public:
    WarList<WarHistoryView> historyList;  // wars of the last reply
    RecycleScrollList* scrollList = nullptr;
    std::unique_ptr<ObjectPool<ForcefightHistorySlot>> slotPool;  // rows made when first needed
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objMagi = nullptr;
    platform::GameObject* objMeca = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textSubTitle = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textWinLose = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    platform::GameObject* trContent = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    // The own guild's head, the rows hidden and the list forgotten, then the history asked for.
    void Build();
    // The reply's payload; ends the spinner.
    void afterWarHistoryView(const platform::json::Value& body);
    // The reply without its payload (the spinner ended already).
    void afterMissing();
    void BuildList();
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
};

class ForcefightHistoryPopup : public UI {
  public:
    static constexpr int kTabs = 4;

    int curTab = 1;  // tab shown, 1 to 4, kept across openings
    ForcefightHistoryPanel* historyPanel = nullptr;
    ForcefightGuildRankPanel* rankingPanel = nullptr;
    ForcefightTourRankPanel* tourRankPanel = nullptr;
    ForcefightFamePanel* famePanel = nullptr;
    std::array<platform::ui::Toggle*, kTabs> toggleTab{};
    std::array<platform::ui::Text*, kTabs> textTab{};
    std::array<platform::GameObject*, kTabs> objPanel{};
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textForceCoin = nullptr;
    platform::ui::Text* textFp = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    bool onInit = false;

    void build(const UIParam& param) override;
    // Switches the toggle of curTab on.
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    // Closes the popup; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // Labels and panels cleared, the resource bar, then curTab's label lit and its panel shown and built.
    void BuildMain();
    void BuildToggle();
    // Another tab: sound 3, curTab and BuildMain; the tab shown already does nothing.
    void changeMainTab(int tab);
    void onClickClose();

  private:
    void Clear();
    PopupButton close_, dim_;
    std::array<int, kTabs> toggleListener_{};
};

}  // namespace game
