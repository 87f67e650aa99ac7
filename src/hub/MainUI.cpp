// The main screen: its frame (tabs, links, icons, marks, tutorial pointers), the play panel and the
// notice ticker.
#include "hub/MainUI.h"

#include <charconv>
#include <sstream>

#include "arena/RankingPopup.h"
#include "battle/CameraManager.h"
#include "battle/DropItemManager.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/Comm.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "dungeons/DispatchDataSet.h"
#include "guild/GuildLogic.h"
#include "hub/EtcDataSet.h"
#include "hub/EtcLogic.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "hub/mail/MailLogic.h"
#include "headquarters/HqUI.h"
#include "market/MarketLogic.h"
#include "market/MarketUI.h"
#include "market/PassDataSet.h"
#include "player/ResourceBarUI.h"
#include "recruit/RecruitLogic.h"
#include "recruit/RecruitUI.h"
#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/Reset.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Toggle.h"
#include "player/GoldboxManager.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "player/StoryLogic.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using Key = Updater::CallbackKey;
using Type = UI::Type;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Text;
using platform::ui::Toggle;
constexpr const char* kMainUITag = "[MainUI]";
const bool kMainUIRegistered = UIRegistry::add<MainUI>("MainUI");
// Clears the static developer panel flag whenever the platform resets, because a static member
// outlives any one screen.
const bool kMainUIReset = platform::onReset([] { MainUI::reset(); });

// Presses whose request is awaited, one bit each.
enum Pending : unsigned {
    P_MAP = 1u << 0,
    P_EVENT = 1u << 1,
    P_MAIL = 1u << 2,
    P_GUIDE = 1u << 3,
};

// Indexed by tab number, so the order must follow the tab constants. Slot 0 stands for no tab, and
// the loops over this table run from WORLDMAP to SHOP.
const char* const kTabPaths[7] = {"",
                                  "Category/tab_worldmap",
                                  "Category/tab_hq",
                                  "Category/tab_guardians",
                                  "Category/tab_hiring",
                                  "Category/tab_dept",
                                  "Category/tab_shop"};

// A decimal integer and nothing else.
std::optional<int> decimalOf(const std::string& s) {
    // Parsing has to consume the whole string: "12" gives 12 and "-3" gives -3, while "12a" stops
    // early and is refused. Text with a leading space or plus sign, an empty string and a number
    // too large for int are refused as well.
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A screen counts as shown when its UI exists and is enabled and its object is active together
// with its parents. A loaded but hidden screen gives false.
bool shownNow(Type type) {
    auto* d = UIManager::data(type);
    return d && d->ui && d->ui->enabled && d->obj && d->obj->activeInHierarchy();
}

void setActive(platform::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

// Tells done, when the request is over and its continuation dropped, whether the continuation ran: a
// request that ends without running it failed or gave an unusable reply.
struct PendingGuard {
    // Held weakly, so an outstanding request does not keep the screen alive. If the screen is gone
    // by the time the request ends, done is skipped, since it usually works on a raw this.
    std::weak_ptr<platform::GameObject> owner;
    std::function<void(bool ran)> done;
    bool ran = false;
    // Runs when the last copy of the wrapped continuation is dropped. The method that creates the
    // guard holds a reference too, so even a reply that arrives at once settles only after that
    // method has returned.
    ~PendingGuard() {
        if (done && owner.lock()) done(ran);
    }
};

// Wraps a continuation so that guard learns it ran.
template <class F>
auto guarded(std::shared_ptr<PendingGuard> guard, F f) {
    // The guard is shared, so copies of the returned callable report to the same object and done
    // fires once. The flag is set before f is called, which means it records that a reply arrived
    // and not that f finished.
    return [guard = std::move(guard), f = std::move(f)](auto&&... args) {
        guard->ran = true;
        f(std::forward<decltype(args)>(args)...);
    };
}

std::string floatText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void MainUI::reset() { qa_panel_on = false; }

// Changing tabs also drops the developer panel flag. restoreTab writes cur_tab directly and so
// leaves that flag as it is.
void MainUI::setCurTab(int tab) {
    cur_tab = tab;
    qa_panel_on = false;
}

platform::GameObject* MainUI::required(const std::string& path) {
    return platform::ui::requireObject(gameObject(), path);
}

// Adds the animator when the object lacks one, so null here means that the object itself is
// missing. Callers test for it before playing anything.
platform::Animator* MainUI::animatorOf(const std::string& path) {
    auto* go = required(path);
    if (!go) return nullptr;
    auto* anim = go->getComponent<platform::Animator>();
    return anim ? anim : go->addComponent<platform::Animator>();
}

// ---- initialisation

void MainUI::init() {
    // build() calls this each time it runs, but the lookups, bindings and listeners must be made
    // once. A second pass would register the toggle listeners again.
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    playPanel = required("PlayWorldmap");
    if (auto* hero = required("PlayWorldmap/Warrior_portrait/frame/mask/hero")) {
        heroSD = hero->getComponent<platform::SkeletonAnimation>();
        if (!heroSD) heroSD = hero->addComponent<platform::SkeletonAnimation>();
    }
    heroLevelText = requireElement<Text>(root, "PlayWorldmap/Warrior_portrait/frame/text_level");
    heroBtn.bind(root, "PlayWorldmap/Warrior_portrait/frame", [this] { onClickHero(); });
    eventBtn.bind(root, "PlayWorldmap/Content_icons/StoneEvent", [this] { onClickEvent(); });
    eventNew = required("PlayWorldmap/Content_icons/StoneEvent/icon_new");
    passBtn.bind(root, "PlayWorldmap/Content_icons/Pass", [this] { onClickPass(); });
    passNew = required("PlayWorldmap/Content_icons/Pass/icon_new");
    advRemoveBtn.bind(root, "PlayWorldmap/Content_icons/AdvRemove", [this] { onClickAdvRemove(); });
    // The icon's object is taken from the bound button, so a missing button leaves this null and
    // setActive then ignores it.
    advRemoveObj = advRemoveBtn.button ? advRemoveBtn.button->gameObject() : nullptr;
    stageText = requireElement<Text>(root, "PlayWorldmap/Stage_Info/Text");
    stageTitleText = requireElement<Text>(root, "PlayWorldmap/Stage_Title");
    for (int t = WORLDMAP; t <= SHOP; ++t) {
        tabToggles[t] = requireElement<Toggle>(root, kTabPaths[t]);
        tabTexts[t] = requireElement<Text>(root, std::string(kTabPaths[t]) + "/text_name");
    }
    // The listener handle is kept in tabListeners. The handler is captured by value because the
    // listener outlives this lambda's parameters. The listener receives both on and off changes,
    // and each handler sorts them out itself.
    auto listen = [this](int t, void (MainUI::*handler)(bool)) {
        if (tabToggles[t]) tabListeners[t] = tabToggles[t]->onValueChanged.addListener([this, handler](bool on) {
            (this->*handler)(on);
        });
    };
    listen(WORLDMAP, &MainUI::onMapTabChanged);
    listen(HQ, &MainUI::onHqTabChanged);
    listen(GUARDIAN, &MainUI::onGuardianTabChanged);
    listen(RECRUIT, &MainUI::onRecruitTabChanged);
    listen(GUILD, &MainUI::onGuildTabChanged);
    listen(SHOP, &MainUI::onShopTabChanged);
    settingBtn.bind(root, "PlayWorldmap/Menu_icon/Option/icon", [this] { onClickSettingBtn(); });
    mailBtn.bind(root, "PlayWorldmap/Menu_icon/Post/icon", [this] { onClickMail(); });
    rankingBtn.bind(root, "PlayWorldmap/Menu_icon/Ranking/icon", [this] { onClickRankingBtn(); });
    guildNew = required("Category/tab_dept/icon_new");
    category = required("Category");
    bg = required("bg");
    goldBoxBtn.bind(root, "PlayWorldmap/Reward/Raid_reward", [this] { onClickGoldBox(); });
    goldBoxAnim = animatorOf("PlayWorldmap/Reward");
    goldBoxToastIcon = requireElement<Image>(root, "PlayWorldmap/Reward/toast/grid/icon");
    goldBoxToastText = requireElement<Text>(root, "PlayWorldmap/Reward/toast/grid/text");
    guideQuestObj = required("PlayWorldmap/Guide_Quest");
    guideQuestAnim = animatorOf("PlayWorldmap/Guide_Quest");
    const std::string gq = "PlayWorldmap/Guide_Quest/";
    guideClearBtn.bind(root, gq + "btn_clear", [this] { onClickGuideQuestBtn(); });
    guideUnclearBtn.bind(root, gq + "btn_unclear", [this] { onClickGuideQuestBtn(); });
    guideCloseBtn.bind(root, gq + "btn_CloseTab", [this] { onClickGuideQuestCloseBtn(); });
    guideClearObj = guideClearBtn.button ? guideClearBtn.button->gameObject() : nullptr;
    guideUnclearObj = guideUnclearBtn.button ? guideUnclearBtn.button->gameObject() : nullptr;
    guideQuestText = requireElement<Text>(root, gq + "Detail/Text_quest");
    guideQuestCountText = requireElement<Text>(root, gq + "Detail/Text_amount");
    guideRewardObj = required(gq + "Detail/GuideQuestAward");
    guideRewardIcon = requireElement<Image>(root, gq + "Detail/GuideQuestAward/icon");
    guideRewardCount = requireElement<Text>(root, gq + "Detail/GuideQuestAward/Text_amount");
    guideRewardDisabledObj = required(gq + "Detail/Award_disabled");
    guideRewardDisabledIcon = requireElement<Image>(root, gq + "Detail/Award_disabled/icon");
    guideRewardDisabledCount = requireElement<Text>(root, gq + "Detail/Award_disabled/Text_amount");
    timerObj = required("PlayWorldmap/Time");
    timerText = requireElement<Text>(root, "PlayWorldmap/Time/Text");
    alarmObj = required("PlayWorldmap/Skill_Alram");
    alarmText = requireElement<Text>(root, "PlayWorldmap/Skill_Alram/frame/text_info");
    alarmTitle = requireElement<Text>(root, "PlayWorldmap/Skill_Alram/text_name");
    stageSkillObj = required("PlayWorldmap/ActiveSkill");
    stageSkillBtn.bind(root, "PlayWorldmap/ActiveSkill/icon_activeskill", [this] { useStageActiveSkill(); });
    stageSkillCoolImage = requireElement<Image>(root, "PlayWorldmap/ActiveSkill/icon_activeskill_disable");
    stageSkillCoolText = requireElement<Text>(root, "PlayWorldmap/ActiveSkill/txt_cooltime");
    tipChina = required("PlayWorldmap/GameTip_china");
    noticeObj = required("PlayWorldmap/GameTip");
    noticeText = requireElement<Text>(root, "PlayWorldmap/GameTip/Text");
    noticeRect = noticeText ? platform::ui::rectOf(noticeText->gameObject()) : nullptr;
    // The two marks that a layout may leave out.
    mapNew = platform::ui::findElement(root, "Category/tab_worldmap/icon_new").get();
    mailNew = platform::ui::findElement(root, "PlayWorldmap/Menu_icon/Post/icon/icon_new").get();
    // Binds the frame button of one tutorial pointer and returns the pointer's object. The members
    // of pointers_ refer to it weakly, so users lock them first and skip a pointer that has gone.
    auto pointer = [&](const char* tab, PopupButton& btn, void (MainUI::*handler)()) {
        const std::string path = std::string("Category/") + tab + "/Tutorial";
        btn.bind(root, path + "/frame", [this, handler] { (this->*handler)(); });
        return platform::ui::findElement(root, path);
    };
    pointers_.hqTutorialObj = pointer("tab_hq", hqTutorialBtn, &MainUI::onClickHQTutorialBtn);
    pointers_.guardianTutorialObj = pointer("tab_guardians", guardianTutorialBtn, &MainUI::onClickGuardianTutorialBtn);
    pointers_.recruitTutorialObj = pointer("tab_hiring", recruitTutorialBtn, &MainUI::onClickRecruitTutorialBtn);
    rebirthNoticeAnim = animatorOf("PlayWorldmap/RebirthNotice");
    rebirthNoticeArrowObj = required("PlayWorldmap/RebirthNotice/arrow");
    rebirthArrowAnim = animatorOf("PlayWorldmap/RebirthArrow");

    // 2. timer and alarm hidden
    setActive(timerObj, false);
    setActive(alarmObj, false);

    // 3. fit to the device
    if (auto* rect = platform::ui::rectOf(playPanel)) {
        // notch() comes first and the lower edge is written after it, so BELOW_HEIGHT decides
        // offsetMin whatever notch() has put there.
        UIManager::notch(rect);
        rect->setOffsetMin({0, GameView::BELOW_HEIGHT});
    }
    // Both safe-area values must be positive before the tab bar is moved. Otherwise it keeps its
    // position from the layout.
    if (GameView::lastSafeX > 0 && GameView::lastSafeY > 0)
        if (auto* rect = platform::ui::rectOf(category)) rect->anchoredPosition = {0, GameView::lastSafeY};

    // 4. fonts and texts
    initLocale();

    // 5. the developer panel's toggle, outside live builds
    if (!Setting::isLive && category) {
        auto obj = category->addChild("qa_toggle");
        obj->addComponent<RectTransform>();
        devToggle = obj->addComponent<Toggle>();
        devListener = devToggle->onValueChanged.addListener([this](bool on) { setDevToggle(on); });
    }

    // 6. the ticker
    curNoticePos = maxNoticeScroll;
    // Setting::isChina chooses between two tip objects: the fixed one, or the scrolling one that
    // updateNotice drives. With scrolling off, updateNotice and resetNotice return at once.
    isNoticeScroll = !Setting::isChina;
    setActive(tipChina, Setting::isChina);
    setActive(noticeObj, !Setting::isChina);

    // 7. the advertisement-removal icon
    const auto& stamp = PlayerDataSet::playerStamp;
    // The icon goes when there is no player stamp, when advertisements are already removed, or
    // when removal is not on offer.
    if (!stamp || stamp->adv_removed == 1 || !stamp->is_adv_remove_avail) setActive(advRemoveObj, false);
    // Linked here and not in linkCallback(), so the icon still reacts to a purchase made while
    // this screen is hidden. removeAdLinked_ tells onDestroy() to undo it.
    Updater::addCallbackNoParam(Key::RemoveAd, this, &MainUI::AdRemove);
    removeAdLinked_ = true;

    // 8. rebirth animators at their defaults
    if (rebirthNoticeAnim) rebirthNoticeAnim->play("HeroRebirthNoticeDefault", 0, 0);
    if (rebirthArrowAnim) {
        rebirthArrowAnim->rebind();
        rebirthArrowAnim->play("RebirthNoticeArrowDefault", 0, 0);
    }

    // Set before the tab bar is built, because flipping a toggle there runs a tab handler, and
    // several methods of this class do nothing until this flag is true.
    onInit = true;
    // 9. the tab bar (opens the guardian screen at creation)
    buildTab();
    // 10. the guild information
    GuildLogic::reqGuildInfo(nullptr);
}

void MainUI::initLocale() {
    // Runs at initialisation and again on each language change, so it must stay repeatable. Texts
    // that were not found are skipped.
    for (Text* t : {heroLevelText, stageText, stageTitleText, timerText, alarmText, alarmTitle, stageSkillCoolText,
                    goldBoxToastText, guideQuestText, guideQuestCountText, guideRewardCount, noticeText})
        if (t) Locale::setFontByLocale(t);
    for (int t = WORLDMAP; t <= SHOP; ++t)
        if (tabTexts[t]) {
            Locale::setFontByLocale(tabTexts[t]);
            // The key ends in the tab number, so the tab numbered 2 reads UI_TAB_BUTTON_NAME_2.
            // Renumbering the tabs would also shift their labels.
            tabTexts[t]->text = Locale::get("UI_TAB_BUTTON_NAME_" + std::to_string(t));
        }
}

void MainUI::buildTab() {
    // Inverting the toggle makes its value change whatever it was, so the listener runs and the
    // tab handler opens the screen. Setting it to a value it already had might raise nothing.
    if (auto* toggle = tabToggles[cur_tab]) toggle->setIsOn(!toggle->isOn());
    setActive(guildNew, false);
}

// ---- life cycle

void MainUI::build(const UIParam& param) {
    (void)param;
    // Must come first, since the build steps below use the elements that init() looks up. On later
    // calls it returns at once and the steps simply refresh what is shown.
    init();
    buildBase();
    buildStage();
    buildHero();
    buildMailNew(MailDataSet::new_mail);
    buildMapNew();
    showResourceBarObject();
    buildEventNew();
    buildPassNew();
    buildGuideQuest();
}

void MainUI::afterActivate() {
    // Picks the chest animation up at its current time, so the chest does not start over when the
    // screen is shown again.
    buildGoldBox();
    buildStage();
}

void MainUI::afterReactivate() {
    buildEventNew();
    buildMapNew();
}

void MainUI::linkCallback() {
    // Keeps a repeated call from registering the handlers twice. Every key added here needs its
    // counterpart in unlinkCallback(), or the updater would keep a pointer to a screen that may be
    // destroyed.
    if (linked_) return;
    linked_ = true;
    Updater::addCallbackNoParam(Key::rebirth, this, &MainUI::rebirthCallback);
    Updater::addCallbackNoParam(Key::stage_change, this, &MainUI::buildStage);
    Updater::addCallbackNoParam(Key::main_ui_raid_frame_off, this, &MainUI::onResourceBtnsFrameOff);
    Updater::addCallbackNoParam(Key::main_ui_raid_frame_on, this, &MainUI::onResourceBtnsFrameOn);
    Updater::addCallbackNoParam(Key::goldbox_on, this, &MainUI::goldboxOnCb);
    // A failed communication also ends the wait for notices. Without this, isNoticeRequest could
    // stay set and the ticker would stand still.
    Updater::addCallbackNoParam(Key::comm_fail, this, &MainUI::noticeRequestEndCb);
    Updater::addCallbackNoParam(Key::hero_skin_change, this, &MainUI::buildHero);
    Updater::addCallbackNoParam(Key::quest_aval, this, &MainUI::buildMapNew);
    Updater::addCallbackNoParam(Key::dispatch_new_finished, this, &MainUI::buildMapNew);
    Updater::addCallbackNoParam(Key::dispatch_changed, this, &MainUI::buildMapNew);
    Updater::addCallbackNoParam(Key::banner_link_hq, this, &MainUI::linkToHQ);
    // This key carries parameters, the three strings that linkToMarket() reads, so it goes through
    // addCallback and not the variant without parameters.
    Updater::addCallback(Key::banner_link_market, this, &MainUI::linkToMarket);
    Updater::addCallbackNoParam(Key::banner_link_worldmap, this, &MainUI::linkToWorldMap);
    Updater::addCallbackNoParam(Key::event_quest_aval, this, &MainUI::buildEventNew);
    Updater::addCallbackNoParam(Key::update_guide_quest, this, &MainUI::updateGuideQuestCb);
    Updater::addCallbackNoParam(Key::PassSeasonUpdate, this, &MainUI::buildPassNew);
    Updater::addCallbackNoParam(Key::PassContentsUpdate, this, &MainUI::buildPassNew);
}

void MainUI::unlinkCallback() {
    // onDestroy() calls this too, possibly after the screen was already unlinked. The flag makes
    // the second call skip the removals.
    if (linked_) {
        linked_ = false;
        Updater::removeCallback(Key::rebirth, this, &MainUI::rebirthCallback);
        Updater::removeCallback(Key::stage_change, this, &MainUI::buildStage);
        Updater::removeCallback(Key::main_ui_raid_frame_off, this, &MainUI::onResourceBtnsFrameOff);
        Updater::removeCallback(Key::main_ui_raid_frame_on, this, &MainUI::onResourceBtnsFrameOn);
        Updater::removeCallback(Key::goldbox_on, this, &MainUI::goldboxOnCb);
        Updater::removeCallback(Key::comm_fail, this, &MainUI::noticeRequestEndCb);
        Updater::removeCallback(Key::hero_skin_change, this, &MainUI::buildHero);
        Updater::removeCallback(Key::quest_aval, this, &MainUI::buildMapNew);
        Updater::removeCallback(Key::dispatch_new_finished, this, &MainUI::buildMapNew);
        Updater::removeCallback(Key::dispatch_changed, this, &MainUI::buildMapNew);
        Updater::removeCallback(Key::banner_link_hq, this, &MainUI::linkToHQ);
        Updater::removeCallback(Key::banner_link_market, this, &MainUI::linkToMarket);
        Updater::removeCallback(Key::banner_link_worldmap, this, &MainUI::linkToWorldMap);
        Updater::removeCallback(Key::event_quest_aval, this, &MainUI::buildEventNew);
        Updater::removeCallback(Key::update_guide_quest, this, &MainUI::updateGuideQuestCb);
        Updater::removeCallback(Key::PassSeasonUpdate, this, &MainUI::buildPassNew);
        Updater::removeCallback(Key::PassContentsUpdate, this, &MainUI::buildPassNew);
    }
    // The screen is hidden: the alarm goes with it.
    if (onInit && alarmStarted_) {
        Log::d(kMainUITag, "hiding the stage alarm object");
        // The routine is referenced weakly, so one that has already finished gives null and there
        // is nothing to stop. Stopping it early means it may not hide the alarm itself, hence the
        // explicit setActive below.
        if (auto r = alarmRoutine_.lock()) r->stop();
        setActive(alarmObj, false);
    }
}

void MainUI::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // Fonts and tab names are refreshed first, then the notices are requested again so that the
    // running text can follow the new language.
    resetNotice();
}

void MainUI::update(double) {
    // Per-frame work reads elements that init() looks up, so nothing runs before then. The elapsed
    // time is ignored, and the ticker moves a fixed step per call.
    if (!onInit) return;
    updateStageSkill();
    updateNotice();
}

void MainUI::onDestroy() {
    // Done before the onInit test, because the updater callbacks are linked independently of
    // init().
    unlinkCallback();
    if (!onInit) return;
    for (PopupButton* b : {&heroBtn, &eventBtn, &passBtn, &advRemoveBtn, &settingBtn, &mailBtn, &rankingBtn,
                           &goldBoxBtn, &guideClearBtn, &guideUnclearBtn, &guideCloseBtn, &stageSkillBtn,
                           &hqTutorialBtn, &guardianTutorialBtn, &recruitTutorialBtn})
        b->release();
    // The tab and developer toggles are on child objects, destroyed before this screen: their
    // listeners went with them.
    if (removeAdLinked_) Updater::removeCallback(Key::RemoveAd, this, &MainUI::AdRemove);
    removeAdLinked_ = false;
}

bool MainUI::startTutorialRoutine(const std::string& routine, int stepId) {
    // False tells the caller that this screen does not own the named routine. DIM1 is the one name
    // it accepts, and stepId is passed on as the script id.
    if (routine != "DIM1") return false;
    startRoutine(DIM1(stepId));
    return true;
}

platform::Routine MainUI::DIM1(int scriptId) { return MainContinuations::DIM1(scriptId, pointers_); }

void MainUI::changeStageSpd() {
    Log::i(kMainUITag, "on change stage speed");
}

void MainUI::setDevToggle(bool isOn) {
    qa_panel_on = isOn;
    if (isOn)
        UIManager::load(Type::qa);
    else
        UIManager::unload(Type::qa);
}

// ---- resource bar

void MainUI::buildBase() {
    // The resource bar is a separate screen and may not exist yet, in which case there is nothing
    // to rebuild.
    if (auto* bar = ResourceBarUI::instance()) bar->buildBase();
}

void MainUI::showResourceBarObject() {
    if (UI* bar = UIManager::resourceBar()) bar->gameObject()->setActive(true);
}

// ---- tabs

bool MainUI::tabRuns(int tab, bool isOn) const {
    // A toggle going off never opens a screen. Handlers that need to clean up on leaving deal with
    // that case before they call this.
    if (!isOn) return false;
    // The world map is judged by whether its screen is really visible and not by cur_tab, so
    // pressing its tab can bring it back when it has been closed. isForceTab plays no part here.
    if (tab == WORLDMAP) return !shownNow(Type::worldmap);
    // Pressing the current tab again does nothing unless a link asked for it. With cur_tab at
    // SHOP, a SHOP press gives false, but the same press with isForceTab set gives true.
    return cur_tab != tab || isForceTab;
}

void MainUI::beginTab(int tab) {
    SoundControl::playEffectBtn(3);
    // Must be saved before setCurTab() overwrites it, as a failed world map request goes back to
    // this tab.
    tabBefore_ = cur_tab;
    setCurTab(tab);
    // The force flag serves one opening. Clearing it here stops the toggle event that follows a
    // link from opening the same screen a second time.
    isForceTab = false;
}

void MainUI::setToggleQuietly(int tab, bool on) {
    // Changes the toggle without telling its listener, so no tab handler runs and no screen is
    // loaded.
    if (auto* t = tabToggles[tab]) t->setIsOnWithoutNotify(on);
}

void MainUI::restoreTab(int prev) {
    // Logged before cur_tab is overwritten, so that the message names the tab that failed.
    Log::i(kMainUITag, "tab", cur_tab, "request failed, back to tab", prev);
    cur_tab = prev;
    // Quiet, because the switch never got as far as opening a screen. Notifying the listener would
    // run the earlier tab's handler for nothing.
    setToggleQuietly(prev, true);
}

void MainUI::onMapTabChanged(bool isOn) {
    if (!tabRuns(WORLDMAP, isOn)) return;
    // One request at a time: the link's second selection and repeated presses wait for the reply.
    if (inFlight_ & P_MAP) return;
    beginTab(WORLDMAP);
    inFlight_ |= P_MAP;
    auto guard = std::make_shared<PendingGuard>();
    guard->owner = gameObject()->weak_from_this();
    // Copied now, because tabBefore_ may have moved on by the time the reply or the failure
    // arrives.
    const int prev = tabBefore_;
    guard->done = [this, prev](bool ran) {
        endRequest(P_MAP);
        // Goes back only if the request ended without a reply and the world map is still the
        // chosen tab. A player who has meanwhile moved to another tab is left there.
        if (!ran && cur_tab == WORLDMAP) restoreTab(prev);
    };
    // The six flags pass unchanged to the world map continuation, which is created when the reply
    // arrives. If the request is dropped instead, the guard sees that this never ran.
    QuestLogic::questRecvAvail(guarded(guard, [](bool a, bool b, bool c, bool d, bool e, bool f) {
        MainContinuations::worldMap()(a, b, c, d, e, f);
    }));
    buildBase();
}

void MainUI::onHqTabChanged(bool isOn) {
    if (!isOn) {
        // Leaving the tab stops the headquarters timers. The cast gives null when that screen is
        // not loaded, and then there is nothing to stop.
        if (auto* hq = dynamic_cast<HqUI*>(UIManager::getUI(Type::hq))) hq->offTimers();
        return;
    }
    if (!tabRuns(HQ, isOn)) return;
    beginTab(HQ);
    UIManager::load(Type::hq, HqUI::makeParam(hqTab));
    // The requested inner tab applies to one opening. linkToLab() sets it to 2, and after the load
    // it is back at 1, so an ordinary press opens the first tab.
    hqTab = 1;
    buildBase();
}

void MainUI::onGuardianTabChanged(bool isOn) {
    if (!tabRuns(GUARDIAN, isOn)) return;
    beginTab(GUARDIAN);
    UIManager::load(Type::guardian);
    buildBase();
}

void MainUI::onRecruitTabChanged(bool isOn) {
    if (!isOn) {
        // Leaving the tab stops the recruit screen's timer if that screen is loaded.
        if (auto* recruit = dynamic_cast<RecruitUI*>(UIManager::getUI(Type::recruit))) recruit->offTimer();
        return;
    }
    if (!tabRuns(RECRUIT, isOn)) return;
    beginTab(RECRUIT);
    buildBase();
    // The continuation opens the screen after the event check. The tab is therefore already marked
    // as current while the reply is awaited.
    RecruitLogic::checkRecruitEvent(MainContinuations::recruit());
}

void MainUI::onGuildTabChanged(bool isOn) {
    if (!tabRuns(GUILD, isOn)) return;
    beginTab(GUILD);
    // The weak owner is tested before this is used, since the screen may be destroyed while the
    // request is out.
    GuildLogic::reqGuildInfo([owner = gameObject()->weak_from_this(), this] {
        if (owner.lock()) onCallbackGuild();
    });
}

void MainUI::onCallbackGuild() {
    // Unloading comes before loading, so the guild screen that is about to open cannot be caught
    // by the sweep of the lower layer.
    UIManager::unload(UILayer::below);
    UIManager::load(Type::guild_main);
}

void MainUI::onShopTabChanged(bool isOn) {
    if (!isOn) {
        if (auto* market = dynamic_cast<MarketUI*>(UIManager::getUI(Type::market))) market->offTimers();
        return;
    }
    if (!tabRuns(SHOP, isOn)) return;
    beginTab(SHOP);
    MarketLogic::marketPage([owner = gameObject()->weak_from_this(), this] {
        if (!owner.lock()) return;
        // The three target values are read when the reply arrives, not when the tab is pressed, so
        // a link that changes them in between decides what opens.
        UIManager::load(Type::market, MarketUI::makeParam(marketTab, marketSubTab, marketProduct));
        // Back to the defaults once used, so that the next ordinary press does not repeat a link's
        // destination.
        marketTab = marketSubTab = marketProduct = 1;
    });
}

// ---- links

void MainUI::linkToHQ() {
    // Calls the handler directly and then moves the toggle to match. The toggle's own event finds
    // cur_tab already at HQ with the force flag cleared, so tabRuns() stops it there.
    onHqTabChanged(true);
    if (auto* t = tabToggles[HQ]) t->setIsOn(true);
}

void MainUI::linkToLab() {
    // Set before the link runs, because the handler hands this value to the headquarters screen as
    // its opening tab.
    hqTab = 2;
    linkToHQ();
}

void MainUI::linkToMarket(const ObjectArray* param) {
    std::optional<int> v[3];
    // Fewer than three entries leaves the values empty and the call is refused below. Entries
    // after the third are ignored.
    if (param && param->size() >= 3)
        for (size_t i = 0; i < 3; ++i)
            if (const auto* s = std::any_cast<std::string>(&(*param)[i])) v[i] = decimalOf(*s);
    if (!v[0] || !v[1] || !v[2]) {
        Log::w(kMainUITag, "linkToMarket needs three decimal integers; nothing opened");
        return;
    }
    // Stored only after all three values have parsed, so a bad link changes nothing. The strings
    // 3, 1, 1 give market tab 3, sub-tab 1 and product 1.
    marketTab = *v[0];
    marketSubTab = *v[1];
    marketProduct = *v[2];
    // Lets the link open the market again even when it is already the current tab, for example to
    // show another product.
    isForceTab = true;
    onShopTabChanged(true);
    if (auto* t = tabToggles[SHOP]) t->setIsOn(true);
}

void MainUI::linkToWorldMap() {
    onMapTabChanged(true);
    if (auto* t = tabToggles[WORLDMAP]) t->setIsOn(true);
}

// ---- icons

void MainUI::onClickHero() {
    SoundControl::playEffectBtn(1);
    UIManager::load(Type::hero);
}

void MainUI::onClickEvent() {
    SoundControl::playEffectBtn(1);
    // A second press while the request is out is ignored, although the button sound has already
    // played.
    if (inFlight_ & P_EVENT) return;
    inFlight_ |= P_EVENT;
    auto guard = std::make_shared<PendingGuard>();
    guard->owner = gameObject()->weak_from_this();
    // The result does not matter here, since no tab was switched and there is nothing to undo. The
    // bit must be released either way, or the button would stay dead.
    guard->done = [this](bool) { endRequest(P_EVENT); };
    QuestLogic::eventPopupPage(guarded(guard, [] { MainContinuations::event()(); }));
}

void MainUI::onClickPass() {
    SoundControl::playEffectBtn(1);
    PassLogic::passPopupPage(MainContinuations::pass());
}

void MainUI::onClickAdvRemove() {
    SoundControl::playEffectBtn(1);
    // The numbers travel as strings because linkToMarket() accepts nothing else. Raising the key,
    // instead of calling the method, also reaches any other listener.
    const ObjectArray param{std::string("3"), std::string("1"), std::string("1")};
    Updater::runParamCallback(Key::banner_link_market, param);
}

void MainUI::onClickMail() {
    SoundControl::playEffectBtn(1);
    if (inFlight_ & P_MAIL) return;
    inFlight_ |= P_MAIL;
    auto guard = std::make_shared<PendingGuard>();
    guard->owner = gameObject()->weak_from_this();
    guard->done = [this](bool) { endRequest(P_MAIL); };
    // Guarded like the event icon: P_MAIL is held until the continuation is dropped, whether or
    // not a reply came.
    MailLogic::mailPage(guarded(guard, [] { MainContinuations::mail()(); }));
}

void MainUI::onClickSettingBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(Type::setting);
}

void MainUI::onClickRankingBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(Type::ranking, RankingPopup::makeParam(RankingPopup::PopupType::Hero));
}

void MainUI::onClickHQTutorialBtn() {
    // Inverting the toggle runs its tab handler, so the pointer opens the tab as a press on the
    // tab itself would. The pointer is hidden afterwards and the tutorial is told to go on.
    if (auto* t = tabToggles[HQ]) t->setIsOn(!t->isOn());
    if (auto p = pointers_.hqTutorialObj.lock()) p->setActive(false);
    Updater::runCallback(Key::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_mine_1");
}

void MainUI::onClickGuardianTutorialBtn() {
    if (auto* t = tabToggles[GUARDIAN]) t->setIsOn(!t->isOn());
    if (auto p = pointers_.guardianTutorialObj.lock()) p->setActive(false);
    Updater::runCallback(Key::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_guardian_1");
}

void MainUI::onClickRecruitTutorialBtn() {
    if (auto* t = tabToggles[RECRUIT]) t->setIsOn(!t->isOn());
    if (auto p = pointers_.recruitTutorialObj.lock()) p->setActive(false);
    Updater::runCallback(Key::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_recruitment_1");
}

// ---- marks

void MainUI::buildMapNew() {
    // The mark is optional in the layout, and this method is also called from updater keys.
    if (!mapNew) return;
    // One mark serves two causes, an available quest or a finished dispatch, so it goes out when
    // neither holds.
    mapNew->setActive(QuestMarks::questAval || DispatchDataSet::isExistFinishDispatch());
}

void MainUI::buildEventNew() { setActive(eventNew, QuestMarks::eventQuestAval); }

void MainUI::buildPassNew() {
    setActive(passNew, PassDataSet::GetSeasonsReddot() || PassDataSet::GetContentsReddot());
}

void MainUI::buildMailNew(bool flag) { setActive(mailNew, flag); }

void MainUI::rebirthCallback() {
    // A rebirth leads to the guardian tab. The handler runs directly and the toggle follows, so
    // the toggle's event finds the tab already current and does nothing more.
    onGuardianTabChanged(true);
    if (auto* t = tabToggles[GUARDIAN]) t->setIsOn(true);
    if (auto* bar = ResourceBarUI::instance(); bar && PlayerDataSet::player)
        bar->setResourceValue(Reward::Type::dragon_gem, PlayerDataSet::player->dragon_gem);
    if (heroLevelText && PlayerDataSet::player) heroLevelText->text = "Lv." + Util::digit(PlayerDataSet::player->level);
    // The tab bar and background may have been hidden by onResourceBtnsFrameOff(), so they are
    // brought back before the stage texts are rebuilt.
    onResourceBtnsFrameOn();
    buildStage();
}

void MainUI::onResourceBtnsFrameOn() {
    setActive(category, true);
    setActive(bg, true);
}

void MainUI::onResourceBtnsFrameOff() {
    setActive(category, false);
    setActive(bg, false);
}

void MainUI::AdRemove() { setActive(advRemoveObj, false); }

// ---- play panel

void MainUI::buildStage() {
    // Also reached through the stage_change key, so it has to tolerate running before the elements
    // are looked up.
    if (!onInit) return;
    const int stage = GameMain::cur_stage_idx();
    if (stageText) stageText->text = Locale::getValue("STAGE", {Util::digit(stage)}).value_or("STAGE");
    if (stageTitleText) {
        const auto row = StoryDataSet::getStageInfoModel(stage);
        // A stage without a row leaves the name empty, and just the two tildes are shown.
        stageTitleText->text = "~ " + (row ? Locale::get(row->stage_name_key) : std::string()) + " ~";
    }
    // Both animators are reset before a state is played, so that values left by an earlier
    // animation do not carry over.
    if (rebirthNoticeAnim) rebirthNoticeAnim->rebind();
    if (rebirthArrowAnim) rebirthArrowAnim->rebind();
    const int level = PlayerDataSet::player ? PlayerDataSet::player->level : 0;
    // The notice needs stage 50 or higher and a level below stage / 100 + 2, in integer division.
    // Stage 50 asks for level 2 and stage 250 for level 4, so a level 3 hero at stage 250 sees it.
    // A missing player counts as level 0.
    const bool notice = stage > 49 && level < stage / 100 + 2;
    if (rebirthArrowAnim) rebirthArrowAnim->play(notice ? "HeroRebirthNoticeArrow" : "RebirthNoticeArrowDefault", 0, 0);
    if (rebirthNoticeAnim) rebirthNoticeAnim->play(notice ? "HeroRebirthNotice" : "HeroRebirthNoticeDefault", 0, 0);
    // The arrow shows until the rebirth tutorial is recorded as done. Without the notice, its
    // active state is left as it was.
    if (notice) setActive(rebirthNoticeArrowObj, !DirectionDataSet::getPlayerTutorial(TutorialType::REBIRTH));
}

void MainUI::buildHero() {
    if (!onInit) return;
    if (heroSD) SDManager::buildPlayerHeroSD(heroSD);
    if (heroLevelText && PlayerDataSet::player) heroLevelText->text = "Lv." + Util::digit(PlayerDataSet::player->level);
}

void MainUI::buildGuideQuest() {
    if (!onInit) return;
    const auto quest = StoryDataSet::curGuideQuest;
    // No current quest hides the whole panel, and its texts are left untouched.
    if (!quest) {
        setActive(guideQuestObj, false);
        return;
    }
    const int count = StoryDataSet::curGuideQuestCount();
    if (guideQuestText) guideQuestText->text = Locale::getGuideQuestText(*quest);
    if (guideQuestCountText)
        guideQuestCountText->text = "(" + std::to_string(count) + "/" + std::to_string(quest->value) + ")";
    // A reward that cannot be resolved is logged, and the panel still appears with whatever icon
    // and amount it had before.
    if (const auto reward = Reward::RewardOf(quest->reward)) {
        const auto sprite = reward->getSprite(false);
        for (Image* icon : {guideRewardIcon, guideRewardDisabledIcon})
            if (icon) {
                icon->sprite = sprite;
                // Follows the sprite assignment because the native size is taken from the sprite.
                icon->setNativeSize();
            }
        const std::string amount = floatText(reward->count);
        if (guideRewardCount) guideRewardCount->text = amount;
        if (guideRewardDisabledCount) guideRewardDisabledCount->text = amount;
    } else {
        Log::w(kMainUITag, "guide quest", quest->id, "names no reward:", quest->reward);
    }
    // The quest is open until the count reaches its target. With a target of 10, a count of 9
    // shows the unclear button and the disabled reward, while 10 or more shows the clear button
    // and the active reward.
    const bool open = count < quest->value;
    setActive(guideClearObj, !open);
    setActive(guideRewardObj, !open);
    setActive(guideUnclearObj, open);
    setActive(guideRewardDisabledObj, open);
    setActive(guideQuestObj, true);
}

// The lighter refresh for progress within the same quest: it updates the count and the claimable
// state. The quest text and the reward are left to buildGuideQuest().
void MainUI::updateGuideQuestCb() {
    if (!onInit) return;
    const auto quest = StoryDataSet::curGuideQuest;
    if (!quest) return;
    const int count = StoryDataSet::curGuideQuestCount();
    if (guideQuestCountText)
        guideQuestCountText->text = "(" + std::to_string(count) + "/" + std::to_string(quest->value) + ")";
    const bool open = count < quest->value;
    setActive(guideClearObj, !open);
    setActive(guideRewardObj, !open);
    setActive(guideUnclearObj, open);
    setActive(guideRewardDisabledObj, open);
}

void MainUI::onClickGuideQuestBtn() {
    if (!guideQuestAnim) return;
    // Returning to the bound pose first lets the clip start from a known state when the button is
    // pressed in the middle of an animation.
    guideQuestAnim->rebind();
    guideQuestAnim->play("QuideQuest_OnToOff");
}

void MainUI::onClickGuideQuestCloseBtn() {
    const auto quest = StoryDataSet::curGuideQuest;
    if (!quest) return;
    // One button has two roles: it claims the reward when one is due, and otherwise just plays the
    // closing animation.
    if (StoryDataSet::isGuideQuestRecvAval()) {
        // guideQuestReceive refuses a second claim while one is in flight.
        QuestLogic::guideQuestReceive(quest->id, [this, owner = gameObject()->weak_from_this()] {
            if (owner.lock()) onAfterGuideRecv();
        });
        return;
    }
    if (!guideQuestAnim) return;
    guideQuestAnim->rebind();
    guideQuestAnim->play("GuideQuest_Unclear_off");
}

void MainUI::onAfterGuideRecv() {
    // Played before the rebuild, which may swap in the next quest or hide the panel. The clip
    // starts slightly after its beginning.
    if (guideQuestAnim) guideQuestAnim->play("QuideQuest_OnToOff", 0, 0.1f);
    buildGuideQuest();
}

void MainUI::updateStageSkill() {
    const GameMain* gm = GameMain::instance;
    // Without a running game the ratio is 0 and the skill shows as ready. A positive ratio
    // therefore also means that gm is not null, which the later use of gm relies on.
    const double ratio = gm ? gm->getRemainStageSkillCooltimeRatio() : 0;
    if (ratio <= 0) {
        if (stageSkillBtn.button) stageSkillBtn.button->interactable = true;
        if (stageSkillCoolImage) setActive(stageSkillCoolImage->gameObject(), false);
        if (stageSkillCoolText) setActive(stageSkillCoolText->gameObject(), false);
        // No real second equals -1, so the next cooldown writes its text on its first frame even
        // if it starts at the number last shown.
        shownCoolSecond_ = -1;
        return;
    }
    if (stageSkillBtn.button) stageSkillBtn.button->interactable = false;
    if (stageSkillCoolImage) {
        setActive(stageSkillCoolImage->gameObject(), true);
        stageSkillCoolImage->setFillAmount(static_cast<float>(ratio));
    }
    if (stageSkillCoolText) {
        setActive(stageSkillCoolText->gameObject(), true);
        // Fractions are cut off: 4.9 seconds left shows "4s", and the last part of a second shows
        // "0s".
        const int sec = static_cast<int>(gm->getRemainStageSkillCooltime());
        // This runs every frame but the text changes once a second, so the label is rewritten only
        // when the whole second differs.
        if (sec != shownCoolSecond_) {
            // Short enough to stay in the string's own buffer: no allocation per second.
            char buf[16];
            // The limit is one short of the buffer to leave room for the "s". An int needs at most
            // 11 characters, so the conversion cannot run out of space.
            auto [end, ec] = std::to_chars(buf, buf + sizeof(buf) - 1, sec);
            (void)ec;
            *end++ = 's';
            stageSkillCoolText->text.assign(buf, end);
            shownCoolSecond_ = sec;
        }
    }
}

void MainUI::useStageActiveSkill() {
    if (GameMain::instance) GameMain::instance->useStageActiveSkill();
}

void MainUI::showStageTimer(bool flag) { setActive(timerObj, flag); }

void MainUI::updateStageRemainTime(const std::string& time_txt) {
    // Skips the assignment when the text is unchanged, so repeated calls with the same time do not
    // touch the label.
    if (timerText && timerText->text != time_txt) timerText->text = time_txt;
}

void MainUI::showStageSkillAlarm(const std::string& name, const std::string& txt) {
    if (alarmTitle) alarmTitle->text = name;
    if (alarmText) alarmText->text = txt;
    // The routine gets a weak reference to the alarm object, so it does not keep the object alive
    // while it waits.
    std::weak_ptr<platform::GameObject> alarm = alarmObj ? alarmObj->weak_from_this() : std::weak_ptr<platform::GameObject>();
    // The handle is kept so that unlinkCallback() can stop the routine if the screen is hidden
    // during the alarm.
    alarmRoutine_ = startRoutine(MainContinuations::showStageAlarm(alarm));
    alarmStarted_ = true;
}

// ---- chest

void MainUI::buildGoldBox() {
    if (!goldBoxAnim) return;
    goldBoxAnim->rebind();
    // With a chest out, its animation resumes at the manager's time and so stays in step with it.
    // Otherwise the default state is shown.
    if (GoldboxManager::isOn)
        goldBoxAnim->play("MainRewardAni", 0, GoldboxManager::getBoxAnimNormalizedTime());
    else
        goldBoxAnim->play("MainRewardDefault");
}

// The chest has just appeared, so its animation starts from the beginning, unlike in
// buildGoldBox().
void MainUI::goldboxOnCb() {
    if (!goldBoxAnim) return;
    goldBoxAnim->rebind();
    goldBoxAnim->play("MainRewardAni");
}

void MainUI::onClickGoldBox() {
    if (!GoldboxManager::isOn) return;
    SoundControl::playEffectBtn(1);
    bool offer = false;
    // The chance is rolled only while at least one chest offer is left. At 0 the offer is false
    // and the chest opens plainly.
    if (PlayerDataSet::goldBoxLeft >= 1) offer = ZUtil::isHitProb(StoryDataSet::goldboxAdvProb);
    const auto& stamp = PlayerDataSet::playerStamp;
    const bool advRemoved = stamp && stamp->adv_removed == 1;
    // The popup is for players who would really be shown an advertisement. Someone who has made a
    // purchase or removed advertisements skips it but keeps a lucky roll, because offer is still
    // passed to goldBox() below.
    if (!Setting::isChina && offer && !PlayerDataSet::didInapp && !advRemoved) {
        UIManager::loadYesNoCostPopup(Locale::get("TREASURE_CHEST_DIALOG"), Reward::Type::cash, "30", true,
                                      [this](const ObjectArray* p) { showAdv(p); }, nullptr,
                                      [this](const ObjectArray* p) { onGoldBoxCancelParam(p); }, nullptr);
        return;
    }
    auto owner = gameObject()->weak_from_this();
    StoryLogic::goldBox(
        offer,
        [this, owner](int cash, int multiply) {
            if (owner.lock()) onAfterGoldBox(cash, multiply);
        },
        Setting::isChina ? false : offer);
}

// Runs after the player accepts the popup. The chest is requested from the first callback, and the
// second callback closes it without a prize.
void MainUI::showAdv(const ObjectArray*) {
    auto owner = gameObject()->weak_from_this();
    AdsPlugIn::showAd(
        AdsInfo::AdType::ad_box,
        [this, owner] {
            if (!owner.lock()) return;
            PluginControl::tracking("ad_box");
            StoryLogic::goldBox(
                true,
                [this, owner](int cash, int multiply) {
                    if (owner.lock()) onAfterGoldBox(cash, multiply);
                },
                true);
        },
        [this, owner] {
            if (owner.lock()) onGoldboxCancel();
        });
}

void MainUI::onGoldBoxCancelParam(const ObjectArray*) { onGoldboxCancel(); }

void MainUI::onGoldboxCancel() {
    GoldboxManager::setBoxOpen();
    // A start time of 1 jumps to the end of the clip, so the chest looks collected without the
    // reward animation being played.
    if (goldBoxAnim) goldBoxAnim->play("MainRewardGet", 0, 1);
}

void MainUI::launchDrops(Reward::Type type, float spread) {
    const platform::Camera* cam = CameraManager::game_cam;
    // The icons fly in world space from the button's place on the screen, so both the camera and
    // the button are needed. Without them just the effect is lost, as the prize has already been
    // granted.
    if (!cam || !goldBoxBtn.button) {
        Log::d(kMainUITag, "no game camera: the chest's icons do not fly");
        return;
    }
    const platform::Vec3 start = cam->screenToWorld(platform::ui::screenPointOf(goldBoxBtn.button->gameObject()));
    lastDropSpread = spread;
    DropItemManager::setDropItem(type, start, 10, nullptr, true, spread);
}

void MainUI::onAfterGoldBox(int cash, int goldMultiply) {
    // The state part: the box closes, the prize is granted and the resource keys are raised.
    const auto prize = GoldboxManager::receivePrize(cash, goldMultiply);
    // Cash takes precedence: the gold branch is tried only when the prize holds no cash, and it
    // also needs a multiplier of at least 1 and a loaded player. If neither applies, no toast is
    // filled and no icons fly.
    if (prize.cash >= 1) {
        if (goldBoxToastIcon) goldBoxToastIcon->sprite = ResourceManager::getResourceSprite(Reward::Type::cash);
        if (goldBoxToastText) goldBoxToastText->text = "+" + std::to_string(prize.cash);
        // More than 10 cash spreads the icons twice as wide: 10 uses 1.0 and 11 uses 2.0.
        launchDrops(Reward::Type::cash, prize.cash > 10 ? 2.0f : 1.0f);
        Updater::runCallback(Key::drop_item_cash);
    } else if (goldMultiply >= 1 && PlayerDataSet::player) {
        if (goldBoxToastIcon) goldBoxToastIcon->sprite = ResourceManager::getResourceSprite(Reward::Type::gold);
        if (goldBoxToastText) goldBoxToastText->text = "+" + ZUtil::getSimplifiedBigDouble(prize.gold, 0, 2);
        launchDrops(Reward::Type::gold, 2.0f);
        Updater::runCallback(Key::drop_item_gold);
    }
    if (goldBoxAnim) {
        // Reached with or without a prize, so the chest animation ends in the collected state in
        // every case.
        goldBoxAnim->rebind();
        goldBoxAnim->play("MainRewardGet");
    }
}

// ---- summary

std::string MainUI::describe() const {
    static const char* const kTabNames[7] = {"", "world map", "headquarters", "guardians", "recruit", "guild", "market"};
    // The summary reads the object tree and not the cached pointers, so it reports what the screen
    // displays and does not depend on init().
    auto* root = gameObject();
    auto text = [root](const char* path) {
        auto* t = platform::ui::getElement<Text>(root, path);
        // A missing text gives an empty string, so the summary keeps its lines.
        return t ? t->text : std::string();
    };
    auto shown = [root](const char* path) {
        auto go = platform::ui::findElement(root, path);
        return go && go->activeInHierarchy();
    };
    std::ostringstream out;
    out << "stage: " << text("PlayWorldmap/Stage_Info/Text") << " " << text("PlayWorldmap/Stage_Title") << "\n";
    out << "hero: " << text("PlayWorldmap/Warrior_portrait/frame/text_level") << "\n";
    if (shown("PlayWorldmap/Guide_Quest"))
        out << "guide quest: " << text("PlayWorldmap/Guide_Quest/Detail/Text_quest") << " "
            << text("PlayWorldmap/Guide_Quest/Detail/Text_amount")
            << (shown("PlayWorldmap/Guide_Quest/btn_clear") ? ", claimable" : "") << "\n";
    else
        out << "guide quest: none\n";
    out << "notices shown: " << noticesShown << ", now \"" << text("PlayWorldmap/GameTip/Text") << "\"\n";
    // A tab number outside the known range becomes 0 and prints as "none", which keeps the index
    // within the name table.
    const int tab = cur_tab >= WORLDMAP && cur_tab <= SHOP ? cur_tab : 0;
    out << "tab: " << (tab ? kTabNames[tab] : "none") << "\n";
    return out.str();
}

// ---- ticker

void MainUI::placeNotice() {
    if (!noticeRect) return;
    // Both offsets share the same x, so the strip moves as a whole, and its vertical extent stays
    // 32 units. The sign is reversed: as curNoticePos grows, the text moves left.
    noticeRect->setOffsetMin({-curNoticePos, -16});
    noticeRect->setOffsetMax({-curNoticePos, 16});
}

void MainUI::updateNotice() {
    // While a request is out the ticker stands still, and noticeRequestEndCb() sets it going
    // again.
    if (!isNoticeScroll || isNoticeRequest) return;
    if (needNoticeReposition) {
        const float width = noticeText ? platform::ui::preferredWidth(*noticeText) : 0;
        // Half the canvas plus half the text plus a margin of 100 puts the text fully off screen.
        // For a canvas of 1080 and a text of 400 that is 540 + 200 + 100 = 840, so the pass runs
        // from -840 to 840.
        const float a = GameView::fixedCanvasWidth * 0.5f + width * 0.5f + 100;
        curNoticePos = -a;
        maxNoticeScroll = a;
        needNoticeReposition = false;
    } else if (curNoticePos < maxNoticeScroll) {
        curNoticePos += NOTICE_SCROLL_SPEED;
    } else {
        // Parks the text far to the left until the next update has measured the new string and set
        // its real start. Otherwise the new text could flash at the old position.
        curNoticePos = 2000;
        curNotice = EtcDataSet::popNotice();
        if (noticeText) noticeText->text = curNotice;
        if (!curNotice.empty()) ++noticesShown;
        needNoticeReposition = true;
        if (curNotice.empty()) {
            // The local notices have run out, so more are requested. The flag is set before the
            // call, so a reply that arrives at once can clear it again.
            isNoticeRequest = true;
            EtcLogic::notice([this, owner = gameObject()->weak_from_this()] {
                if (owner.lock()) noticeRequestEndCb();
            });
        }
    }
    placeNotice();
}

void MainUI::noticeRequestEndCb() {
    isNoticeRequest = false;
    // Reading restarts at the first notice of the list, and popNotice() is called after that.
    EtcDataSet::curNoticeIdx = 0;
    curNotice = EtcDataSet::popNotice();
    if (noticeText) noticeText->text = curNotice;
    if (!curNotice.empty()) ++noticesShown;
    // Set even when there is still no notice. The blank line then scrolls through a full pass
    // before the next request, which keeps an empty list from causing a request on every update.
    needNoticeReposition = true;
}

void MainUI::resetNotice() {
    if (!isNoticeScroll) return;
    // Stops the ticker at once, so the old text does not move on while its replacement is being
    // fetched.
    isNoticeRequest = true;
    EtcLogic::notice([this, owner = gameObject()->weak_from_this()] {
        if (owner.lock()) noticeRequestEndCb();
    });
}

}  // namespace game
