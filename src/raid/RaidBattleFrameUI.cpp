// The raid battle frame: its rows, the damage meter, the clock, the raid point, the end report and the way out.
#include "raid/RaidBattleFrameUI.h"

#include <algorithm>
#include <cmath>

#include "battle/CombatLog.h"
#include "battle/ui/BattleStartAniPopup.h"
#include "battle/ui/GameSpeedUI.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidBattleResultPopup.h"
#include "recruit/ClothesInfo.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Runs a raid battle on screen from start to report. Building the frame starts the floor in the
// game scene, hooks the combat log's damage meter and deals the party into two grids of rows. From
// then on two inputs drive it: meter reports update the damage totals, row order and raid point,
// and a one-second clock refreshes the remaining time and the point. Each way to end the battle
// clears isProgress and meets in onEndBattle, which sends one report per build; its answer leads
// through a fade to the result popup, whose callback leaves the battle.
constexpr const char* kRaidBattleFrameUITag = "[RaidBattleFrameUI]";
const bool kRaidBattleFrameUIRegistered = UIRegistry::add<RaidBattleFrameUI>("RaidBattleFrameUI");

void battleFrameText(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void battleFrameFonts(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

// The boss's display name: its guardian definition's, else the type itself (logged).
std::string battleFrameBossName(const std::string& bossType) {
    if (auto model = GuardianDataSet::getGuardianModel(bossType)) return model->getName();
    Log::w(kRaidBattleFrameUITag, "no guardian definition of the boss", bossType);
    return bossType;
}

// Lowers an element's y by the safe-area height and sets its x to 0: y -40 with lastSafeY 44
// becomes -84. The shift is relative, so a second call would move it again; the onInit check in
// initUI prevents that.
void battleFrameSafeArea(platform::GameObject* obj) {
    auto* rect = obj ? platform::ui::rectOf(obj) : nullptr;
    if (!rect) return;
    rect->anchoredPosition = {0, rect->anchoredPosition.y - GameView::lastSafeY};
}

}  // namespace

// ---- guardian row

void RaidGuardianSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    if (auto figure = platform::ui::findElement(root, "Portrait/BGImage/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "Portrait/BGImage/Guardians", false);
    }
    bgImage = requireElement<platform::ui::Image>(root, "Portrait/BGImage");
    frameImage = requireElement<platform::ui::Image>(root, "Portrait/FrameImage");
    objDisable = requireObject(root, "Disable");
    textDetail = requireElement<Text>(root, "Text");
    aniDead = requireElement<platform::Animator>(root, "DeathStamp");
    objDead = aniDead ? aniDead->gameObject() : nullptr;
    textLocaleDead = requireElement<Text>(root, "DeathStamp/Death/Text");
    onInit = true;
    initLocale();
}

void RaidGuardianSlot::initLocale() {
    battleFrameFonts({textDetail, textLocaleDead});
    battleFrameText(textLocaleDead, Locale::get("DEAD"));
}

void RaidGuardianSlot::Build(std::shared_ptr<Guardian> guardian) {
    initUI();
    selectGuardinal = std::move(guardian);
    if (!selectGuardinal) {
        setShown(objDisable, true);
        return;
    }
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(selectGuardinal->grade);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(selectGuardinal->grade);
    auto model = selectGuardinal->model();
    if (!model) {
        Log::w(kRaidBattleFrameUITag, "no definition of", selectGuardinal->guardian_type);
        return;
    }
    if (guardianSd) {
        setShown(guardianSd, true);
        SDManager::buildSkinGuardianSD(guardianSd, *model,
                                       ClothesInfo::getCurrentClothesSkeletonSkinName(*selectGuardinal),
                                       SDManager::ANIM_IDLE, true, true, true);
    }
}

void RaidGuardianSlot::Clear() {
    initUI();
    setShown(objDisable, false);
    setShown(objDead, false);
    if (guardianSd) {
        setShown(guardianSd, false);
        guardianSd->skeletonDataAsset.reset();
        guardianSd->initialize();
    }
    battleFrameText(textDetail, "");
    isViewDeadAni = false;
}

void RaidGuardianSlot::setDamage(const BigDouble& damage) {
    battleFrameText(textDetail, ZUtil::getSimplifiedBigDouble(damage, 0, 2));
}

void RaidGuardianSlot::setDead(bool value) {
    setShown(objDead, value);
    // BuildSort calls this on damage reports, so the flag lets the stamp animation play once
    // instead of restarting with each hit. Hiding the stamp does not reset the flag, Clear does; a
    // row shown dead again before that gets the stamp without the animation.
    if (!value || isViewDeadAni) return;
    if (aniDead) {
        aniDead->rebind();
        aniDead->play(DEATH_ANI);
    }
    isViewDeadAni = true;
}

// ---- frame

UIParam RaidBattleFrameUI::makeParam(int floor) {
    auto p = newParam();
    (*p)["floor"] = floor;
    return p;
}

bool RaidBattleFrameUI::compareDamageView(const std::shared_ptr<RaidBattleDamageView>& one,
                                          const std::shared_ptr<RaidBattleDamageView>& two) {
    return one->damage > two->damage;
}

void RaidBattleFrameUI::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    belowFrame = requireObject(root, "BattleInfo");
    if (auto* rect = belowFrame ? platform::ui::rectOf(belowFrame) : nullptr)
        rect->setSize({rect->size().x, UIManager::getBelowHeight()});
    const char* grids[2] = {"BattleInfo/BattleSlot1/Grid", "BattleInfo/BattleSlot2/Grid"};
    for (int g = 0; g < 2; ++g) {
        for (int i = 0; i < 5; ++i) {
            const std::string path = std::string(grids[g]) + "/RaidGuardianSlot" + std::to_string(i + 1);
            auto* obj = requireObject(root, path);
            if (!obj) continue;
            auto* row = obj->getComponent<RaidGuardianSlot>();
            if (!row) row = obj->addComponent<RaidGuardianSlot>();
            row->initUI();
            row->Clear();
            // Keys run through both grids: the third slot of the second grid gets 1 * 5 + 2 = 7. A
            // missing slot object leaves a gap, and code that looks up a key must allow for it.
            slotDict[g * 5 + i] = row;
        }
    }
    trPhy = requireObject(root, grids[0]);
    trMag = requireObject(root, grids[1]);
    textLocaleCurDmg = requireElement<Text>(root, "BattleInfo/Dmg/Text");
    textDamage = requireElement<Text>(root, "BattleInfo/Dmg/Text_Dmg");
    textLocaleGetPoint = requireElement<Text>(root, "BattleInfo/Score/Text");
    textGetPoint = requireElement<Text>(root, "BattleInfo/Score/Text_Dmg");
    textLocaleExitBtnName = requireElement<Text>(root, "BattleInfo/btn_exit/Text");
    textLocaleRemainTime = requireElement<Text>(root, "Time/Text");
    textRemainTime = requireElement<Text>(root, "Time/Text_time");
    textBossName = requireElement<Text>(root, "RaidBossName/bg/Text");
    textBossHp = requireElement<Text>(root, "Gauge_BossHP/Text");
    imgBossGauge = requireElement<platform::ui::Image>(root, "Gauge_BossHP/bar/HP_Mask");
    rectTrTime = requireObject(root, "Time");
    rectTrRaidBossName = requireObject(root, "RaidBossName");
    rectTrGaugeBossHP = requireObject(root, "Gauge_BossHP");
    if (GameView::lastSafeY > 0 && GameView::lastSafeX >= 0) {
        battleFrameSafeArea(rectTrTime);
        battleFrameSafeArea(rectTrRaidBossName);
        battleFrameSafeArea(rectTrGaugeBossHP);
    }
    btnExit.bind(root, "BattleInfo/btn_exit/button", [this] { onClickExit(); });
    onInit = true;
    initLocale();
}

void RaidBattleFrameUI::initLocale() {
    battleFrameFonts({textLocaleCurDmg, textDamage, textLocaleGetPoint, textGetPoint, textLocaleExitBtnName,
                      textLocaleRemainTime, textRemainTime, textBossName, textBossHp});
    battleFrameText(textLocaleCurDmg, Locale::get("CURRENT_DAMAGE"));
    battleFrameText(textLocaleGetPoint, Locale::get("GUILD_RAID_RESULT_POINT"));
    battleFrameText(textLocaleExitBtnName, Locale::get("EXIT"));
    battleFrameText(textLocaleRemainTime, Locale::get("REMAIN_ATTACK_TIME"));
    for (auto& [key, row] : slotDict) row->initLocale();
}

void RaidBattleFrameUI::reloadLocale() {
    if (onInit) initLocale();
}

void RaidBattleFrameUI::onDestroy() {
    if (onInit) btnExit.release();
    // The registered callback captures this, so it has to go before the frame does. onEndBattle
    // also removes it, but a frame can be destroyed in mid-battle.
    CombatLog::unregisterDamageMeterCheck(this);
    unlinkCallback();
}

void RaidBattleFrameUI::build(const UIParam&) {
    initUI();
    GameMain::setGameSpeedUp(false, false);
    if (GameSpeedUI* widget = GameSpeedUI::get()) setShown(widget->gameObject(), false);
    totalDamage = BigDouble::Zero;
    raidPoint = 0;
    isSendEnd = false;
    lastBattle = RaidLastBattle{};
    shownBossType.clear();
    // The floor comes from the guild's current boss, not from the parameter that makeParam fills;
    // with no boss it is 0.
    const auto boss = GuildbossDataSet::guildbossMain;
    const int floor = boss ? boss->floor : 0;
    if (!boss) Log::e(kRaidBattleFrameUITag, "no boss to fight");
    if (GameMain::instance) {
        // The current stage must be saved before the raid floor replaces it, because exitBattle
        // brings it back with restoreCurStage.
        GameMain::instance->saveCurStage();
        GameMain::instance->startRaidFloor(floor);
    } else {
        Log::e(kRaidBattleFrameUITag, "no game scene for the raid battle");
    }
    CombatLog::registerDamageMeterCheck(
        this, [this](const UnitObject* unit, const BigDouble& total) { onCallMeter(unit, total); });
    floorModel = GuildbossDataSet::getCurFloorModel(floor);
    if (floorModel) {
        const std::string stage = Locale::getValue("STAGE", std::vector<std::string>{std::to_string(floor)})
                                      .value_or("STAGE");
        UIManager::load(UI::Type::battle_start_ani,
                        BattleStartAniPopup::makeParam(battleFrameBossName(floorModel->boss_type), stage));
    } else {
        Log::e(kRaidBattleFrameUITag, "no floor row of floor", floor);
    }
    SoundControl::playEffect("dungeon_start");
    BuildGuardian(floor);
    // Set last, once the rows and views exist, because onCallMeter and update ignore everything
    // while it is false.
    isProgress = true;
}

void RaidBattleFrameUI::linkCallback() {
    Updater::addCallbackNoParam(Key::raid_battle_end, this, &RaidBattleFrameUI::onBattleEnd);
}

void RaidBattleFrameUI::unlinkCallback() {
    Updater::removeCallback(Key::raid_battle_end, this, &RaidBattleFrameUI::onBattleEnd);
}

void RaidBattleFrameUI::onClickExit() {
    SoundControl::playEffectBtn(2);
    onBack();
}

// The exit button and the back action share this question. isProgress is left alone until
// onRealExit runs, so the battle may end by itself while the popup is open; isSendEnd then keeps a
// late confirmation from sending a second report.
bool RaidBattleFrameUI::onBack() {
    UIManager::load(UI::Type::yes_no_popup,
                    YesNoPopup::makeParam(Locale::get("EXIT_RAID"), [this](const ObjectArray*) { onRealExit(); },
                                          nullptr, nullptr, nullptr));
    return true;
}

void RaidBattleFrameUI::onRealExit() {
    isProgress = false;
    onEndBattle();
}

void RaidBattleFrameUI::onBattleEnd() {
    isProgress = false;
    onEndBattle();
}

// ---- rows

void RaidBattleFrameUI::ClearSlot() {
    for (auto& [key, row] : slotDict) {
        row->Clear();
        setShown(row->gameObject(), false);
    }
}

void RaidBattleFrameUI::BuildGuardian(int floor) {
    ClearSlot();
    const auto list = GuildbossDataSet::getCurRaidGuardianList(floor);
    if (list.empty()) return;
    deployGuardian.clear();
    deployGuardianDamageViewDict.clear();
    damageAllList.clear();
    damagePhyList.clear();
    damageMagList.clear();
    GuildbossDataSet::GuardianList phy;
    GuildbossDataSet::GuardianList mag;
    for (const auto& g : list) {
        if (!g) continue;
        // Guardians with the attribute "P" go to the first grid; those with another attribute, or
        // with no definition, go to the second.
        auto model = g->model();
        (model && model->attack_attribute == "P" ? phy : mag).push_back(g);
    }
    int k = 0;
    auto deploy = [this, &k](const GuildbossDataSet::GuardianList& guardians, platform::GameObject* grid,
                             RaidDamageViewList& kindList) {
        for (const auto& g : guardians) {
            // k runs on across both kinds, so row keys are not tied to a grid: three guardians in
            // phy take rows 0 to 2, and mag starts at row 3, which setParent then moves from the
            // first grid into the second. Guardians beyond the last row, or from a missing key on,
            // get no row and no damage view.
            auto it = slotDict.find(k);
            if (k >= kRowCount || it == slotDict.end()) return;
            RaidGuardianSlot* row = it->second;
            row->Clear();
            row->Build(g);
            setShown(row->gameObject(), true);
            if (grid) row->gameObject()->setParent(grid, false);
            deployGuardian[g->guardian_type] = k;
            // One view object is shared by the kind list, the overall list and the lookup by type,
            // so addDamage changes it once and the sort, the sum and the result popup see the same
            // values.
            auto view = std::make_shared<RaidBattleDamageView>(g->guardian_type, g->rank, g->grade);
            kindList.push_back(view);
            damageAllList.push_back(view);
            deployGuardianDamageViewDict[g->guardian_type] = view;
            ++k;
        }
    };
    deploy(phy, trPhy, damagePhyList);
    deploy(mag, trMag, damageMagList);
    BuildSort();
}

void RaidBattleFrameUI::BuildSort() {
    std::vector<platform::GameObject*> shown;
    for (RaidDamageViewList* list : {&damagePhyList, &damageMagList}) {
        std::sort(list->begin(), list->end(), compareDamageView);
        shown.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& view = (*list)[i];
            auto key = deployGuardian.find(view->guardian_type);
            if (key == deployGuardian.end()) continue;
            auto row = slotDict.find(key->second);
            if (row == slotDict.end()) continue;
            platform::GameObject* obj = row->second->gameObject();
            // A grid shows five rows: the sixth and later in damage order are hidden, and come
            // back if their damage overtakes another's.
            if (i < 5) {
                setShown(obj, true);
                row->second->setDamage(view->damage);
                shown.push_back(obj);
            } else {
                setShown(obj, false);
            }
            row->second->setDead(view->isDead);
        }
        // The shown rows last in their grid, in damage order; already so, nothing moves.
        if (shown.empty() || !shown.front()->parent()) continue;
        // The grid also holds unused rows, so just its tail is compared. With children A, B, C and
        // the order C, A, the tail B, C differs, and re-adding C and then A gives B, C, A. A
        // matching tail spares the re-parenting on reports that change no ranks.
        const auto& children = shown.front()->parent()->children();
        bool inOrder = children.size() >= shown.size();
        for (size_t i = 0; inOrder && i < shown.size(); ++i)
            inOrder = children[children.size() - shown.size() + i].get() == shown[i];
        if (inOrder) continue;
        for (auto* obj : shown)
            if (obj->parent()) obj->setParent(obj->parent(), false);
    }
    battleFrameText(textDamage, ZUtil::getSimplifiedBigDouble(totalDamage, 0, 2));
    setPointText();
    BuildBossData();
}

void RaidBattleFrameUI::setPointText() {
    battleFrameText(textGetPoint, ZUtil::commaInt(raidPoint));
}

void RaidBattleFrameUI::BuildBossData() {
    const auto boss = GuildbossDataSet::guildbossMain;
    if (!boss) return;
    const auto row = GuildbossDataSet::getCurFloorModel(boss->floor);
    if (!row) {
        Log::w(kRaidBattleFrameUITag, "no floor row for the boss display, floor", boss->floor);
        return;
    }
    // The name changes only with the floor's boss.
    if (row->boss_type != shownBossType || !textBossName || textBossName->text.empty()) {
        shownBossType = row->boss_type;
        battleFrameText(textBossName, battleFrameBossName(row->boss_type));
    }
    // The battle's own points are taken off the shared HP for display, before the report is sent:
    // cur_hp 900 and 150 points out of 1,000 show 750/1,000. The stored cur_hp is not changed
    // here.
    const int64_t left = boss->cur_hp - raidPoint;
    const std::string maxText = ZUtil::commaInt(row->max_hp);
    battleFrameText(textBossHp, left <= 0 ? "0/" + maxText : ZUtil::commaInt(left) + "/" + maxText);
    // A boss without HP counts as nothing left.
    const float ratio = row->max_hp > 0 ? static_cast<float>(left) / static_cast<float>(row->max_hp) : 0.0f;
    // The image is filled by the share of HP lost: 750 of 1,000 left gives a fill of 0.25.
    if (imgBossGauge) imgBossGauge->setFillAmount(1.0f - ratio);
}

// ---- damage

void RaidBattleFrameUI::onCallMeter(const UnitObject* unit, const BigDouble& accuDamage) {
    if (!isProgress || !unit || unit->is_boss) return;
    addDamage(unit, accuDamage);
    raidPoint = changeDamageToPoint();
    const int64_t cur = GuildbossDataSet::guildbossMain ? GuildbossDataSet::guildbossMain->cur_hp : 0;
    BuildSort();
    if (cur - raidPoint <= 0) {
        // The report may come from the battle engine's own hit handling: the unit is a live one.
        auto* live = const_cast<UnitObject*>(unit);
        if (!live->is_dead) live->doDie();
        isProgress = false;
        onEndBattle();
    }
}

void RaidBattleFrameUI::addDamage(const UnitObject* unit, const BigDouble& accuDamage) {
    const std::string type = unit->unit_type();
    if (!type.empty()) {
        auto it = deployGuardianDamageViewDict.find(type);
        if (it != deployGuardianDamageViewDict.end()) {
            // accuDamage is a running total, not a single hit, so it replaces the old value:
            // reports of 100 and then 250 leave 250, not 350. For the same reason totalDamage is
            // summed again from the views below instead of being added to.
            it->second->damage = accuDamage;
            it->second->isDead = unit->is_dead;
        }
    }
    if (deployGuardianDamageViewDict.empty()) return;
    BigDouble sum = BigDouble::Zero;
    for (const auto& view : damageAllList) sum = sum + view->damage;
    totalDamage = sum;
}

// ---- clock and point

void RaidBattleFrameUI::buildBattleTimeSec() {
    const auto& constants = GuildbossDataSet::guildboss_const_model;
    const float s = constants ? static_cast<float>(constants->battle_sec) : 0.0f;
    const float r = GameMain::instance ? static_cast<float>(GameMain::instance->getRemainStageTime()) : 0.0f;
    // Elapsed time is the battle's length less the time remaining: 90 seconds with 30 left give
    // 60. A negative remainder would exceed the length, so the result is capped; without a game
    // scene the remainder counts as 0 and the full length is used.
    battleTimeSec = s - r;
    if (battleTimeSec > s) battleTimeSec = s;
}

// The point is log10(damage) * level_const^level * sqrt(elapsed seconds), cut to a whole number
// and capped at the floor's max_hp. Damage of 1e12 with a level power of 10 after 36 seconds gives
// 12 * 10 * 6 = 720 before the cap. Missing rows and values that are not finite are logged and
// count as 0; zero damage gives 0 without a log.
int64_t RaidBattleFrameUI::changeDamageToPoint() {
    buildBattleTimeSec();
    const float t = battleTimeSec;
    auto fail = [t](const std::string& message) {
        Log::e(std::string("Dept Raid changeDamageToPoint Error : ") + message + "\tBattleTime : " +
               std::to_string(t));
        return int64_t{0};
    };
    const auto& battle = GuildbossDataSet::guildboss_battle_model;
    if (!battle) return fail("no raid point row");
    if (!floorModel) return fail("no floor row");
    if (totalDamage <= BigDouble::Zero) return 0;
    const auto& player = PlayerDataSet::player;
    // Low levels are raised to the row's minimum: level 30 with a minimum of 50 counts as 50.
    // Without a player the level starts from 0.
    const int level = std::max(player ? player->level : 0, battle->min_level_powered);
    // A BigDouble can exceed the range of double, so the logarithm is taken from its parts: 2.5e12
    // gives 0.398 + 12 = 12.398.
    const double logDamage = std::log10(totalDamage.significand) + totalDamage.exponent;
    const float power = std::pow(battle->level_const, static_cast<float>(level));
    // An elapsed time below 0 makes this NaN, which the finite check below turns into a point of
    // 0.
    const float root = std::sqrt(t);
    if (!std::isfinite(logDamage)) return fail("damage logarithm not finite");
    if (!std::isfinite(power)) return fail("level power not finite");
    if (!std::isfinite(root)) return fail("time root not finite");
    const BigDouble x = BigDouble(logDamage) * BigDouble(static_cast<double>(power)) *
                        BigDouble(static_cast<double>(root));
    if (BigDouble::IsNaN(x)) return fail("point not a number");
    const auto point = static_cast<int64_t>(x);
    return std::min(point, floorModel->max_hp);
}

void RaidBattleFrameUI::update(double dt) {
    if (!isProgress) return;
    curTimer += static_cast<float>(dt);
    if (curTimer >= 1.0f) {
        curRefreshCount += 1;
        // Subtracting keeps the remainder, so the clock does not drift: 1.05 leaves 0.05. A long
        // frame still ticks once per update; 2.5 leaves 1.5, and the next update ticks again.
        curTimer -= 1.0f;
        BuildRemainTime();
    }
    // isProgress is checked again because BuildRemainTime may just have ended the battle.
    // curRefreshCount counts clock ticks, so a refreshTimer of 5 would ask for the boss at every
    // fifth tick.
    if (isProgress && curRefreshCount >= refreshTimer) {
        curRefreshCount = 0;
        std::weak_ptr<platform::GameObject> handle =
            gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
        // The reply may come after the frame is gone, so the callback touches this only while the
        // frame's object is alive. Without an object the handle is empty and the reply is ignored.
        // The callbacks of the end sequence follow the same rule.
        GuildRaidLogic::reqGuildbossRefresh([this, handle] {
            if (handle.lock()) BuildBossData();
        });
    }
}

void RaidBattleFrameUI::BuildRemainTime() {
    const double remain = GameMain::instance ? GameMain::instance->getRemainStageTime() : -1.0;
    // Rounding down ends the battle as soon as the time is below zero: 0.4 gives 0 and play goes
    // on, -0.2 gives -1. A plain cast would turn -0.2 into 0 and let it run on. Without a game
    // scene the remainder is -1, which ends it too.
    const auto r = static_cast<int64_t>(std::floor(static_cast<float>(remain)));
    if (r < 0) {
        isProgress = false;
        // onEndBattle sends battleTimeSec, so it is brought up to date first; raidPoint keeps the
        // value of the last tick or damage report.
        buildBattleTimeSec();
        onEndBattle();
        battleFrameText(textRemainTime, ZUtil::toTimeStrMin(0));
        return;
    }
    battleFrameText(textRemainTime, ZUtil::toTimeStrMin(r));
    // The point grows with the square root of the time, so it is recalculated here even when no
    // damage has landed since the last tick.
    raidPoint = changeDamageToPoint();
    setPointText();
}

// ---- end

void RaidBattleFrameUI::onEndBattle() {
    CombatLog::unregisterDamageMeterCheck(this);
    // Exit, timer, engine and boss HP can each lead here, even for the same battle; the flag lets
    // the first one report, and build resets it.
    if (isSendEnd) {
        Log::e(std::string("isSendEnd Req ") + (isSendEnd ? "True" : "False"));
        return;
    }
    isSendEnd = true;
    lastBattle.damage = totalDamage;
    lastBattle.point = raidPoint;
    lastBattle.time = static_cast<int>(battleTimeSec);
    std::weak_ptr<platform::GameObject> handle =
        gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
    // A failed report still leads out, with the battle's own point.
    GuildRaidLogic::reqGuildbossBattleEnd(
        totalDamage, battleTimeSec, raidPoint,
        [this, handle](int64_t damage) {
            if (handle.lock()) onAfterEndBattle(damage);
        },
        [this, handle] {
            if (!handle.lock()) return;
            lastBattle.failed = true;
            onAfterEndBattle(raidPoint);
        });
}

// Despite its name, damage is handled as a raid point: the failure path passes raidPoint, and
// openResult hands the value to the popup as the point.
void RaidBattleFrameUI::onAfterEndBattle(int64_t damage) {
    lastBattle.reported = true;
    if (GuildbossDataSet::guildbossMain) lastBattle.bossHpAfter = GuildbossDataSet::guildbossMain->cur_hp;
    // Until now this list has kept deployment order, as BuildSort sorts the two kind lists
    // instead. The stable sort leaves guardians of equal damage in that order.
    if (!damageAllList.empty()) std::stable_sort(damageAllList.begin(), damageAllList.end(), compareDamageView);
    std::weak_ptr<platform::GameObject> handle =
        gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
    UIManager::allFadeOutIn(
        [this, handle, damage] {
            if (handle.lock()) openResult(damage);
        },
        0.3f);
}

void RaidBattleFrameUI::openResult(int64_t point) {
    std::weak_ptr<platform::GameObject> handle =
        gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
    UIManager::load(UI::Type::guild_raid_battle_result,
                    RaidBattleResultPopup::makeParam(point, static_cast<int32_t>(battleTimeSec), totalDamage,
                                                     damageAllList, [this, handle] {
                                                         if (handle.lock()) exitBattle();
                                                     }));
}

void RaidBattleFrameUI::exitBattle() {
    // After the unload the frame may be gone, so the steps below use none of its members. The
    // guild raid screen is loaded after the main one, and the stage saved in build comes back
    // last.
    UIManager::unload(this, false);
    UIManager::load(UI::Type::main);
    UIManager::load(UI::Type::guild_raid_main);
    Updater::runCallback(Key::main_ui_raid_frame_off);
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

}  // namespace game
