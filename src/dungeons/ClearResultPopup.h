// The popup that shows what an instant clear brought, one panel per content: dungeon, tower training,
// dmon dungeon and invention dungeon. The content opens it (UIManager::load) and then fills its panel.
//
// layout elements (all required), below PopUP: Title/Text (text); Frame/Btn_Yellow (button) with its
// label Text; and below PopUP/Frame/Frame_inner:
//   Dungeon: Text_Ticket (label) with text_quantity; Text_Resource (label) with Quantity/Text and the
//     icons Quantity/Icon_crystal, Icon_feather, Icon_glove, Icon_gotcha, Icon_nametag, Icon_slime,
//     Icon_yellowstone
//   Pyramid: Text_Ticket, Text_Bonus_previous, Text_Bonus_current, Text_Honor (labels), each with
//     text_quantity
//   DemonDungeon: Text (label), Demon/Frame/DemonIdle, Demon/Frame/Grid/Text (text),
//     Demon/Frame/Grid/Icon
//   InventionDungeon: Text (label), Grid/InventionBigSlot (big invention slot), Grid/MicroChip (material
//     slot)
// and dim (button) at the root.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
struct DmonDungeonModel;

class ClearResultPopup : public UI {
public:
    platform::ui::Text* titleText = nullptr;
    // Dungeon panel.
    platform::GameObject* dungeonObj = nullptr;
    platform::ui::Text* dungeonTicketLabel = nullptr;
    platform::ui::Text* dungeonTicketText = nullptr;
    platform::ui::Text* dungeonRewardLabel = nullptr;
    platform::ui::Text* dungeonRewardText = nullptr;
    std::map<Reward::Type, platform::GameObject*> rewardIcons;
    // Pyramid panel.
    platform::GameObject* pyramidObj = nullptr;
    platform::ui::Text* pyramidTicketLabel = nullptr;
    platform::ui::Text* pyramidTicketText = nullptr;
    platform::ui::Text* prevBonusLabel = nullptr;
    platform::ui::Text* prevBonusText = nullptr;
    platform::ui::Text* curBonusLabel = nullptr;
    platform::ui::Text* curBonusText = nullptr;
    platform::ui::Text* honorLabel = nullptr;
    platform::ui::Text* honorText = nullptr;
    // Dmon dungeon panel.
    platform::GameObject* demonDungeonObj = nullptr;
    platform::ui::Text* demonLabel = nullptr;
    platform::GameObject* dmonIdleObj = nullptr;
    platform::ui::Text* demonRewardText = nullptr;
    platform::GameObject* fragmentIcon = nullptr;
    // Invention dungeon panel.
    platform::GameObject* inventionDungeonObj = nullptr;
    platform::ui::Text* inventionLabel = nullptr;
    platform::GameObject* inventionSlotObj = nullptr;
    platform::GameObject* materialSlotObj = nullptr;
    platform::ui::Text* confirmText = nullptr;
    bool onInit = false;
    // Run on confirm; only a dungeon clear sets one.
    std::function<void()> completeCb;

    void build(const UIParam& param) override;
    // The same as the confirm button; handled.
    bool onBack() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // The fills, one per content; each shows its panel only. The dmon dungeon's and the invention
    // dungeon's are defined in their contents' folders (dmons/DmonClearResult.cpp,
    // inventions/InventionClearResult.cpp).
    void buildDungeon(const Reward& reward, int ticket, std::function<void()> completeCb);
    void buildPyramid(int ticket, const BigDouble& prevBonus, const BigDouble& curBonus, int honorCoin);
    void buildDemonDungeon(const Dmon& dmon, const DmonDungeonModel& ddm);
    // Reads what the clear gave from the invention dungeon's state.
    void buildInventionDungeon();

    void onClickConfirm();

    // For the fills: a node shown or hidden and a text set, each skipping a null; an amount in short form.
    static void showNode(platform::GameObject* go, bool on);
    static void setLabel(platform::ui::Text* text, const std::string& value);
    static std::string shortText(const BigDouble& v);

private:
    void onInitParts();
    void initLocale();
    // Hides the four panels and every reward icon, sets the title; the caller shows its panel.
    void beginFill(const char* titleKey);

    PopupButton confirm_, dim_;
};

}  // namespace game
