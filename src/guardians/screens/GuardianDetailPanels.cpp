// The panels both guardian detail screens share: binding, filling, skill tabs, invention slots, rank
// information and closing.
#include "guardians/screens/GuardianDetailPanels.h"

#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/GuardianLook.h"
#include "guardians/widgets/GuardianRankInfoUI.h"
#include "player/ContentOpenModel.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/GuardianFigures.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Binds, fills and refreshes the guardian detail panels that the concrete screens build on. build
// binds the elements once, swaps the passed guardian for the held one, clears the panels and fills
// them section by section, with bindOwn, clearOwn and fillOwn called in between for the derived
// screen. The methods share guardianInfo, curTab and the bound elements, and several fill methods
// read guardianInfo without a null check, so it must be set before they run. A tab change arrives
// in onClickTab, which sets curTab before buildSkill reads it. Invention changes arrive in
// equipInventionLink and refresh only what depends on them.
constexpr const char* kRankGuideKey = "guardian_rank_guide_done";
constexpr const char* kSkillAtlas = "skill_icon_atlas";

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Every text below go, inactive ones included, in the current language's font.
void fontAll(platform::GameObject* go) {
    for (const auto& child : go->children()) {
        if (auto* t = child->getComponent<Text>()) Locale::setFontByLocale(t);
        fontAll(child.get());
    }
}

// Missing figures count as 0, and the cast drops any fraction.
int statInt(const GuardianFigures* s, Stat stat) {
    return s ? static_cast<int>(s->getStat(stat)) : 0;
}

}  // namespace

GuardianDetailPanels::GuardianDetailPanels(const char* tag, std::string skeletonPath)
    : tag_(tag), skeletonPath_(std::move(skeletonPath)) {}


std::string GuardianDetailPanels::shortNum(const BigDouble& v, int underThousandDigit) {
    return ZUtil::getSimplifiedBigDouble(v, underThousandDigit, 2);
}

void GuardianDetailPanels::setText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

void GuardianDetailPanels::restartPlay(platform::Animator* a, const std::string& state) {
    if (!a) return;
    a->rebind();
    a->play(state);
}

// The two keys must stay the same as those build reads, since a key that is not found there falls
// back to no guardian or not in party.
UIParam GuardianDetailPanels::makeParam(std::shared_ptr<Guardian> guardian, bool inParty) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    (*p)["in_party"] = inParty;
    return p;
}

// Every full hundred of the guardian's level raises all five passives by one; within a hundred,
// the first four rise early at 20, 40, 60 and 80. Level 265 has base 2 and remainder 65, which
// gives 3, 3, 3, 2, 2.
std::array<int, 5> GuardianDetailPanels::passiveLevels(int guardianLevel) {
    const int base = guardianLevel / 100;
    const int r = guardianLevel % 100;
    std::array<int, 5> out{};
    for (int k = 1; k <= 4; ++k) out[k - 1] = r >= 20 * k ? base + 1 : base;
    out[4] = base;
    return out;
}

// The number of promotion ranks by grade: 7 from grade 5 up, 5 for grade 4 and 1 below that.
// Callers pass 0 when the model is missing, which also gives 1.
int GuardianDetailPanels::maxRank(int grade) {
    return grade >= 5 ? 7 : grade == 4 ? 5 : 1;
}

platform::GameObject* GuardianDetailPanels::find(const std::string& path) const {
    return requireObject(gameObject(), path);
}

Text* GuardianDetailPanels::text(const std::string& path) const {
    return requireElement<Text>(gameObject(), path);
}

// ---- binding

void GuardianDetailPanels::bindPanels() {
    auto* root = gameObject();
    const std::string P = "PopUp/";
    close_.bind(root, P + "close_icon", [this] { exitUI(); });
    cashText_ = text(P + "ResourceBar/Diamond/Text");
    gemText_ = text(P + "ResourceBar/DragonStone/Text");
    flaskText_ = text(P + "ResourceBar/Plask/Text");
    goldText_ = text(P + "ResourceBar/Gold/Text");
    reinforceText_ = text(P + "portrait/reinforce_text");
    soulStoneText_ = text(P + "portrait/SoulStone/Text");
    // Grades and ranks of frames count from 1 in the layout, so index i holds the element numbered
    // i + 1.
    for (int i = 0; i < 7; ++i) {
        grades_[i] = find(P + "portrait/grade/" + std::to_string(i + 1));
        frames_[i] = find(P + "portrait/frame_grade" + std::to_string(i + 1));
    }
    // The path comes from the derived screen's constructor. A node without a skeleton component
    // gets one here, so the layout need not carry it.
    if (auto* figure = find(skeletonPath_)) {
        skeleton_ = figure->getComponent<platform::SkeletonAnimation>();
        if (!skeleton_) skeleton_ = figure->addComponent<platform::SkeletonAnimation>();
    }
    nameText_ = text(P + "Guardian/text_name");
    transcendText_ = text(P + "Guardian/text_transcendence");
    // Unlike the grades, these icons count from 0 in the layout too, so the step is the index.
    for (int i = 0; i < 6; ++i)
        transforceIcons_[i] = find(P + "Guardian/icon_transforce" + std::to_string(i));
    levelText_ = text(P + "LevelRank/Text_Level");
    bonusLevelText_ = text(P + "LevelRank/Text_Level2");
    rankText_ = text(P + "LevelRank/Text_Rank");
    patch_ = find(P + "icon/group/patch");
    publi_ = find(P + "icon/group/publi");
    cheat_ = find(P + "icon/group/cheat");
    phy_ = find(P + "icon/attack_type/phy");
    mag_ = find(P + "icon/attack_type/mag");
    melee_ = find(P + "icon/attack_range/mili");
    ranged_ = find(P + "icon/attack_range/ranged");
    ground_ = find(P + "icon/move_type/ground");
    sky_ = find(P + "icon/move_type/sky");
    info_.bind(root, P + "info", [this] { onClickRankInfo(); });
    guideArrow_ = find(P + "info/ArrowIconVFX");
    dmgLabel_ = text(P + "dmg/main/Text_dmg");
    dmgPhy_ = find(P + "dmg/main/icon/phy");
    dmgMag_ = find(P + "dmg/main/icon/mag");
    dmgAmount_ = text(P + "dmg/main/Text_amount");
    auto row = [&](const std::string& base, StatRow& r) {
        r.label = text(base + "/text_subject");
        r.amount = text(base + "/text_amount");
    };
    row(P + "dmg/content/attack_speed", attackSpeed_);
    row(P + "dmg/content/move_speed", moveSpeed_);
    row(P + "dmg/content/critical_rate", critRate_);
    row(P + "dmg/content/critical_dmg", critDmg_);
    hpLabel_ = text(P + "life/main/Text_hp");
    hpAmount_ = text(P + "life/main/Text_amount");
    row(P + "life/content/def", def_);
    row(P + "life/content/reg", reg_);
    row(P + "life/content/dmg_reduce", dmgReduce_);
    row(P + "life/content/dodge", dodge_);
    skillTitle_ = text(P + "SkillInfo/Text_subject");
    skillName_ = text(P + "SkillInfo/text_skillname");
    skillContent_ = text(P + "SkillInfo/SkillContent/Viewport/Content/text_skillcontent");
    // Tab 0 is the active skill and tabs 1 to 5 are the passives of the same number. Only the
    // passive tabs have a level, a lock and a target icon.
    for (int tab = 0; tab < 6; ++tab) {
        const std::string base = tab == 0
                                     ? P + "SkillInfo/SkillPortrait/ActiveSkill"
                                     : P + "SkillInfo/SkillPortrait/PassiveSkill/slot" + std::to_string(tab);
        SkillTab& t = tabs_[tab];
        t.toggle = requireElement<platform::ui::Toggle>(root, base);
        t.animator = requireElement<platform::Animator>(root, base);
        t.icon = requireElement<platform::ui::Image>(root, base + "/Skill/sample");
        if (tab > 0) {
            t.level = text(base + "/Skill/Text");
            t.lock = find(base + "/Lock");
            t.targetIcon = requireElement<platform::ui::Image>(root, base + "/Skill/icon");
        }
        if (t.toggle) {
            // The weak handle lets onDestroy find out whether the toggle's object still exists
            // before it uses the raw toggle pointer.
            tabObjs_[tab] = t.toggle->gameObject()->weak_from_this();
            // The listener's handle is kept for onDestroy, because the lambda captures this and
            // must not outlive the screen.
            tabListeners_[tab] =
                t.toggle->onValueChanged.addListener([this, tab](bool on) { onClickTab(tab, on); });
        }
    }
    for (int n = 1; n <= 2; ++n) {
        // The first slot's element carries no number in its name; only the second does.
        inventionSlots_[n - 1] = find(P + (n == 1 ? "InventionBigSlot" : "InventionBigSlot2"));
    }
}

// Sets fonts and fixed labels only. The guardian's own texts, such as the name and the skill
// description, are written by the fill methods.
void GuardianDetailPanels::initLocale() {
    fontAll(gameObject());
    setText(dmgLabel_, Locale::get("DAMAGE_SUB_DESCRIPTION"));
    setText(attackSpeed_.label, Locale::get("ATTACK_SPEED"));
    setText(moveSpeed_.label, Locale::get("MOVE_SPEED"));
    setText(critRate_.label, Locale::get("CRITICAL_CHANCE"));
    setText(critDmg_.label, Locale::get("CRITICAL_DAMAGE"));
    setText(hpLabel_, Locale::get("HP"));
    setText(def_.label, Locale::get("PHYSICAL_ARMOR"));
    setText(reg_.label, Locale::get("ABILITY_ARMOR"));
    setText(dmgReduce_.label, Locale::get("ABSOLUTE_ARMOR"));
    setText(dodge_.label, Locale::get("EVADE_CHANCE"));
    setText(skillTitle_, Locale::get("SKILL_INFORMATION"));
}

void GuardianDetailPanels::onDestroy() {
    for (auto* b : {&close_, &info_}) b->release();
    // If the weak handle no longer locks, the toggle went down with its object, and touching the
    // pointer to remove the listener would be invalid.
    for (int tab = 0; tab < 6; ++tab)
        if (tabs_[tab].toggle && tabObjs_[tab].lock())
            tabs_[tab].toggle->onValueChanged.removeListener(tabListeners_[tab]);
}

void GuardianDetailPanels::reloadLocale() {
    // Before the first build nothing is bound yet; build then calls initLocale itself, in the
    // language current at that time.
    if (onInit) initLocale();
}

// ---- opening

void GuardianDetailPanels::build(const UIParam& param) {
    // The elements must be bound before anything below runs, and binding again would add a second
    // listener to every tab.
    if (!onInit) {
        bindPanels();
        bindOwn();
        onInit = true;
        initLocale();
    }
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    renewGuardianInfo();
    isInParty = paramOr<bool>(param, "in_party", false);
    // Clearing comes before the null check, so an opening without a guardian does not keep the
    // icons of the last one.
    clearPanels();
    clearOwn();
    curTab = 0;
    if (!guardianInfo) {
        Log::e(tag_, "opened without a guardian");
        return;
    }
    buildBar();
    buildPortrait();
    buildInfo();
    buildIcon();
    buildStat();
    buildSkillIcon();
    fillOwn();
    buildInvention();
    // renewGuardianInfo has already swapped in the record GuardianDataSet returned, if it had one,
    // so the mark is cleared on that record and not on the object passed in.
    guardianInfo->is_new = false;
}

// Records are replaced when new data arrives, so a kept pointer can be out of date; the type is
// used to look the record up again. If no record is held for it, the present one stays.
void GuardianDetailPanels::renewGuardianInfo() {
    if (!guardianInfo) return;
    if (auto held = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = held;
}

// Resets the parts that the fill methods show only under a condition. Without this, an icon, frame
// or lock of the guardian shown before would stay visible beside the new one.
void GuardianDetailPanels::clearPanels() {
    for (auto& t : tabs_) {
        if (t.icon) t.icon->sprite = nullptr;
        setShown(t.targetIcon, false);
        setShown(t.lock, false);
    }
    setShown(reinforceText_, false);
    setShown(transcendText_, false);
    for (auto* go : grades_) setShown(go, false);
    for (auto* go : frames_) setShown(go, false);
    for (auto* go : transforceIcons_) setShown(go, false);
    for (auto* go : {patch_, publi_, cheat_, phy_, mag_, melee_, ranged_, ground_, sky_, dmgPhy_, dmgMag_})
        setShown(go, false);
}

// ---- panels

void GuardianDetailPanels::buildTab() {
    auto* t = tabs_[curTab].toggle;
    if (!t) return;
    // A tab left on by the last opening cannot be switched off in its group: fill it for this guardian.
    if (t->isOn()) {
        onClickTab(curTab, true);
        return;
    }
    // The tab is filled through the toggle's change listener, which leads to onClickTab, so
    // buildSkill is not called here directly.
    t->setIsOn(true);
}

std::shared_ptr<GuardianFigures> GuardianDetailPanels::statInfo() const {
    return guardianInfo ? GuardianFigures::of(guardianInfo->guardian_type) : nullptr;
}

void GuardianDetailPanels::buildBar() {
    auto player = PlayerDataSet::player;
    if (!player) return;
    setText(cashText_, Util::digit(player->cash));
    setText(gemText_, shortNum(player->dragon_gem, 0));
    setText(flaskText_, shortNum(player->flask(), 0));
    setText(goldText_, shortNum(player->gold(), 0));
}

void GuardianDetailPanels::buildReinforceText() {
    const int r = guardianInfo->reinforcement;
    setText(reinforceText_, "+" + Util::digit(r));
    setShown(reinforceText_, r >= 1);
}

void GuardianDetailPanels::buildGrade() {
    for (auto* go : grades_) setShown(go, false);
    for (auto* go : frames_) setShown(go, false);
    const int g = guardianInfo->grade;
    // The test keeps the index inside the seven elements; with a grade outside 1 to 7 no grade or
    // frame is shown.
    if (g >= 1 && g <= 7) {
        setShown(grades_[g - 1], true);
        setShown(frames_[g - 1], true);
    }
}

void GuardianDetailPanels::buildSkeleton() {
    auto model = guardianInfo->model();
    if (!skeleton_ || !model) return;
    SDManager::buildSkinGuardianSD(skeleton_, *model,
                                   GuardianLook::wornSkin(*guardianInfo), "idle",
                                   false, true, true);
}

void GuardianDetailPanels::buildPortrait() {
    buildReinforceText();
    buildSoulStone();
    buildGrade();
    buildSkeleton();
}

void GuardianDetailPanels::buildSoulStone() {
    setText(soulStoneText_, std::to_string(guardianInfo->soul_stone));
}

void GuardianDetailPanels::buildTranscendence() {
    const int t = guardianInfo->transcendence;
    setText(transcendText_, "+" + std::to_string(t));
    // "+0" is written but hidden, so the text appears from the first transcendence on.
    setShown(transcendText_, t >= 1);
}

void GuardianDetailPanels::buildTransforce() {
    for (auto* go : transforceIcons_) setShown(go, false);
    const int step = guardianInfo->transforce;
    // A step of 0 is a real step with its own icon, so transcendence decides whether one is shown
    // at all. The range test protects the six-element array.
    if (guardianInfo->transcendence > 0 && step >= 0 && step <= 5) setShown(transforceIcons_[step], true);
}

void GuardianDetailPanels::buildRankText() {
    auto model = guardianInfo->model();
    // The limit follows the model's grade, whereas buildGrade shows the grade in the guardian's
    // record.
    const int max = maxRank(model ? model->grade : 0);
    const int rank = guardianInfo->rank;
    const std::string step = Locale::getValue("STEP", {std::to_string(rank)}).value_or("STEP");
    // For a grade 4 guardian of rank 3 this gives the rank's name followed by the step text for 3
    // and "/5" in brackets.
    setText(rankText_, Locale::getGuardianRankName(rank) + "(" + step + "/" + std::to_string(max) + ")");
}

void GuardianDetailPanels::buildInfo() {
    setText(nameText_, Locale::getGuardianName(guardianInfo->guardian_type));
    buildTranscendence();
    buildTransforce();
    auto model = guardianInfo->model();
    const int grade = model ? model->grade : 0;
    // The guide arrow points to the rank information until it has been opened once;
    // onClickRankInfo then stores the key. Grades below 4 have a single rank and get no arrow.
    setShown(guideArrow_, grade >= 4 && platform::Prefs::GetInt(kRankGuideKey, 0) < 1);
    setText(levelText_, "Lv." + std::to_string(guardianInfo->level()));
    buildRankText();
}

void GuardianDetailPanels::buildIcon() {
    auto model = guardianInfo->model();
    // Without a model the icons stay hidden, as clearPanels left them.
    if (!model) return;
    setShown(patch_, model->group == "Patch");
    setShown(publi_, model->group == "Publi");
    setShown(cheat_, model->group == "Cheat");
    setShown(phy_, model->attack_attribute == "P");
    setShown(mag_, model->attack_attribute == "A");
    setShown(ground_, model->move_type == "G");
    setShown(sky_, model->move_type == "S");
    setShown(melee_, model->isMeleeGuardian());
    setShown(ranged_, !model->isMeleeGuardian());
}

void GuardianDetailPanels::buildStat() {
    auto model = guardianInfo->model();
    // Anything but "P", a missing model included, takes the dmgMag_ icon.
    const bool physical = model && model->attack_attribute == "P";
    setShown(dmgPhy_, physical);
    setShown(dmgMag_, !physical);
    auto stat = statInfo();
    if (!stat) {
        setText(dmgAmount_, "0");
        setText(hpAmount_, "0");
        setText(attackSpeed_.amount, "0/s");
        setText(moveSpeed_.amount, "0");
        setText(critRate_.amount, "0%");
        setText(critDmg_.amount, "0%");
        setText(def_.amount, "0");
        setText(reg_.amount, "0");
        setText(dmgReduce_.amount, "0%");
        setText(dodge_.amount, "0%");
        return;
    }
    setText(bonusLevelText_, "(+" + Util::digit(statInt(stat.get(), Stat::inc_guardian_level)) + ")");
    setText(dmgAmount_, shortNum(stat->getResultAttack(0), 0));
    setText(hpAmount_, shortNum(stat->getResultHealth(), 0));
    setText(attackSpeed_.amount, shortNum(stat->getResultAttackSpeed(), 2) + "/s");
    setText(moveSpeed_.amount, shortNum(stat->getResultMoveSpeedOrig(), 2));
    setText(critRate_.amount, shortNum(stat->getResultCriticalChance(), 1) + "%");
    // The figure is the extra part as a fraction, while the screen shows the whole hit: 0.5
    // becomes 0.5 * 100 + 100 = 150%.
    setText(critDmg_.amount, shortNum(stat->getResultCriticalDamage() * 100 + 100, 0) + "%");
    setText(def_.amount, shortNum(stat->getResultDefense(), 0));
    setText(reg_.amount, shortNum(stat->getResultMagicResist(), 0));
    // Here the figure is a factor round 1, and only the part above 1 is shown: 1.25 becomes 25%. A
    // factor below 1 would come out negative and is shown as 0%.
    BigDouble reduce = stat->getResultDamageReduce() * 100 - 100;
    if (reduce < BigDouble(0.0)) reduce = BigDouble(0.0);
    setText(dmgReduce_.amount, shortNum(reduce, 0) + "%");
    setText(dodge_.amount, shortNum(stat->getResultEvade(), 0) + "%");
}

void GuardianDetailPanels::buildSkillIcon() {
    if (tabs_[0].icon)
        tabs_[0].icon->sprite = ResourceManager::getSpriteFromAtlas(kSkillAtlas, guardianInfo->active_key());
    for (int k = 1; k <= 5; ++k) {
        auto row = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, k);
        // A guardian may lack a passive for a tab; its icon then stays empty from clearPanels.
        if (!row) continue;
        SkillTab& t = tabs_[k];
        if (t.icon) t.icon->sprite = ResourceManager::getSpriteFromAtlas(kSkillAtlas, row->icon_key());
        // Only passives with a target icon key show the small icon, so the others keep it hidden.
        if (!row->target_icon_key().empty()) {
            if (t.targetIcon)
                t.targetIcon->sprite =
                    ResourceManager::getSpriteFromAtlas(kSkillAtlas, row->target_icon_key());
            setShown(t.targetIcon, true);
        }
    }
}

// The levels of all five passives are worked out whichever tab is chosen, because each tab shows
// its own level and lock. The name and description below are filled for curTab alone.
void GuardianDetailPanels::buildSkill() {
    if (!guardianInfo) return;
    auto stat = statInfo();
    const int bonus = statInt(stat.get(), Stat::passive_level_up);
    passiveLevel_ = passiveLevels(guardianInfo->level());
    for (int k = 0; k < 5; ++k) {
        passiveLevel_[k] += bonus;
        // The bonus counts towards unlocking. At guardian level 35 without a bonus the levels are
        // 1, 0, 0, 0, 0, so tabs 2 to 5 are locked; a bonus of 1 leaves none below 1.
        if (passiveLevel_[k] < 1) setShown(tabs_[k + 1].lock, true);
        setText(tabs_[k + 1].level, "Lv." + std::to_string(passiveLevel_[k]));
    }
    if (curTab >= 1 && curTab <= 5) {
        auto row = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, curTab);
        if (!row) return;
        const int level = passiveLevel_[curTab - 1];
        setText(skillName_, Locale::getPassiveName(*row) + " Lv." + std::to_string(level) + "(+" +
                                std::to_string(bonus) + ")");
        // Passed on as effInc, which scales the growth per level in getPassiveDesc and also picks
        // the colour of the value.
        const float inc = stat ? static_cast<float>(stat->getStat(Stat::inc_passive_level_bonus)) : 0.0f;
        setText(skillContent_, Locale::getPassiveDesc(*row, level, inc));
        return;
    }
    // Reached with tab 0, the active skill, whose row comes from the model and not from the
    // guardian's type.
    auto model = guardianInfo->model();
    auto row = model ? GuardianDataSet::getActiveModel(model->active_skill_id) : nullptr;
    if (!row) return;
    setText(skillName_, Locale::getActiveName(*row));
    if (stat) setText(skillContent_, stat->activeDesc(*row));
}

void GuardianDetailPanels::onClickTab(int tab, bool isOn) {
    // Switching tabs reports the old one as off and the new one as on. The off case leaves curTab
    // alone, so the order of the two reports does not matter.
    if (!isOn) {
        restartPlay(tabs_[tab].animator, "Normal");
        return;
    }
    // Must be set before buildSkill, which picks the skill to describe by curTab.
    curTab = tab;
    buildSkill();
    restartPlay(tabs_[tab].animator, "Selected");
}

void GuardianDetailPanels::buildInvention() {
    if (!guardianInfo) return;
    for (int n = 1; n <= 2; ++n) {
        // The slot number is captured by value, so each click handler keeps its own 1 or 2 after
        // the loop ends.
        if (auto* node = inventionSlots_[n - 1])
            buildInventionSlot(node, n, guardianInfo, [this, n] { loadInventionPopup(n); });
    }
}

// Three checks stand before the popup, in this order: the content lock with its own message, the
// loaded constants, and the guardian's rank. With an unlock rank of 4, a guardian of rank 3 gets
// the toast and one of rank 4 gets through.
void GuardianDetailPanels::loadInventionPopup(int slot) {
    if (!guardianInfo) return;
    if (auto open = PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::CONTINUE);
        open && open->isLock()) {
        UIManager::playToast(open->getMsg());
        return;
    }
    const std::optional<int> unlockRank = inventionUnlockRank(slot);
    // No value means the required rank is unknown, so the slot stays shut instead of being treated
    // as unlocked.
    if (!unlockRank) {
        Log::e(tag_, "no invention constants loaded: slot", slot, "not opened");
        return;
    }
    if (guardianInfo->rank < *unlockRank) {
        UIManager::playToast(Locale::get("INVENTION_NOT_UNLOCK"));
        return;
    }
    // The derived screen decides here which popup opens.
    openInventionPopup(slot);
}

// ---- refreshes, rank information, closing

void GuardianDetailPanels::buildActiveDesc() {
    // The description field is shared by all tabs, so writing the active skill's text while a
    // passive is chosen would overwrite that passive's description.
    if (curTab != 0) return;
    auto model = guardianInfo->model();
    auto row = model ? GuardianDataSet::getActiveModel(model->active_skill_id) : nullptr;
    auto stat = statInfo();
    if (row && stat) setText(skillContent_, stat->activeDesc(*row));
}

// The guardian is renewed first because the steps after it read guardianInfo. The active skill
// text is rebuilt as well, since it is made from the same figures as the stats.
void GuardianDetailPanels::equipInventionLink(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildInvention();
    buildStat();
    buildActiveDesc();
}

void GuardianDetailPanels::onClickRankInfo() {
    if (!guardianInfo) return;
    auto model = guardianInfo->model();
    UIManager::load(UI::Type::guardian_rank_info, GuardianRankInfoUI::makeParam(model));
    // The same grade limit as in buildInfo, so the key is stored only by a guardian that could
    // show the arrow; opening the popup for a lower grade leaves the guide pending.
    if (model && model->grade >= 4) {
        setShown(guideArrow_, false);
        platform::Prefs::SetInt(kRankGuideKey, 1);
    }
}

void GuardianDetailPanels::exitUI() {
    UIManager::unload(this, false);
}

// Going back takes the same way out as the close icon.
bool GuardianDetailPanels::onBack() {
    exitUI();
    return true;
}

}  // namespace game
