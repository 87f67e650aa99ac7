// One stage row of a daily dungeon's floor list. The row that starts a battle keeps its stage and owns the
// battle's callbacks: the title bar's back, the HUD's result and the result screen's confirm, retry and
// next.
#pragma once

#include <memory>

#include "core/foundation/BigDouble.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/FloorSlot.h"

namespace game {

class DungeonFloorSlot : public FloorSlot {
  public:
    static constexpr float kDungeonFadeTime = 0.3f;

    bool onInit = false;
    std::shared_ptr<const DungeonSettingModel> dungeonSettingModel;
    std::shared_ptr<const DungeonStageModel> dungeonStage;
    int needTicketCount = 0;
    int maxCashCount = 0;
    int currentFloor = 0;
    BigDouble increaseReward = BigDouble::One;

    // "dungeon_setting", "dungeon_stage", "current_floor" and "increase_reward".
    static UIParam makeParam(std::shared_ptr<const DungeonSettingModel> dungeonSetting,
                             std::shared_ptr<const DungeonStageModel> dungeonStage, int currentFloor,
                             const BigDouble& increaseReward);

    void init() override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // Paid entries left and the price of one, read at each use; -1 without the price.
    int remainCashCount() const;
    int cashCost() const;

    void onClickEnterBtn();
    void onClickEnterClearBtn();
    void onClickClearBtn();
    void onConfirmBattleCrystalPopup(bool isNextFloor);
    void onConfirmClearCrystalPopup();
    // Sends the start of this row's stage, or with isNextFloor of the next one; the row takes the next
    // stage only when the start reply has come.
    void dungeonStart(bool useCash, bool isNextFloor);
    void onDungeonBack();
    void onAfterDungeonEnd(bool result);
    void onResultConfirmCb();
    void onResultRetryCb();
    void onResultNextCb();
    void buildClearResultPopup();
    void onAfterClear(int usedTickets);

  private:
    bool isAdvanced() const;
    // Tickets, else a paid entry's cost popup, else the alert; isNextFloor for the next stage.
    void enter(bool isNextFloor);
    // The cost popup of a paid entry or sweep; false (logged) without a price.
    bool loadCrystalPopup(UICallback yes);
    void alertPaidEntriesUsed() const;
    void onAfterDungeonStart(std::shared_ptr<const DungeonStageModel> started);
    void battleStart();
    void buildTitle();
    void setStageInfo();
    void setImmune();
    void raiseResourceKey() const;

    int enterListener_ = -1, clearListener_ = -1, enterClearListener_ = -1;
};

}  // namespace game
