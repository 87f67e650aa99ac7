// The raid battle's result: battle time, damage, points and the three guardians who dealt the most damage.
//
// layout "DeptRaid/UI-DeptRaidResult", elements (each logged when missing): Result/Title/Text,
// Result/BattleTime/Text, Result/BattleTime/Text_time, Result/Damage/Text, Result/Damage/Text_dmg,
// Result/Score/Text, Result/Score/Text_score, DPSRank/Text, MemberRankSlot/blank/Text, btn_Confirm/Text
// (texts); MemberRankSlot/Slot1 to Slot3 (rows); MemberRankSlot/blank; btn_Confirm (button). A row:
// Hero/Sample (figure), Text_Rank, Text_name, Text_DPS (texts), medal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "raid/RaidBattleFrameUI.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

// One of the three best damage dealers.
class RaidBattleResultGuardianSlot : public platform::Component {
  public:
    platform::SkeletonAnimation* spineSD = nullptr;
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textDPS = nullptr;
    platform::GameObject* imgMedal = nullptr;
    std::shared_ptr<RaidBattleDamageView> data;
    bool onInit = false;

    void initUI();
    // rank from 1; a null record leaves the row as it is.
    void Build(int rank, std::shared_ptr<RaidBattleDamageView> record);
};

class RaidBattleResultPopup : public UI {
  public:
    using Callback = std::function<void()>;

    platform::ui::Text* textLocaleTitle = nullptr;
    platform::ui::Text* textLocaleBattleTime = nullptr;
    platform::ui::Text* textBattleTime = nullptr;
    platform::ui::Text* textLocaleDamage = nullptr;
    platform::ui::Text* textDamage = nullptr;
    platform::ui::Text* textLocaleScore = nullptr;
    platform::ui::Text* textScore = nullptr;
    platform::ui::Text* textLocaleDmgRank = nullptr;
    std::array<RaidBattleResultGuardianSlot*, 3> slotGuardian{};
    platform::GameObject* objBlank = nullptr;
    platform::ui::Text* textLocaleNoRank = nullptr;
    PopupButton btnConfirm;
    platform::ui::Text* textLocaleBtnConfirm = nullptr;
    Callback callback;
    bool onInit = false;

    // point whole; time in whole seconds; damageList greatest damage first; callback run after closing.
    static UIParam makeParam(int64_t point, int32_t time, const BigDouble& damage, RaidDamageViewList damageList,
                             Callback callback);

    void build(const UIParam& param) override;
    // Closes as the confirm button does; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void onClickClose();

  private:
    void initUI();
    void initLocale();
};

}  // namespace game
