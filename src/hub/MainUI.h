// The main screen: the play panel over the stage battle (hero portrait, stage panel and rebirth notice,
// content and menu icons with their new marks, chest, guide quest panel, stage skill, timer, alarm and
// the notice ticker) and the tab bar of six tabs that open the big contents on the below layer.
//
// layout elements (test/main_new; all required but the two marks noted):
// PlayWorldmap (object); PlayWorldmap/Warrior_portrait/frame (button) with mask/hero (skeleton) and
// text_level (text); PlayWorldmap/Content_icons/StoneEvent, .../Pass (buttons) each with icon_new;
// PlayWorldmap/Content_icons/AdvRemove (button); PlayWorldmap/Stage_Info/Text, PlayWorldmap/Stage_Title
// (texts); PlayWorldmap/Menu_icon/Option/icon, .../Post/icon, .../Ranking/icon (buttons);
// PlayWorldmap/Menu_icon/Post/icon/icon_new (optional); PlayWorldmap/Reward (animator) with
// Raid_reward (button), toast/grid/icon (image), toast/grid/text (text); PlayWorldmap/Guide_Quest
// (animator) with btn_clear, btn_unclear, btn_CloseTab (buttons), Detail/Text_quest, Detail/Text_amount
// (texts), Detail/GuideQuestAward and Detail/Award_disabled each with icon (image) and Text_amount
// (text); PlayWorldmap/Time with Text; PlayWorldmap/Skill_Alram with frame/text_info and text_name;
// PlayWorldmap/ActiveSkill with icon_activeskill (button), icon_activeskill_disable (image),
// txt_cooltime (text); PlayWorldmap/GameTip_china, PlayWorldmap/GameTip with Text; PlayWorldmap/
// RebirthNotice (animator) with arrow, PlayWorldmap/RebirthArrow (animator); Category (tab bar) with
// the toggles tab_worldmap, tab_hq, tab_guardians, tab_hiring, tab_dept, tab_shop, each with text_name;
// Category/tab_worldmap/icon_new (optional), Category/tab_dept/icon_new; Category/tab_hq/Tutorial,
// Category/tab_guardians/Tutorial, Category/tab_hiring/Tutorial each with the button frame; bg.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/foundation/ObjectArray.h"
#include "hub/MainContinuations.h"
#include "hub/direction/TutorialUI.h"
#include "platform/Routine.h"
#include "player/Reward.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
class SkeletonAnimation;
struct RoutineState;
}  // namespace platform
namespace platform::ui {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class MainUI : public UI, public TutorialHost {
  public:
    // Set while the developer QA panel is on (its toggle exists only in non-live builds); cleared when
    // the current tab changes. While set, GameMain::gameSpd follows the panel's ratio.
    static inline bool qa_panel_on = false;

    // Tabs, in bar order (cur_tab values).
    enum Tab { WORLDMAP = 1, HQ = 2, GUARDIAN = 3, RECRUIT = 4, GUILD = 5, SHOP = 6 };

    static constexpr float NOTICE_SCROLL_SPEED = 2.5f;  // canvas units per frame

    bool onInit = false;
    bool isForceTab = true;
    int hqTab = 1;
    int marketTab = 1, marketSubTab = 1, marketProduct = 1;

    // Ticker state.
    bool isNoticeScroll = false;
    bool isNoticeRequest = false;
    std::string curNotice;
    float curNoticePos = 0;
    float maxNoticeScroll = 0;
    bool needNoticeReposition = false;

    // Non-empty texts put on the ticker by this screen, for the run summary.
    int noticesShown = 0;

    int curTab() const { return cur_tab; }
    // Also clears qa_panel_on.
    void setCurTab(int tab);

    void build(const UIParam& param) override;
    void afterActivate() override;
    void afterReactivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // ---- links into a tab
    void linkToHQ();
    void linkToLab();
    // Three decimal integers: market tab, sub-tab, product index. Anything else is logged and opens
    // nothing.
    void linkToMarket(const ObjectArray* param);
    void linkToWorldMap();
    // The tutorial pointer routine the overlay starts for script 200, 400 or 500.
    platform::Routine DIM1(int scriptId);
    void changeStageSpd();

    // ---- tabs (each takes the toggle's new state)
    void onMapTabChanged(bool isOn);
    void onHqTabChanged(bool isOn);
    void onGuardianTabChanged(bool isOn);
    void onRecruitTabChanged(bool isOn);
    void onGuildTabChanged(bool isOn);
    void onShopTabChanged(bool isOn);
    void onCallbackGuild();

    // ---- icons
    void onClickHero();
    void onClickEvent();
    void onClickPass();
    void onClickAdvRemove();
    void onClickMail();
    void onClickSettingBtn();
    void onClickRankingBtn();
    void onClickHQTutorialBtn();
    void onClickGuardianTutorialBtn();
    void onClickRecruitTutorialBtn();

    // ---- marks
    void buildMapNew();
    void buildEventNew();
    void buildPassNew();
    void buildMailNew(bool flag);

    void rebirthCallback();
    void onResourceBtnsFrameOn();
    void onResourceBtnsFrameOff();
    void AdRemove();

    // The resource bar on its world-map layout with the four amounts; every tab change calls it.
    void buildBase();

    // ---- play panel
    void buildStage();
    void buildHero();
    void buildGuideQuest();
    void updateGuideQuestCb();
    void buildGoldBox();
    void showStageTimer(bool flag);
    void updateStageRemainTime(const std::string& time_txt);
    void showStageSkillAlarm(const std::string& name, const std::string& txt);
    void useStageActiveSkill();
    // The stage skill's cool-down display; run every frame before the ticker.
    void updateStageSkill();

    void onClickGoldBox();
    void showAdv(const ObjectArray* param);
    void onAfterGoldBox(int cash, int goldMultiply);
    // The spread of the chest's last flight of 10 icons (1 or 2), 0 before any.
    float lastDropSpread = 0;
    void onGoldBoxCancelParam(const ObjectArray* param);
    void onGoldboxCancel();
    void goldboxOnCb();

    void onClickGuideQuestBtn();
    void onClickGuideQuestCloseBtn();
    void onAfterGuideRecv();

    // ---- ticker
    void updateNotice();
    void noticeRequestEndCb();
    void resetNotice();

    // A press whose request is awaited (world-map tab, event icon, mail icon).
    bool requestInFlight() const { return inFlight_ != 0; }

    // What the screen shows now, read from its node tree: stage text and title, hero level, guide quest
    // and count, the ticker's text and the notices shown, and the current tab; one "name: value" a line.
    std::string describe() const;

    static void reset();

  private:
    void init();
    void initLocale();
    void buildTab();
    bool tabRuns(int tab, bool isOn) const;
    void beginTab(int tab);
    // A tab's request failed: cur_tab and the toggles go back to prev without running a handler.
    void restoreTab(int prev);
    void setToggleQuietly(int tab, bool on);
    void showResourceBarObject();
    void endRequest(unsigned bit) { inFlight_ &= ~bit; }
    // Ten icons fly from the chest button to the bottom line of the battle map.
    void launchDrops(Reward::Type type, float spread);
    void placeNotice();
    void setDevToggle(bool isOn);
    platform::Animator* animatorOf(const std::string& path);
    platform::GameObject* required(const std::string& path);

    int cur_tab = GUARDIAN;
    int tabBefore_ = GUARDIAN;  // the tab before the last selection, for a failed request
    unsigned inFlight_ = 0;
    std::weak_ptr<platform::RoutineState> alarmRoutine_;
    bool alarmStarted_ = false;  // an alarm routine was started at least once
    bool removeAdLinked_ = false;
    bool linked_ = false;

    // elements
    platform::GameObject* playPanel = nullptr;
    platform::SkeletonAnimation* heroSD = nullptr;
    platform::ui::Text* heroLevelText = nullptr;
    PopupButton heroBtn, eventBtn, passBtn, advRemoveBtn, settingBtn, mailBtn, rankingBtn, goldBoxBtn;
    PopupButton guideClearBtn, guideUnclearBtn, guideCloseBtn, stageSkillBtn;
    PopupButton hqTutorialBtn, guardianTutorialBtn, recruitTutorialBtn;
    platform::GameObject* eventNew = nullptr;
    platform::GameObject* passNew = nullptr;
    platform::GameObject* advRemoveObj = nullptr;
    platform::GameObject* mapNew = nullptr;   // optional
    platform::GameObject* mailNew = nullptr;  // optional
    platform::GameObject* guildNew = nullptr;
    platform::ui::Text* stageText = nullptr;
    platform::ui::Text* stageTitleText = nullptr;
    std::array<platform::ui::Toggle*, 7> tabToggles{};  // by cur_tab, [0] unused
    std::array<platform::ui::Text*, 7> tabTexts{};
    std::array<int, 7> tabListeners{};
    platform::ui::Toggle* devToggle = nullptr;
    int devListener = 0;
    platform::GameObject* category = nullptr;
    platform::GameObject* bg = nullptr;
    platform::Animator* goldBoxAnim = nullptr;
    platform::ui::Image* goldBoxToastIcon = nullptr;
    platform::ui::Text* goldBoxToastText = nullptr;
    platform::GameObject* guideQuestObj = nullptr;
    platform::Animator* guideQuestAnim = nullptr;
    platform::GameObject* guideClearObj = nullptr;
    platform::GameObject* guideUnclearObj = nullptr;
    platform::ui::Text* guideQuestText = nullptr;
    platform::ui::Text* guideQuestCountText = nullptr;
    platform::GameObject* guideRewardObj = nullptr;
    platform::ui::Image* guideRewardIcon = nullptr;
    platform::ui::Text* guideRewardCount = nullptr;
    platform::GameObject* guideRewardDisabledObj = nullptr;
    platform::ui::Image* guideRewardDisabledIcon = nullptr;
    platform::ui::Text* guideRewardDisabledCount = nullptr;
    platform::GameObject* timerObj = nullptr;
    platform::ui::Text* timerText = nullptr;
    platform::GameObject* alarmObj = nullptr;
    platform::ui::Text* alarmText = nullptr;
    platform::ui::Text* alarmTitle = nullptr;
    platform::GameObject* stageSkillObj = nullptr;
    platform::ui::Image* stageSkillCoolImage = nullptr;
    platform::ui::Text* stageSkillCoolText = nullptr;
    platform::GameObject* tipChina = nullptr;
    platform::GameObject* noticeObj = nullptr;
    platform::ui::Text* noticeText = nullptr;
    platform::ui::RectTransform* noticeRect = nullptr;
    platform::Animator* rebirthNoticeAnim = nullptr;
    platform::GameObject* rebirthNoticeArrowObj = nullptr;
    platform::Animator* rebirthArrowAnim = nullptr;
    MainContinuations::TutorialPointers pointers_;
    // The last cool-down second written, so that a frame without change writes no text.
    int shownCoolSecond_ = -1;
};

}  // namespace game
