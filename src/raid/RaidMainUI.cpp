// The raid lobby and its member rows.
#include "raid/RaidMainUI.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "battle/ui/BattleTooltipPopup.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Prefs.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
#include "player/StoryDataSet.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidBossInfoPopup.h"
#include "raid/RaidEditDeckPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using DS = GuildbossDataSet;
using Key = Updater::CallbackKey;

constexpr const char* kRaidMainUITag = "RaidMainUI";
// The initializer runs during static initialization and hands the class to UIRegistry under this
// name; the constant itself is not read in this code.
const bool kRaidMainUIRegistered = UIRegistry::add<RaidMainUI>("RaidMainUI");
constexpr const char* kRaidMainRoot = "UI-DeptRaidMain/";

// Layout lookups may leave a pointer null, so texts and images are written through helpers that
// skip a missing element instead of failing the whole screen.
void raidMainSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void raidMainFill(platform::ui::Image* image, float fill) {
    if (image) image->setFillAmount(fill);
}

// A boss without HP has no share left.
float raidMainRatio(int64_t cur, int64_t max) {
    // The zero test avoids a division by zero; the result is the share of HP left, so 250 of 1000
    // gives 0.25.
    return max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f;
}

// Turns the floor row's ban number into the group name that attackRefusal compares with a guardian
// model's group. A number outside 1 to 3 gives null, which callers read as no ban.
const char* raidMainBanGroup(int ban) {
    switch (ban) {
        case 1: return "Patch";
        case 2: return "Publi";
        case 3: return "Cheat";
        default: return nullptr;
    }
}

}  // namespace

// ---- member row

void RaidMemberRankingSlot::initUI() {
    // Build calls this on each use of a row, so the flag keeps the lookups to the first time.
    if (onInit) return;
    auto* root = gameObject();
    textName = requireElement<Text>(root, "Text_name");
    const char* medals[3] = {"Rank/icon_1st", "Rank/icon_2nd", "Rank/icon_3rd"};
    for (size_t i = 0; i < 3; ++i) objRankIcon[i] = requireObject(root, medals[i]);
    textRank = requireElement<Text>(root, "Rank/Text");
    textDamage = requireElement<Text>(root, "Text_dmg");
    for (auto* t : {textName, textRank, textDamage})
        if (t) Locale::setFontByLocale(t);
    onInit = true;
}

void RaidMemberRankingSlot::Clear() {
    for (auto* t : {textName, textRank, textDamage}) raidMainSet(t, "");
    for (auto* m : objRankIcon) setShown(m, false);
    curBattle.reset();
}

// Rows are reused for different members, so everything is blanked before the new data goes in. The
// battle is taken by value, so Clear resetting curBattle cannot drop the one being shown, even if
// the caller passed this row's own.
void RaidMemberRankingSlot::Build(std::shared_ptr<GuildbossBattle> data) {
    initUI();
    Clear();
    curBattle = std::move(data);
    if (!curBattle) return;
    // Ranks 1 to 3 light one medal, rank 1 using index 0, and leave the rank text blank. Any other
    // rank, 0 included, is written as text with the medals hidden.
    if (curBattle->rank >= 1 && curBattle->rank <= 3)
        setShown(objRankIcon[static_cast<size_t>(curBattle->rank - 1)], true);
    else
        raidMainSet(textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(curBattle->rank)}));
    // The name is escaped so that markup characters typed into it are shown rather than read as
    // rich text.
    raidMainSet(textName, RichText::escape(curBattle->player_name));
    raidMainSet(textDamage, ZUtil::commaInt(curBattle->damage));
}

// ---- binding

void RaidMainUI::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string r = kRaidMainRoot;
    if (auto* monster = requireObject(root, r + "Monster/Sample")) {
        spineObj = monster->getComponent<platform::SkeletonAnimation>();
        // The layout may hold a bare object without a skeleton component, so one is added.
        // spineObj stays null only if the object is missing or the component cannot be added, and
        // BuildSpineData allows for that.
        if (!spineObj) spineObj = monster->addComponent<platform::SkeletonAnimation>();
    }
    textSeasonDate = requireElement<Text>(root, r + "Text_Date");
    textLocaleDeckBtn = requireElement<Text>(root, r + "Btn/Btn_Deck/Text");
    textLocaleSeason = requireElement<Text>(root, r + "Btn/Btn_Season/Text");
    textAttack = requireElement<Text>(root, r + "Btn/Btn_Attack/Text");
    imgRefresh = requireElement<platform::ui::Image>(root, r + "btn_refresh");
    textStageInfo = requireElement<Text>(root, r + "Stage/frame/Text");
    textReward = requireElement<Text>(root, r + "Text_reward");
    objDailyReward[0] = requireObject(root, r + "DailyReward/reward_on");
    objDailyReward[1] = requireObject(root, r + "DailyReward/reward_off");
    textLocaleDailyReward[0] = requireElement<Text>(root, r + "DailyReward/reward_on/Text");
    textLocaleDailyReward[1] = requireElement<Text>(root, r + "DailyReward/reward_off/Text");
    textRewardGetDate = requireElement<Text>(root, r + "DailyReward/Text_Date");
    btnLeftArrow = requireObject(root, r + "arrow_prev");
    btnRightArrow = requireObject(root, r + "arrow_next");
    textBossName = requireElement<Text>(root, r + "RaidBossName/bg/Text");
    textCurBossHp = requireElement<Text>(root, r + "Gauge_BossHP/Text");
    imgBossHpGauge = requireElement<platform::ui::Image>(root, r + "Gauge_BossHP/bar/HP_Mask");
    textLocaleMemberRaningTitle = requireElement<Text>(root, r + "DeptMember_Ranking/Title/Text");
    trMemberRanking = requireObject(root, r + "DeptMember_Ranking/RankingList/Viewport/Content");
    objKilled = requireObject(root, r + "Complete");
    textLocaleKilled = requireElement<Text>(root, r + "Complete/Text");
    objInBattle = requireObject(root, r + "Combating");
    textLocaleInBattle = requireElement<Text>(root, r + "Combating/Text");

    // Paths are relative to the screen's root, and each is paired with the member function its
    // button runs. A new button needs only a row here, because the vector below takes its size
    // from the table.
    const std::pair<const char*, void (RaidMainUI::*)()> clicks[] = {
        {"Btn/Btn_Deck/button", &RaidMainUI::onClickDeck},
        {"Btn/Btn_Season/button", &RaidMainUI::onClickSeason},
        {"Btn/Btn_Attack/button", &RaidMainUI::onClickAttack},
        {"btn_exit", &RaidMainUI::onClickExit},
        {"btn_refresh", &RaidMainUI::onClickRefresh},
        {"Stage/frame/Text/btn_info", &RaidMainUI::onClickStageInfo},
        {"DailyReward/reward_on/button", &RaidMainUI::onClickDailyReward},
        {"arrow_prev", &RaidMainUI::onClickLeftArrow},
        {"arrow_next", &RaidMainUI::onClickRightArrow},
        {"RaidBossName/bg/Text/icon", &RaidMainUI::onClickBossInfo},
        {"DeptMember_Ranking/Title/btn_icon/button_area", &RaidMainUI::onClickMemberRankingInfo},
    };
    // Sized once before binding, so the vector does not reallocate and move buttons that are
    // already bound.
    buttons_.resize(std::size(clicks));
    for (size_t i = 0; i < std::size(clicks); ++i) {
        const auto handler = clicks[i].second;
        // The handler is captured by value because the loop variable is gone by the time of a
        // click. The raw this is why onDestroy releases the buttons.
        buttons_[i].bind(root, r + clicks[i].first, [this, handler] {
            SoundControl::playEffectBtn(1);
            (this->*handler)();
        });
    }
    onInit = true;
    initLocale();
}

// Every text gets the locale's font, but only the fixed captions are rewritten here. Season date,
// stage, reward, boss name and the like keep their old wording until the next build fills them
// from data.
void RaidMainUI::initLocale() {
    for (auto* t : {textSeasonDate, textLocaleDeckBtn, textLocaleSeason, textAttack, textStageInfo, textReward,
                    textLocaleDailyReward[0], textLocaleDailyReward[1], textRewardGetDate, textBossName,
                    textCurBossHp, textLocaleMemberRaningTitle, textLocaleKilled, textLocaleInBattle})
        if (t) Locale::setFontByLocale(t);
    raidMainSet(textLocaleDeckBtn, Locale::get("GUILD_RAID_DECK_BUTTON_TITLE"));
    raidMainSet(textLocaleSeason, Locale::get("GUILD_RAID_SEASON"));
    for (auto* t : textLocaleDailyReward) raidMainSet(t, Locale::get("RAID_REWARD_DAILY"));
    raidMainSet(textLocaleMemberRaningTitle, Locale::get("GUILD_RAID_GUILD_MEMBER_RANK_TITLE"));
    raidMainSet(textLocaleKilled, Locale::get("GUILD_RAID_BOSS_KILLED"));
    raidMainSet(textLocaleInBattle, Locale::get("GUILD_RAID_IN_BATTLE"));
}

void RaidMainUI::reloadLocale() {
    // Before initUI there are no texts to change, and initUI runs initLocale itself once they are
    // bound.
    if (onInit) initLocale();
}

void RaidMainUI::onDestroy() {
    for (auto& b : buttons_) b.release();
}

// Reply callbacks capture this weak handle beside the raw this and lock it first, so a reply that
// arrives after the screen's object is gone does not touch the screen. Any new request with a
// callback needs the same check.
std::weak_ptr<platform::GameObject> RaidMainUI::handle() const {
    return gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

// ---- building

void RaidMainUI::build(const UIParam&) {
    initUI();
    // The saved speed choice is applied only when the player has the speed data; a missing
    // preference reads as 0, which means off.
    if (PlayerDataSet::max_game_spd_data) {
        GameMain::setGameSpeedUp(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, 0) > 0, true);
        UIManager::setGameSpeedUIActive(true);
    }
    isRefreshAble = false;
    // The counterpart, main_ui_raid_frame_on, is run in onBack, so leaving for the guild screen by
    // another path would have to run it too.
    Updater::runCallback(Key::main_ui_raid_frame_off);
    if (auto* bar = ResourceBarUI::instance()) {
        bar->buildBase();
        bar->gameObject()->setActive(true);
    }
    BuildMain();
}

void RaidMainUI::BuildMain() {
    const auto& season = DS::guildbossSeason;
    const auto& boss = DS::guildbossMain;
    if (season && boss) {
        raidMainSet(textSeasonDate,
                    Locale::getValueDataDefault("GUILD_RAID_SEASON_END_TIME", "",
                                                {TimeControl::getTimeToStrRaidSeasonTime(season->close_at)}));
        // A page build returns the view to the boss's current floor, whichever floor was shown
        // before. Earlier floors are drawn by BuildFloorPrev instead.
        curFloor = boss->floor;
        BuildFloor(curFloor);
    } else {
        raidMainSet(textSeasonDate, "");
        Clear();
    }
}

void RaidMainUI::Clear() {
    setShown(objKilled, false);
    setShown(objInBattle, false);
    ClearSlot();
}

void RaidMainUI::ClearSlot() {
    // Rows are hidden, not destroyed; slotAt hands them out again. BuildBattleList then shows as
    // many as it fills, so a shorter list leaves no old rows visible.
    for (auto& [p, row] : slotDict) setShown(row->gameObject(), false);
}

// Draws the live floor from the shared guild boss data. If the floor has a row, the boss's real HP
// is shown. If it has none, the row one below stands in and is drawn as killed, which is the state
// after the last defined floor: with rows up to 10 and the boss on 11, floor 10 appears with 0 HP.
void RaidMainUI::BuildFloor(int floor) {
    Clear();
    const auto& boss = DS::guildbossMain;
    if (!boss) return;
    auto row = DS::getCurFloorModel(floor);
    bool killed = false;
    if (row) {
        // The image masks the gauge, so its fill is the HP lost: 250 of 1000 left gives 0.75, and
        // a dead boss gives 1.
        raidMainFill(imgBossHpGauge, 1.0f - raidMainRatio(boss->cur_hp, boss->max_hp));
        raidMainSet(textCurBossHp, ZUtil::getRaidBossHp(boss->cur_hp) + "/" + ZUtil::getRaidBossHp(boss->max_hp));
    } else {
        row = DS::getCurFloorModel(floor - 1);
        // With neither row there is nothing to draw, so the method stops with the marks and member
        // rows hidden by Clear.
        if (!row) return;
        raidMainFill(imgBossHpGauge, 1.0f);
        raidMainSet(textCurBossHp, "0/" + ZUtil::getRaidBossHp(boss->max_hp));
        killed = true;
    }
    // Without the player's raid record the count is shown as 0; the 1 after the slash is fixed
    // text, not data.
    const int ticket = DS::playerGuildBoss ? DS::playerGuildBoss->ticket : 0;
    raidMainSet(textAttack, Locale::get("START_BATTLE") + " " + std::to_string(ticket) + "/1");
    BuildStage(*row);
    setShown(objKilled, killed);
    raidMainSet(textReward,
                Locale::getValueDataDefault("GUILD_RAID_STAGE_PREV_CLEARED", "", {DS::isRewarded ? "O" : "X"}));
    BuildDailyReward();
    setShown(btnRightArrow, boss->floor == curFloor);
    setShown(btnLeftArrow, boss->floor >= 2);
    setShown(objInBattle, boss->isBattle());
    BuildBattleList(DS::guildbossBattleList.get());
}

// Draws a floor below the boss's from the last floor information reply, held in prevHp, prevHpMax,
// is_rewarded and battlePrevList, so afterGuildbossFloorInfo must store them first. Such a floor
// is always drawn as killed, with a full mask and no battle mark.
void RaidMainUI::BuildFloorPrev(int floor) {
    Clear();
    const auto row = DS::getCurFloorModel(floor);
    raidMainFill(imgBossHpGauge, 1.0f);
    raidMainSet(textCurBossHp, std::to_string(prevHp) + "/" + ZUtil::getRaidBossHp(prevHpMax));
    const int ticket = DS::playerGuildBoss ? DS::playerGuildBoss->ticket : 0;
    raidMainSet(textAttack, Locale::get("START_BATTLE") + " " + std::to_string(ticket) + "/1");
    // Without a row only the stage text and the boss keep their former content; the rest of the
    // floor is still drawn.
    if (row)
        BuildStage(*row);
    else
        Log::w(kRaidMainUITag, "no floor row", floor);
    setShown(objKilled, true);
    raidMainSet(textReward,
                Locale::getValueDataDefault("GUILD_RAID_STAGE_PREV_CLEARED", "", {is_rewarded ? "O" : "X"}));
    BuildDailyReward();
    setShown(btnRightArrow, true);
    setShown(btnLeftArrow, curFloor > 1);
    setShown(objInBattle, false);
    BuildBattleList(&battlePrevList);
}

// There are three cases: already claimed gives 1/1 and no button, a daily count of at least 1
// gives 1/1 with the claim button, and anything else, including no player record, gives 0/1. The
// claimed flag is tested first, since daily_count may still be 1 after claiming.
void RaidMainUI::BuildDailyReward() {
    const auto& own = DS::playerGuildBoss;
    bool claimable = false;
    const char* count = "0/1";
    if (own && own->is_daily_rewarded)
        count = "1/1";
    else if (own && own->daily_count >= 1) {
        claimable = true;
        count = "1/1";
    }
    setShown(objDailyReward[0], claimable);
    setShown(objDailyReward[1], !claimable);
    raidMainSet(textRewardGetDate, count);
}

void RaidMainUI::BuildStage(const GuildbossFloorModel& floorModel) {
    raidMainSet(textStageInfo, Locale::getValueDataDefault("STAGE", "", {std::to_string(floorModel.floor)}));
    BuildSpineData(floorModel.boss_type);
}

void RaidMainUI::BuildSpineData(const std::string& bossType) {
    const auto model = GuardianDataSet::getGuardianModel(bossType);
    if (!model) {
        // Without its definition the boss is shown by its type and without a skeleton.
        Log::w(kRaidMainUITag, "no guardian definition for the boss", bossType);
        raidMainSet(textBossName, bossType);
        if (spineObj) setShown(spineObj->gameObject(), false);
        return;
    }
    raidMainSet(textBossName, model->getName());
    if (!spineObj) return;
    std::string key = model->guardian_type;
    // The asset name uses the type in lower case with a fixed suffix, so a type "Abc" loads
    // "abc_SkeletonData". The unsigned char parameter matters because tolower is undefined for
    // negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    spineObj->skeletonDataAsset = ResourceManager::getUnitSpine(key + "_SkeletonData");
    spineObj->initialSkinName = "normal";
    // Asset and skin are set before initialize so that it builds from the new boss. A failure is
    // only logged, which is why the animation state is checked for null before idle is started.
    if (!spineObj->initialize()) Log::w(kRaidMainUITag, "no boss skeleton", key);
    spineObj->scaleX = 2.5f;
    spineObj->scaleY = 2.5f;
    if (auto* state = spineObj->animationState()) state->setAnimation(0, "idle", true);
    setShown(spineObj->gameObject(), true);
}

// Returns the row for a list position counted from 1, creating it on first use. A failed creation
// is not stored, so the next build tries again.
RaidMemberRankingSlot* RaidMainUI::slotAt(int p) {
    if (auto it = slotDict.find(p); it != slotDict.end()) return it->second;
    auto* row = PrefabManager::newRow<RaidMemberRankingSlot>("guild_raid_ranking_member_slot", trMemberRanking,
                                                             kRaidMainUITag);
    if (row) slotDict[p] = row;
    return row;
}

void RaidMainUI::BuildBattleList(const BattleList* battleList) {
    // An empty or absent list leaves the rows as Clear hid them.
    if (!battleList || battleList->empty()) return;
    int p = 0;
    for (const auto& battle : *battleList) {
        auto* row = slotAt(++p);
        // If one row cannot be created the rest of the list is dropped, so the members shown are
        // always the leading ones without gaps.
        if (!row) break;
        row->Build(battle);
        setShown(row->gameObject(), true);
    }
}

// ---- requests and replies

void RaidMainUI::reqFloorInfo(int floor) {
    GuildRaidLogic::reqGuildbossFloorInfo(floor, [self = handle(), this](const platform::json::Value& body) {
        // The loading state is ended here when the screen is gone, because
        // afterGuildbossFloorInfo, which otherwise ends it, will not run.
        if (self.lock()) afterGuildbossFloorInfo(body);
        else UIManager::endCommLoading();
    });
}

void RaidMainUI::reqPage() {
    GuildRaidLogic::reqGuildbossPage([self = handle(), this] {
        if (self.lock()) callRefresh();
    });
}

void RaidMainUI::afterGuildbossFloorInfo(const platform::json::Value& body) {
    if (!body.isObject()) {
        UIManager::endCommLoading();
        return;
    }
    Log::i(kRaidMainUITag, "floor info", platform::json::excerpt(body));
    namespace json = platform::json;
    // A key missing from the reply keeps the value already held, through both the contains test
    // and the default passed to the getter.
    if (body.contains("max_hp")) prevHpMax = json::getLong(body, "max_hp", prevHpMax);
    if (body.contains("cur_hp")) prevHp = json::getLong(body, "cur_hp", prevHp);
    if (body.contains("is_rewarded")) is_rewarded = json::getBool(body, "is_rewarded", is_rewarded);
    if (const auto list = body.find("guildboss_battle_list"); list.isArray()) {
        try {
            battlePrevList = Bean::makeBeanList<GuildbossBattle>(list);
            // Sorting comes before numbering because the rank is simply the position afterwards.
            // Battles that compare equal keep their order in the reply and still get different
            // ranks, such as 2 and 3.
            std::stable_sort(battlePrevList.begin(), battlePrevList.end(), [](const auto& a, const auto& b) {
                return GuildbossDataSet::compareBattle(*a, *b) < 0;
            });
            int rank = 0;
            for (auto& b : battlePrevList) b->rank = ++rank;
            // Bounding comes last, so it receives a list that is already sorted and ranked.
            GuildbossDataSet::boundBattleList(battlePrevList);
        } catch (const platform::JsonError& e) {
            // If reading the beans throws, the assignment has not happened and the former list
            // stays; the floor is still drawn below.
            Log::e(kRaidMainUITag, "guildboss_battle_list not read", e.what());
        }
    }
    UIManager::endCommLoading();
    BuildFloorPrev(curFloor);
}

void RaidMainUI::callRefresh() { BuildMain(); }

// The key, object and method must match those in unlinkCallback, or the registration would outlive
// the screen.
void RaidMainUI::linkCallback() { Updater::addCallbackNoParam(Key::comm_fail, this, &RaidMainUI::errorCheck); }

void RaidMainUI::unlinkCallback() { Updater::removeCallback(Key::comm_fail, this, &RaidMainUI::errorCheck); }

void RaidMainUI::errorCheck() { onFailReqBattleStart(); }

void RaidMainUI::onFailReqBattleStart() {
    // Reached through errorCheck on any comm_fail event while linked, not just a failed battle
    // start; it logs and changes no state.
    Log::e(kRaidMainUITag, "onFailReqBattleStartonFailReqBattleStartonFailReqBattleStart");
}

// ---- refresh

void RaidMainUI::refresh(bool manual) {
    // Setting the flag starts the cooldown for automatic and manual refreshes alike; update counts
    // it down and clears it.
    isRefreshAble = true;
    raidMainFill(imgRefresh, 0.0f);
    curTimer = 0;
    const auto& boss = DS::guildbossMain;
    // On an earlier floor only that floor's information is asked for, since a page reply would
    // throw the view back to the boss's floor.
    if (boss && boss->floor != curFloor) {
        reqFloorInfo(curFloor);
        return;
    }
    // The automatic refresh of the live floor is skipped while the game is not running; a click
    // goes through regardless.
    if (manual || GameMain::isRun) reqPage();
}

void RaidMainUI::update(double dt) {
    const auto step = static_cast<float>(dt);
    if (isRefreshAble) {
        curTimer += step;
        // The icon fills from 0 to 1 as the cooldown passes: 0.5 seconds of 2 gives 0.25.
        raidMainFill(imgRefresh, curTimer / curRefreshCount);
        if (curTimer >= curRefreshCount) {
            isRefreshAble = false;
            curTimer = 0;
            raidMainFill(imgRefresh, 1.0f);
        }
        // The automatic timer stands still during a cooldown, so unattended refreshes come about
        // 12 seconds apart: 2 of cooldown, then 10 of waiting. A manual refresh pauses this timer
        // but does not reset it.
        return;
    }
    raidMainFill(imgRefresh, 1.0f);
    autoTimer += step;
    if (autoTimer >= kAutoRefresh) {
        autoTimer = 0;
        refresh(false);
    }
}

void RaidMainUI::onClickRefresh() {
    if (isRefreshAble) return;
    refresh(true);
}

// ---- arrows

void RaidMainUI::onClickLeftArrow() {
    if (curFloor < 2) return;
    // The cap handles a boss beyond the last floor. With a top floor of 10 and the boss on 11, the
    // live view already shows floor 10 as killed, so going left leads to min(11, 10) - 1 = 9 and
    // not to 10 again.
    curFloor = std::min(curFloor, DS::maxBattleModelFloor) - 1;
    reqFloorInfo(curFloor);
}

void RaidMainUI::onClickRightArrow() {
    const auto& boss = DS::guildbossMain;
    if (!boss) return;
    const int top = DS::maxBattleModelFloor;
    const int bossFloor = boss->floor;
    // Mirrors the left arrow's skip: with top 10 and the boss on 11, going right from 9 jumps to
    // 11, whose page draws floor 10 as killed.
    if (curFloor == top - 1 && bossFloor > top) {
        curFloor = bossFloor;
        reqPage();
        return;
    }
    if (bossFloor == curFloor) return;
    curFloor += 1;
    // Below the boss's floor the data comes from a floor information request; on reaching it the
    // whole page is asked for. With the boss on 5, going from 3 to 4 uses the first and from 4 to
    // 5 the second.
    if (curFloor != bossFloor)
        reqFloorInfo(curFloor);
    else
        reqPage();
}

// ---- attack

std::optional<std::string> RaidMainUI::attackRefusal() const {
    if (!GameMain::isRun) return Locale::get("STAGE_CHANGING_TRY_LATER");
    const auto party = DS::partyList();
    if (party.empty()) return Locale::get("DIALOG_PARTY_NEED_OVER_ONE_ALLY");
    const auto& season = DS::guildbossSeason;
    if (!season || season->state != GuildbossSeasonState::running)
        return Locale::getDefault("GUILD_RAID_NOT_SEASON", "");
    const auto& boss = DS::guildbossMain;
    if (!boss || curFloor != boss->floor) return Locale::getDefault("GUILD_RAID_CANNOT_START_BECAUSE_NO_HP", "");
    const auto& own = DS::playerGuildBoss;
    if (!own || own->ticket < 1) return Locale::getDefault("GUILD_RAID_CANNOT_START_COUNT_OVER", "");
    if (boss->isBattle()) return Locale::getDefault("GUILD_RAID_CANNOT_START_IN_BATTLE", "");
    const auto owned = GuardianDataSet::getGuardianList();
    if (owned.empty()) return Locale::getDefault("GUILD_RAID_NO_GUARDIAN_DECK", "");
    auto row = DS::getCurFloorModel(boss->floor);
    // Falls back one floor as BuildFloor does, so the ban checked belongs to the row on display.
    if (!row) row = DS::getCurFloorModel(boss->floor - 1);
    const char* banned = row ? raidMainBanGroup(row->banGroupNumber()) : nullptr;
    if (banned)
        for (const auto& g : owned) {
            if (!g) continue;
            // Each guardian carries a flag per party, and only the flag of the party now selected
            // counts; a banned guardian in the other party does not block the attack.
            const bool inParty = (own->current_party == 1 && g->guildboss_party) ||
                                 (own->current_party == 2 && g->guildboss_party_2);
            const auto model = inParty ? g->model() : nullptr;
            if (model && model->group == banned)
                return Locale::getDefault("GUILD_RAID_BOSS_NOT_AVAILABLE_PARTY", "");
        }
    return std::nullopt;
}

void RaidMainUI::onClickAttack() {
    if (const auto refusal = attackRefusal()) {
        UIManager::playToast(*refusal);
        return;
    }
    GuildRaidLogic::reqGuildbossBattleStart([self = handle(), this] {
        if (self.lock()) onAfterReqBattle();
    });
}

void RaidMainUI::onAfterReqBattle() {
    UIManager::allFadeOutIn(
        [self = handle(), this] {
            // The screens are swapped inside the fade callback. The lobby may already be gone by
            // then, so its unload is guarded, while the battle screen is loaded either way.
            UIManager::unload(UI::Type::main, false);
            if (self.lock()) UIManager::unload(this, false);
            UIManager::load(UI::Type::guild_raid_battle);
        },
        0.3f);
    // This stands outside the fade callback, so the guide quest count does not depend on the swap.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::guildboss_start, "", true, 1);
}

// ---- other buttons

void RaidMainUI::onClickDeck() { UIManager::load(UI::Type::guild_raid_deck, RaidEditDeckPopup::makeParam(curFloor)); }

void RaidMainUI::onClickSeason() {
    GuildRaidLogic::reqGuildbossRankingPage([self = handle(), this] {
        if (self.lock()) onCallSeason();
    });
}

void RaidMainUI::onCallSeason() { UIManager::load(UI::Type::guild_raid_season); }

void RaidMainUI::onClickExit() { onBack(); }

bool RaidMainUI::onBack() {
    UIManager::unload(this, false);
    UIManager::load(UI::Type::guild_main);
    Updater::runCallback(Key::main_ui_raid_frame_on);
    return true;
}

void RaidMainUI::onClickStageInfo() {
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(BattleTooltipPopup::TooltipType::raid));
}

void RaidMainUI::onClickDailyReward() {
    GuildRaidLogic::reqGuildbossReceiveDailyReward([self = handle(), this] {
        if (self.lock()) callAfterGetDaily();
    });
}

void RaidMainUI::callAfterGetDaily() {
    UIManager::playToast(Locale::get("GUILD_RAID_GET_REWARD_COMPLETE"));
    SoundControl::playEffect("get_reward_1");
    // Redrawn from the shared player record, so the button goes away once that record is marked as
    // claimed.
    BuildDailyReward();
}

void RaidMainUI::onClickBossInfo() {
    UIManager::load(UI::Type::guild_raid_bossinfo, RaidBossInfoPopup::makeParam(curFloor));
}

void RaidMainUI::onClickMemberRankingInfo() { UIManager::load(UI::Type::guild_raid_reward_honor); }

}  // namespace game
