// Every row of the mine tab: with a miner a miner row; without one the level-up-all row at the top, which
// offers the largest payable step of every hired miner for one total, after a yes/no confirmation.
//
// layout elements (required) in addition to the miner row's: BtnLevelUpMulti (node) with
// MinerLevelUP/on and MinerLevelUP/disable (buttons) holding price/Text and Text (texts), MinerLevelMAX (node)
#pragma once

#include "headquarters/MineSlot.h"

namespace game {

class MineLevelUpAllSlot : public MineSlot {
  public:
    // Alike MineSlot::makeParam; "" for the level-up-all row.
    static UIParam makeParam(const std::string& workerType, int idx) { return MineSlot::makeParam(workerType, idx); }

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void buildChangeable() override;
    void refreshLevelupEnable() override;
    void onDestroy() override;

    // The total of every hired miner's largest step, each paid from what the earlier ones left of the gold.
    BigDouble circulateCost();
    // Logs the sum of each hired miner's largest step from the whole gold.
    void circulateAll();
    void onClickLevelupAll();
    // Yes: the walk of the total, with the total as the budget.
    void onClickLevelupAllAfter();
    // No (or back): the total follows the gold again.
    void ChangeIsClickBtn();

    bool isClickThisBtn = false;
    BigDouble curCost;

  private:
    void initAll();
    void initAllLocale();
    void buildAll();

    bool onInitAll = false;
    platform::GameObject* LevelUpAllObj = nullptr;
    PopupButton LevelUpAllBtn;
    platform::GameObject* LevelUpAllDisableBtn = nullptr;
    platform::ui::Text* levelUpAllCostText = nullptr;
    platform::ui::Text* levelUpAllDisableCostText = nullptr;
    platform::ui::Text* levelupAllWorkforceText = nullptr;
    platform::ui::Text* levelupAllDisableWorkforceText = nullptr;
    platform::GameObject* maxLevelAllObj = nullptr;
};

}  // namespace game
