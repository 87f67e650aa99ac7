// The guild war party: the war attack of the deployed guardians per group and in total with the strongest
// group marked, the deployed or the waiting guardians (filtered) as rows, and one deploy request per
// withdraw, deploy or swap; a full party turns a deploy into a swap through the war party picker.
//
// layout "ForceFight/UI-PopUp-ForceFightDeck" (all required), under PopUp/frame: title/Text, Text,
// frame_inner/title_frame/Text, frame_inner/Text (texts); frame_inner/DmgInfo/<Patch|Publi|Cheat|Dmg> with
// Text, Text_dmg (texts) and icon_check (object); GuardiansParty/Tab/Toggle_party and Toggle_standby
// (toggles, each with the texts Text_party and Text_amount); GuardiansParty/Tab/Btn_filter (button);
// GuardiansParty/loop_scroll (recycling list with Viewport/Content); close_icon and dim (buttons) at the root.
// Row template "guardian_list_slot".
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/foundation/ObjectPool.h"
#include "guardians/data/IGuardianFilter.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "guildwar/WarRecords.h"
#include "platform/ui/Geometry.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class ForcefightDeckPopup : public UI, public ILoopScroll, public IGuardianFilter {
  public:
    static constexpr int MAX_DEPLOY = WarBattleLog::MAX_WAR_PARTY;  // guardians in the war party
    static constexpr int POOL_SIZE = 10;

    // The four attack rows, in this order.
    enum Row { PATCH = 0, PUBLI = 1, CHEAT = 2, TOTAL = 3 };
    struct Figures {
        int64_t patch = 0, publi = 0, cheat = 0, total = 0;
    };
    // Which rows carry the mark: the total from 1 on, and the one group above both others.
    static std::array<bool, 4> marksOf(const Figures& f);
    // The figures shown: the war information's, or all four computed on the device when its total is 0.
    static Figures currentFigures();

    int curTab = 1;  // 1 deployed, 2 waiting; kept across openings
    std::string paramGuardianType;  // the waiting guardian a swap partner is being picked for
    platform::ui::Color noColor;
    platform::ui::Color selectColor;
    std::unique_ptr<ObjectPool<BattleDeckSlot>> slotPool;
    bool onInit = false;

    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textGuide = nullptr;
    platform::ui::Text* textInfoTitle = nullptr;
    platform::ui::Text* textInfoTitle2 = nullptr;
    std::array<platform::ui::Text*, 4> textAtkLabel{};
    std::array<platform::ui::Text*, 4> textAtk{};
    std::array<platform::GameObject*, 4> objCheck{};
    platform::ui::Toggle* togglePartyTab = nullptr;
    platform::ui::Toggle* toggleStandbyTab = nullptr;
    platform::ui::Text* textPartyTab = nullptr;
    platform::ui::Text* textPartyCount = nullptr;
    platform::ui::Text* textStandbyTab = nullptr;
    platform::ui::Text* textStandbyCount = nullptr;
    RecycleScrollList* scroll = nullptr;

    ForcefightDeckPopup();

    void build(const UIParam& param) override;
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    // Closes the popup; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    void completeGuardianFilter() override;

    void initUI();
    void initLocale();
    void Clear() {}
    // Figures, marks, counts and rows; isInit rebuilds the list, else it is refreshed in place.
    void BuildMain(bool isInit);
    void BuildToggle();
    void onCallClickSlot(const std::string& guardianType);
    void afterSelectSwarGuardian(const std::string& guardianType);
    void onCallAfterDeploy();
    // The invention deck closed: fresh figures from the war information.
    void warInfo();
    void afterWarInfo();
    void onClickPartyTab(bool on);
    void onClickStandbyTab(bool on);
    void onClickFilter();
    void onClickClose();

  private:
    void changeTab(int tab);
    void paintTabs();
    std::weak_ptr<platform::GameObject> handle() const;
    PopupButton close_, dim_, filter_;
    int partyListener_ = 0, standbyListener_ = 0;
    bool linked_ = false;
};

}  // namespace game
