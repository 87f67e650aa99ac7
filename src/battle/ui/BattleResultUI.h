// The result screen of the weekday dungeon, pyramid and invention dungeon battles: the clear or fail
// panel with its jingle, the three best damage dealers, what was won, the tickets left and the
// buttons to go back, to retry and to go on. The content opens it and calls one build operation; what
// the page shows of the content (its tickets, what a clear counts, the invention rewards) the content
// registers by its mode's name (`addPage`).
//
// layout elements (all required):
//   Clear with Clear/Btns (Btn_Confirm, Btn_Retry, Btn_Next; the last two with Text_Ticket and the
//     icons Icon_Dungeon, Icon_Invention) and Clear/Btns_Pyramid (Btn_Confirm, Btn_Next with
//     Text_Ticket and Icon_Pyramid); every button with its label Text
//   Failed with Failed/Btns (Btn_Confirm, Btn_Retry with Text_Ticket, Icon_Dungeon, Icon_Pyramid,
//     Icon_Invention)
//   Ranking with Text_Title (text), Slot0 .. Slot2 (GuardianDamageSlot rows), NoGuardian with Text
//   Resource with Resource/Clear (Text_Title; Money with Icon (image) and Text; MoneyExp with Icon,
//     Text_Money and Text_Exp), Resource/Failed (Text_Title, Text) and Resource/Invention
//     (InventionBigSlot, InventionFragmentSlot and MaterialSlot, each its slot's layout)
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "guardians/widgets/GuardianDamageSlot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "shell/game/GameMain.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class BattleResultUI : public UI {
public:
    using Mode = GameMain::GAME_MODE;
    using Callback = std::function<void()>;
    using IconDic = std::map<Mode, platform::GameObject*>;

    // What a content's page shows of it; each part may be left empty.
    struct Page {
        std::function<std::string()> tickets;  // the retry and next buttons' ticket text
        std::function<void()> cleared;         // what a clear counts (guide quests), before the panel shows
        std::function<BigDouble()> bonus;      // the event's part of a reward's count
        // Fills the reward panel "Resource/Invention" (its slots are hidden before).
        std::function<void(platform::GameObject& panel)> reward;
    };

    // The modes whose result page a content gives, by the game modes' names.
    static const std::vector<std::string_view>& pageNames();
    // True, for use as an initialiser; a second registration is kept as an error and ignored.
    static bool addPage(std::string_view name, Page page);
    // The registration errors, each logged: a page registered twice or not on the list; a name on the
    // list without a registration is logged as a warning.
    static std::vector<std::string> checkPages();

    // Clear panel.
    platform::GameObject* clearObj = nullptr;
    platform::GameObject* clearBtns = nullptr;
    platform::ui::Button *clearConfirmBtn = nullptr, *clearRetryBtn = nullptr, *clearNextFloorBtn = nullptr;
    platform::ui::Text *clearRetryTicketText = nullptr, *clearNextFloorTicketText = nullptr;
    IconDic clearRetryIconDic, clearNextIconDic;
    platform::GameObject* clearBtnPyramidObj = nullptr;
    platform::ui::Button *clearPyramidConfirmBtn = nullptr, *clearPyramidNextFloorBtn = nullptr;
    platform::ui::Text* clearPyramidNextFloorTicketText = nullptr;
    // Fail panel.
    platform::GameObject* failedObj = nullptr;
    platform::GameObject* failedBtns = nullptr;
    platform::ui::Button *failedConfirmBtn = nullptr, *failedRetryBtn = nullptr;
    platform::ui::Text* failedRetryTicketText = nullptr;
    IconDic failedRetryIconDic;
    // Ranking.
    platform::GameObject* rankingObj = nullptr;
    std::array<GuardianDamageSlot*, 3> guardianDamageSlotArr{};
    platform::GameObject* noGuardianObj = nullptr;
    // Rewards.
    platform::GameObject* resourceObj = nullptr;
    platform::GameObject* clearResourceObj = nullptr;
    platform::GameObject* rewardMoneyObj = nullptr;
    platform::ui::Image* rewardMoneyIconImage = nullptr;
    platform::ui::Text* rewardMoneyText = nullptr;
    platform::GameObject* rewardMoneyExpObj = nullptr;
    platform::ui::Image* rewardMoneyExpIconImage = nullptr;
    platform::ui::Text *rewardMoneyExp_MoneyText = nullptr, *rewardMoneyExp_ExpText = nullptr;
    platform::GameObject* failedResourceObj = nullptr;
    platform::ui::Text* failedResourceText = nullptr;
    platform::GameObject* inventionDungeonObj = nullptr;
    platform::GameObject *inventionSlotObj = nullptr, *inventionFragmentSlotObj = nullptr,
                         *materialSlotObj = nullptr;
    // Labels.
    std::array<platform::ui::Text*, 7> buttonLabels{};
    platform::ui::Text *damageRankText = nullptr, *noDealAllyText = nullptr, *rewardDungeonResourceText = nullptr,
                      *couldNotObtainText = nullptr, *failedRewardDungeonResourceText = nullptr;
    bool onInit = false;
    Mode resultUIType = Mode::DUNGEON;
    Callback confirmCb, retryCb, nextFloorCb;

    // Shows the screen and closes an exit question left open.
    void build(const UIParam& param) override;
    // Only the buttons leave the screen: handled, nothing done.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void buildClearDungeon(const Reward& reward, Callback confirmCb, Callback retryCb, Callback nextCb,
                           const BigDouble& exp);
    void buildFailedDungeon(Callback confirmCb, Callback retryCb);
    void buildClearPyramid(int honorCoin, Callback confirmCb, Callback nextCb);
    void buildFailedPyramid(int honorCoin, Callback confirmCb, Callback retryCb);
    void buildClearInventionDungeon(Callback confirmCb, Callback retryCb, Callback nextCb);
    void buildFailedInventionDungeon(Callback confirmCb, Callback retryCb);

    void onClickConfirm();
    void onClickRetry();
    void onClickNext();

private:
    void init();
    void initLocale();
    // The common start: the jingle, the mode, everything hidden, the ranking.
    void begin(bool clear, Mode mode);
    void clear();
    void buildRanking();
    void buildClearButtons(Callback confirm, Callback retry, Callback next);
    void buildFailedButtons(Callback confirm, Callback retry);
    void buildPyramidButtons(Callback confirm, Callback next);
    void buildClearResource(const Reward& reward, const BigDouble& exp, const BigDouble& bonus);
    void buildHonorCoin(int honorCoin);
    void buildPageReward(const Page* page);
    void buildFailedResource();
    void showPanel(bool clear);
    platform::Routine resumeMusicAfter(double seconds);

    std::array<PopupButton, 7> buttons_;
};

// "{held} / {max}" of a content's tickets.
std::string ticketText(int held, int max);

}  // namespace game
