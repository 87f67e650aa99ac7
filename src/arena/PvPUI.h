// The arena screen: the season and its countdown, the credits and the next credit's countdown, the league
// and score, and the world tour of eight country slots, each challenged through a refusal check, the paid
// question when no credit is left, the challenger banner and the plane's flight, the start request and the
// switch into the arena battle; also the deck, the rules tip, the give-up of a running battle and the
// one-shot season and world-tour popups.
//
// layout "PvP/UI-PvP", elements (each logged when missing): Top/Btn_Back, Top/Btn_Tip, Btn_Deck,
// Grid_btn/Icon_history, Grid_btn/Icon_rank, Grid_btn/Icon_hof, Grid_btn/Icon_reward (buttons);
// Top/PvP_season/Text_upper, Top/PvP_season/Text_below, Top/PvP_Ticket/Text_upper,
// Top/PvP_Ticket/Text_below, Frame_myinfo/text, Img/Player/Hero_text (texts); Img/Icon_flag/select and the
// flags Img/Icon_flag/Us, Uk, Spain, Russia, China, Korea, Japan, Mexico, Icon_airplane, Challenger,
// block (objects); EnemySelect/EnemySlot/Enemy1_us to Enemy8_mexico (slots, each with the buttons on,
// off and select).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arena/ArenaDataSet.h"
#include "core/time/RemainTimer.h"
#include "platform/Routine.h"
#include "platform/ui/Geometry.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class RectTransform;
class Text;
}  // namespace platform::ui

namespace game {

class BattleDeckPopup;

// One world-tour slot: exactly one of its buttons on, off and select is shown.
class PvPEnemySlot : public UI {
  public:
    using Country = ArenaDataSet::Country;
    enum class State { none, on, off, select };

    std::function<void()> onCb;
    std::function<void()> offCb;
    std::function<void(Country)> selectCb;
    Country country = Country::Korea;
    State state = State::none;

    // Binds the three buttons once.
    void initUI();
    // Open for a challenge: select calls selectCb(country).
    void buildSelect(Country c, std::function<void(Country)> cb);
    // Cleared this tour.
    void buildOff(std::function<void()> cb);
    // Being challenged now.
    void buildOn(std::function<void()> cb);
    void onDestroy() override;

  private:
    void show(State s);
    platform::GameObject* objOn = nullptr;
    platform::GameObject* objOff = nullptr;
    platform::GameObject* objSelect = nullptr;
    PopupButton on_, off_, select_;
    bool onInit = false;
};

class PvPUI : public UI {
  public:
    using Country = ArenaDataSet::Country;
    // The plane covers the flight in 1 / kFlightSpeed seconds at game speed 1.
    static constexpr double kFlightSpeed = 2.5;
    static constexpr double kChallengerWait = 2.0;
    static constexpr float kFadeTime = 0.3f;

    std::map<Country, platform::ui::RectTransform*> flagTransformDic;
    std::map<Country, PvPEnemySlot*> enemySlotDic;
    RemainTimer seasonTimer;
    RemainTimer creditTimer;
    BattleDeckPopup* battleDeck = nullptr;
    bool isParty = true;
    platform::ui::Vec2 airplaneBasePos;
    // The plane's turn about the vertical axis, in degrees: 180 when it flies to the right.
    float airplaneRotationY = 0;
    Country currentCountry = Country::Korea;
    bool onInit = false;

    platform::ui::Text* textSeason = nullptr;
    platform::ui::Text* textSeasonTime = nullptr;
    platform::ui::Text* textCredit = nullptr;
    platform::ui::Text* textCreditTime = nullptr;
    platform::ui::Text* textMyInfo = nullptr;
    platform::ui::Text* textHero = nullptr;
    platform::GameObject* objFlagSelect = nullptr;
    platform::GameObject* objAirplane = nullptr;
    platform::GameObject* objChallenger = nullptr;
    platform::GameObject* objBlock = nullptr;
    platform::GameObject* objRewardBtn = nullptr;

    void build(const UIParam& param) override;
    // The back key: back to the world map; handled.
    bool onBack() override;
    void reloadLocale() override;
    // Hiding the screen gives the resource bar back to the world map.
    void unlinkCallback() override;
    void onDestroy() override;

    void init();
    void setSeasonTime();
    void completeSeasonTime();
    void buildCredit();
    void setCreditTime();
    // The next credit came in: every whole credit period passed counts, up to the cap.
    void completeCreditTime();
    void buildSlots();
    void buildMyInfo();

    void onClickEnemySlot(Country country);
    void loadUseCash();
    void onConfirmUseCash();
    void battleStart(bool isUseCash);
    // The start reply: the fade into the arena battle.
    void afterStartArena();
    // The start failed: the challenge is undone and the game released.
    void afterFailStartArena();
    // The battle title bar's confirmed back: a loss is reported while a battle runs.
    void backBattleConfirmCb();
    void afterEnd();

    void onClickDeckBtn();
    void setDeckUI(bool isRefresh);
    void onClickTip();
    void onClickHistory();
    void onClickHallOfFame();
    void onClickReward();
    void onClickRanking();
    void onClickBack();

  private:
    platform::Routine challengerSequence(bool isUseCash);
    platform::Routine flight(bool isUseCash);
    void clearChallenge();
    std::weak_ptr<platform::GameObject> handle() const;
    std::shared_ptr<platform::RoutineState> sequence_;
    std::vector<PopupButton> buttons_;
};

}  // namespace game
