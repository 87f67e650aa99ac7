// The party of one limited dungeon entry: ten party places, the entry's rule icons, the waiting guardians
// (filtered) with the ones the rules admit first, one deploy request per move, and the confirm that hands
// the admitted members to the battle and opens the entry's floor list.
//
// layout "LimitedDungeon/UI-PopUp-LimitedDungeon_Deck" (all required, under PopUP/frame): Title/Text,
// Party/frame_title/text, Waiting/frame_title/text, CanEnter/text (texts); Party/frame_party/GridGroup/
// GuardianListSlot and GuardianListSlot (1) ... (9) (party places); CanEnter/horizontalGroup/Group/Patch,
// Publi, Cheat, AtkType/a, AtkType/p, AtkPosition/melee, AtkPosition/ranged (rule icons);
// CanEnter/Icon_info, Waiting/btn_filter, BtnGrid/Btn_cancel, BtnGrid/Btn_ok (buttons, the last two with a
// text child); Waiting/frame_waiting/FrameScroll (recycling list); and dim (button) at the root.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/ObjectPool.h"
#include "core/util/ZUtil.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "guardians/data/IGuardianFilter.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonDeckPopup : public UI, public ILoopScroll, public IGuardianFilter {
  public:
    static constexpr int kLimitedPartyPlaces = 10;
    static constexpr int kLimitedDeckPoolSize = 10;

    LimitedDungeonDataSet::InfoPtr limitedDungeonInfo;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* partyTitleText = nullptr;
    platform::ui::Text* standbyTitleText = nullptr;
    platform::ui::Text* entryText = nullptr;
    std::array<BattleDeckPartySlot*, kLimitedPartyPlaces> partySlotArr{};
    std::map<ZUtil::EntryLimitType, platform::GameObject*> entryObjDic;
    platform::ui::Button* entryInfoBtn = nullptr;
    platform::ui::Button* filterBtn = nullptr;
    platform::ui::Button* cancelBtn = nullptr;
    platform::ui::Button* confirmBtn = nullptr;
    platform::ui::Text* cancelBtnText = nullptr;
    platform::ui::Text* confirmBtnText = nullptr;
    platform::ui::Button* dimBtn = nullptr;
    RecycleScrollList* scroll = nullptr;
    std::unique_ptr<ObjectPool<BattleDeckSlot>> slotPool;
    bool onInit = false;

    // "limited_dungeon_info".
    static UIParam makeParam(LimitedDungeonDataSet::InfoPtr info);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    void completeGuardianFilter() override;

    // The entry's rules as the sorting and the party split take them.
    ZUtil::EntryLimit entryLimit() const;
    void buildParty();
    // The waiting guardians; refresh keeps the list's place.
    void buildScroll(bool refresh);
    // Adds the guardian to the party (refused with a toast when the party is full); one request per move.
    void addParty(const std::string& guardianType);
    // Takes the guardian out of the party, the last one too.
    void removeParty(const std::string& guardianType);
    void afterDeploy();
    void onClickConfirmBtn();
    void onClickCancelBtn();
    void onClickFilterBtn();
    void onClickEntryInfoBtn();

  private:
    void init();
    void initLocale();
    void clear();
    void clearParty();
    void buildTitle();
    void buildEnter();

    PopupButton entryInfo_, filter_, cancel_, confirm_, dim_;
};

}  // namespace game
