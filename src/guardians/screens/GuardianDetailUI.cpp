// The guardian detail screen: binding, opening, panels, event-bus refreshes and the growth and party actions.
#include "guardians/screens/GuardianDetailUI.h"

#include <algorithm>
#include <set>

#include "battle/UnitStatInfo.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/ui/GuardianUI.h"
#include "guardians/widgets/GuardianRankInfoUI.h"
#include "hub/ContentOpenModel.h"
#include "inventions/InventionDataSet.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/ClothesInfo.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<GuardianDetailUI>("GuardianDetailUI");
constexpr const char* kTag = "[GuardianDetailUI]";
constexpr const char* kRankGuideKey = "guardian_rank_guide_done";
constexpr const char* kSkillAtlas = "skill_icon_atlas";

using Key = Updater::CallbackKey;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

std::set<std::string>& noticed() {
    static std::set<std::string> names;
    return names;
}
const bool kReset = platform::onReset([] { noticed().clear(); });

// Call sites of contents not built yet, logged once each.
void missing(const std::string& name) {
    if (noticed().insert(name).second) Log::w(kTag, name, "not built yet");
}

std::string shortNum(const BigDouble& v, int underThousandDigit) {
    return ZUtil::getSimplifiedBigDouble(v, underThousandDigit, 2);
}

void setText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

void restartPlay(platform::Animator* a, const std::string& state) {
    if (!a) return;
    a->rebind();
    a->play(state);
}

// Every text below go, inactive ones included, in the current language's font.
void fontAll(platform::GameObject* go) {
    for (const auto& child : go->children()) {
        if (auto* t = child->getComponent<Text>()) Locale::setFontByLocale(t);
        fontAll(child.get());
    }
}

int statInt(GuardianStatInfo* s, Stat stat) {
    return s ? static_cast<int>(s->getStat(stat)) : 0;
}

GuardianUI* guardianScreen() {
    return dynamic_cast<GuardianUI*>(UIManager::getUI(UI::Type::guardian));
}

// The guardian screen's rows and its deployment toast, when that screen is open.
void refreshGuardianRows() {
    if (auto* screen = guardianScreen()) screen->buildSlot(false);
}
void guardianDeployChange(bool isJoin, const std::string& type) {
    if (auto* screen = guardianScreen()) screen->afterDeployChange(isJoin, type);
}

}  // namespace

UIParam GuardianDetailUI::makeParam(std::shared_ptr<Guardian> guardian, bool inParty) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    (*p)["in_party"] = inParty;
    return p;
}

std::array<int, 5> GuardianDetailUI::passiveLevels(int guardianLevel) {
    const int base = guardianLevel / 100;
    const int r = guardianLevel % 100;
    std::array<int, 5> out{};
    for (int k = 1; k <= 4; ++k) out[k - 1] = r >= 20 * k ? base + 1 : base;
    out[4] = base;
    return out;
}

int GuardianDetailUI::maxRank(int grade) {
    return grade >= 5 ? 7 : grade == 4 ? 5 : 1;
}

std::optional<int> GuardianDetailUI::reinforceResetCost() {
    missing("CashDataSet.getCashCost(\"REINFORCE_RESET_COST\") (market content)");
    return std::nullopt;
}

platform::GameObject* GuardianDetailUI::find(const std::string& path) const {
    return requireObject(gameObject(), path);
}

Text* GuardianDetailUI::text(const std::string& path) const {
    return requireElement<Text>(gameObject(), path);
}

// ---- binding

void GuardianDetailUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string P = "PopUp/";
    close_.bind(root, P + "close_icon", [this] { exitUI(); });
    cashText_ = text(P + "ResourceBar/Diamond/Text");
    gemText_ = text(P + "ResourceBar/DragonStone/Text");
    flaskText_ = text(P + "ResourceBar/Plask/Text");
    goldText_ = text(P + "ResourceBar/Gold/Text");
    reinforceText_ = text(P + "portrait/reinforce_text");
    soulStoneText_ = text(P + "portrait/SoulStone/Text");
    for (int i = 0; i < 7; ++i) {
        grades_[i] = find(P + "portrait/grade/" + std::to_string(i + 1));
        frames_[i] = find(P + "portrait/frame_grade" + std::to_string(i + 1));
    }
    skeletonObj_ = find(P + "portrait/background/guardian");
    if (skeletonObj_) {
        skeleton_ = skeletonObj_->getComponent<platform::SkeletonAnimation>();
        if (!skeleton_) skeleton_ = skeletonObj_->addComponent<platform::SkeletonAnimation>();
    }
    clothes_.bind(root, P + "portrait/btn_GuardianClothes", [this] { onClickClothesBtn(); });
    reinforceEffect_ = requireElement<platform::Animator>(root, P + "portrait/reinforce_effect");
    nameText_ = text(P + "Guardian/text_name");
    transcendText_ = text(P + "Guardian/text_transcendence");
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
            tabObjs_[tab] = t.toggle->gameObject()->weak_from_this();
            tabListeners_[tab] =
                t.toggle->onValueChanged.addListener([this, tab](bool on) { onClickTab(tab, on); });
        }
    }
    invention1_.bind(root, P + "InventionBigSlot", [this] { loadInventionPopup(1); });
    invention2_.bind(root, P + "InventionBigSlot2", [this] { loadInventionPopup(2); });

    const std::string B = P + "btn/";
    reinforce_.bind(root, B + "PowerUP/btn_PowerUP", [this] { onClickReinforce(); });
    reinforceCost_ = text(B + "PowerUP/btn_PowerUP/DragonStone/Text");
    for (int i = 0; i < 2; ++i) {
        const std::string base = B + "PowerUP/Btn_PowerUP_Small" + std::to_string(i + 1);
        MultiBtn& m = mult_[i];
        m.animator = requireElement<platform::Animator>(root, base);
        m.buttonObj = find(base + "/button");
        m.count = text(base + "/button/Text");
        m.price = text(base + "/button/price/Text");
        m.button.bind(root, base + "/button", [this, i] { onClickReinforceMult(i + 1); });
    }
    admin_.bind(root, B + "Admin/btn_admin", [this] { onClickAdmin(); });
    adminAnimator_ = requireElement<platform::Animator>(root, B + "Admin/Btn_S");
    const std::string R = B + "Admin/Btn_S/ResetPowerUP/";
    resetFree_.bind(root, R + "Btn_ResetPowerUp/button", [this] { onClickReinforceResetFree(); });
    resetPaid_.bind(root, R + "Btn_ResetPowerUpDiamond/button", [this] { onClickeReinforceReset(); });
    resetFreeObj_ = find(R + "Btn_ResetPowerUp/button");
    resetPaidObj_ = find(R + "Btn_ResetPowerUpDiamond/button");
    resetPrice_ = text(R + "Btn_ResetPowerUpDiamond/button/price/Text");
    party_.bind(root, B + "Admin/Btn_S/Btn_Party/button", [this] { onClickDeploy(); });
    joinIcon_ = find(B + "Admin/Btn_S/Btn_Party/button/icon_join");
    quitIcon_ = find(B + "Admin/Btn_S/Btn_Party/button/icon_quit");
    promote_.bind(root, B + "btn_Promote", [this] { onClickPromote(); });
    transcend_.bind(root, B + "btn_Awakening", [this] { onClickTranscend(); });

    multiBtnHideTimer.setCompleteCallback([this] { multiBtnHideAll(); });

    transcendTutorial_ = find("TranscendenceTutorial");
    tutorialObjs_ = {transcendTutorial_, find(B + "btn_Promote/Tutorial"),
                     find(B + "PowerUP/btn_PowerUP/Tutorial"), find(B + "Admin/btn_admin/Tutorial")};
    for (int i = 0; i < 4; ++i) {
        if (!tutorialObjs_[i]) continue;
        tutorialFrames_[i].bind(tutorialObjs_[i], "frame", [this, i] {
            if (i == 3) UIManager::unload(UI::Type::guardian_detail, false);
            setShown(tutorialObjs_[i], false);
            Updater::runCallback(Key::tutorial_message);
        });
    }
    onInit = true;
    initLocale();
}

void GuardianDetailUI::initLocale() {
    fontAll(gameObject());
    const std::string B = "PopUp/btn/";
    auto* root = gameObject();
    auto fixed = [root](const std::string& path, const char* key) {
        if (auto* t = platform::ui::getText(root, path)) t->text = Locale::get(key);
    };
    fixed(B + "btn_Awakening/Text", "TRANSCEND");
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
    fixed(B + "Admin/Btn_S/ResetPowerUP/Btn_ResetPowerUp/button/Text", "RESET_REINFORCEMENT");
    fixed(B + "Admin/Btn_S/ResetPowerUP/Btn_ResetPowerUpDiamond/button/Text", "RESET_REINFORCEMENT");
    fixed(B + "PowerUP/btn_PowerUP/Text", "REINFORCEMENT");
    fixed(B + "btn_Promote/Text", "PROMOTION");
    fixed(B + "Admin/btn_admin/Text", "GUARDIAN_ADMIN");
}

void GuardianDetailUI::reloadLocale() {
    if (!onInit) return;
    initLocale();
    buildInvention();
}

// ---- opening

void GuardianDetailUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    renewGuardianInfo();
    isInParty = paramOr<bool>(param, "in_party", false);
    clear();
    curTab = 0;
    if (!guardianInfo) {
        Log::e(kTag, "opened without a guardian");
        return;
    }
    buildBar();
    buildPortrait();
    buildInfo();
    buildIcon();
    buildStat();
    buildSkillIcon();
    buildPartyBtn();
    buildReinforceBtn();
    buildReinforceResetBtn();
    buildInvention();
    guardianInfo->is_new = false;
}

void GuardianDetailUI::renewGuardianInfo() {
    if (!guardianInfo) return;
    if (auto held = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = held;
}

void GuardianDetailUI::clear() {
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
    for (auto* go : {patch_, publi_, cheat_, phy_, mag_, melee_, ranged_, ground_, sky_, dmgPhy_, dmgMag_,
                     joinIcon_, quitIcon_})
        setShown(go, false);
    initHideTimer();
}

void GuardianDetailUI::buildTab() {
    auto* t = tabs_[curTab].toggle;
    if (!t) return;
    // A tab left on by the last opening cannot be switched off in its group: fill it for this guardian.
    if (t->isOn()) {
        onClickTab(curTab, true);
        return;
    }
    t->setIsOn(true);
}

std::shared_ptr<GuardianStatInfo> GuardianDetailUI::statInfo() const {
    return guardianInfo ? StatManager::getGuardianStat(guardianInfo->guardian_type) : nullptr;
}

void GuardianDetailUI::buildBar() {
    auto player = PlayerDataSet::player;
    if (!player) return;
    setText(cashText_, Util::digit(player->cash));
    setText(gemText_, shortNum(player->dragon_gem, 0));
    setText(flaskText_, shortNum(player->flask(), 0));
    setText(goldText_, shortNum(player->gold(), 0));
}

void GuardianDetailUI::buildReinforceText() {
    const int r = guardianInfo->reinforcement;
    setText(reinforceText_, "+" + Util::digit(r));
    setShown(reinforceText_, r >= 1);
}

void GuardianDetailUI::buildGrade() {
    for (auto* go : grades_) setShown(go, false);
    for (auto* go : frames_) setShown(go, false);
    const int g = guardianInfo->grade;
    if (g >= 1 && g <= 7) {
        setShown(grades_[g - 1], true);
        setShown(frames_[g - 1], true);
    }
}

void GuardianDetailUI::buildSkeleton() {
    auto model = guardianInfo->model();
    if (!skeleton_ || !model) return;
    SDManager::buildSkinGuardianSD(skeleton_, *model,
                                   ClothesInfo::getCurrentClothesSkeletonSkinName(*guardianInfo), "idle",
                                   false, true, true);
}

void GuardianDetailUI::buildPortrait() {
    buildReinforceText();
    setText(soulStoneText_, std::to_string(guardianInfo->soul_stone));
    buildGrade();
    buildSkeleton();
}

void GuardianDetailUI::buildTranscendence() {
    const int t = guardianInfo->transcendence;
    setText(transcendText_, "+" + std::to_string(t));
    setShown(transcendText_, t >= 1);
}

void GuardianDetailUI::buildTransforce() {
    for (auto* go : transforceIcons_) setShown(go, false);
    const int step = guardianInfo->transforce;
    if (guardianInfo->transcendence > 0 && step >= 0 && step <= 5) setShown(transforceIcons_[step], true);
}

void GuardianDetailUI::buildRankText() {
    auto model = guardianInfo->model();
    const int max = maxRank(model ? model->grade : 0);
    const int rank = guardianInfo->rank;
    const std::string step = Locale::getValue("STEP", {std::to_string(rank)}).value_or("STEP");
    setText(rankText_, Locale::getGuardianRankName(rank) + "(" + step + "/" + std::to_string(max) + ")");
}

void GuardianDetailUI::buildInfo() {
    setText(nameText_, Locale::getGuardianName(guardianInfo->guardian_type));
    buildTranscendence();
    buildTransforce();
    auto model = guardianInfo->model();
    const int grade = model ? model->grade : 0;
    setShown(guideArrow_, grade >= 4 && platform::Prefs::GetInt(kRankGuideKey, 0) < 1);
    setText(levelText_, "Lv." + std::to_string(guardianInfo->level()));
    buildRankText();
}

void GuardianDetailUI::buildIcon() {
    auto model = guardianInfo->model();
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

void GuardianDetailUI::buildStat() {
    auto model = guardianInfo->model();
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
    setText(critDmg_.amount, shortNum(stat->getResultCriticalDamage() * 100 + 100, 0) + "%");
    setText(def_.amount, shortNum(stat->getResultDefense(), 0));
    setText(reg_.amount, shortNum(stat->getResultMagicResist(), 0));
    BigDouble reduce = stat->getResultDamageReduce() * 100 - 100;
    if (reduce < BigDouble(0.0)) reduce = BigDouble(0.0);
    setText(dmgReduce_.amount, shortNum(reduce, 0) + "%");
    setText(dodge_.amount, shortNum(stat->getResultEvade(), 0) + "%");
}

void GuardianDetailUI::buildSkillIcon() {
    if (tabs_[0].icon)
        tabs_[0].icon->sprite = ResourceManager::getSpriteFromAtlas(kSkillAtlas, guardianInfo->active_key());
    for (int k = 1; k <= 5; ++k) {
        auto row = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, k);
        if (!row) continue;
        SkillTab& t = tabs_[k];
        if (t.icon) t.icon->sprite = ResourceManager::getSpriteFromAtlas(kSkillAtlas, row->icon_key());
        if (!row->target_icon_key().empty()) {
            if (t.targetIcon)
                t.targetIcon->sprite =
                    ResourceManager::getSpriteFromAtlas(kSkillAtlas, row->target_icon_key());
            setShown(t.targetIcon, true);
        }
    }
}

void GuardianDetailUI::buildSkill() {
    if (!guardianInfo) return;
    auto stat = statInfo();
    const int bonus = statInt(stat.get(), Stat::passive_level_up);
    passiveLevel_ = passiveLevels(guardianInfo->level());
    for (int k = 0; k < 5; ++k) {
        passiveLevel_[k] += bonus;
        if (passiveLevel_[k] < 1) setShown(tabs_[k + 1].lock, true);
        setText(tabs_[k + 1].level, "Lv." + std::to_string(passiveLevel_[k]));
    }
    if (curTab >= 1 && curTab <= 5) {
        auto row = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, curTab);
        if (!row) return;
        const int level = passiveLevel_[curTab - 1];
        setText(skillName_, Locale::getPassiveName(*row) + " Lv." + std::to_string(level) + "(+" +
                                std::to_string(bonus) + ")");
        const float inc = stat ? static_cast<float>(stat->getStat(Stat::inc_passive_level_bonus)) : 0.0f;
        setText(skillContent_, Locale::getPassiveDesc(*row, level, inc));
        return;
    }
    auto model = guardianInfo->model();
    auto row = model ? GuardianDataSet::getActiveModel(model->active_skill_id) : nullptr;
    if (!row) return;
    setText(skillName_, Locale::getActiveName(*row));
    if (stat) setText(skillContent_, Locale::getActiveDesc(*row, *stat));
}

void GuardianDetailUI::onClickTab(int tab, bool isOn) {
    if (!isOn) {
        restartPlay(tabs_[tab].animator, "Normal");
        return;
    }
    curTab = tab;
    buildSkill();
    restartPlay(tabs_[tab].animator, "Selected");
}

void GuardianDetailUI::buildInvention() {
    if (!guardianInfo) return;
    missing("InventionEquipSlot (the invention slots' pictures)");
}

void GuardianDetailUI::loadInventionPopup(int slot) {
    if (!guardianInfo) return;
    if (auto open = PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::CONTINUE);
        open && open->isLock()) {
        UIManager::playToast(open->getMsg());
        return;
    }
    const auto& constants = InventionDataSet::invention_const_model;
    if (!constants) {
        Log::e(kTag, "no invention constants loaded: slot", slot, "not opened");
        return;
    }
    if (guardianInfo->rank < constants->getUnlockRank(slot)) {
        UIManager::playToast(Locale::get("INVENTION_NOT_UNLOCK"));
        return;
    }
    missing("InventionPopup (the invention inventory of a slot)");
}

// ---- the other refreshes

void GuardianDetailUI::linkCallback() {
    Updater::addCallback(Key::guardian_transcendence, this, &GuardianDetailUI::updateTranscendence);
    Updater::addCallback(Key::guardian_transforce, this, &GuardianDetailUI::updateTransforce);
    Updater::addCallback(Key::guardian_reinforce, this, &GuardianDetailUI::updateReinforce);
    Updater::addCallback(Key::guardian_reinforce_reset, this, &GuardianDetailUI::updateReinforceReset);
    for (Key k : {Key::invention_equip, Key::invention_option_change, Key::invention_bookmark,
                  Key::invention_reinforce, Key::invention_reinforce_reset})
        Updater::addCallback(k, this, &GuardianDetailUI::equipInventionLink);
    Updater::addCallback(Key::banner_link_market, this, &GuardianDetailUI::exitUIParam);
    Updater::addCallback(Key::guardian_clothes_change, this, &GuardianDetailUI::changePortrait);
}

void GuardianDetailUI::unlinkCallback() {
    Updater::removeCallback(Key::guardian_transcendence, this, &GuardianDetailUI::updateTranscendence);
    Updater::removeCallback(Key::guardian_transforce, this, &GuardianDetailUI::updateTransforce);
    Updater::removeCallback(Key::guardian_reinforce, this, &GuardianDetailUI::updateReinforce);
    Updater::removeCallback(Key::guardian_reinforce_reset, this, &GuardianDetailUI::updateReinforceReset);
    for (Key k : {Key::invention_equip, Key::invention_option_change, Key::invention_bookmark,
                  Key::invention_reinforce, Key::invention_reinforce_reset})
        Updater::removeCallback(k, this, &GuardianDetailUI::equipInventionLink);
    Updater::removeCallback(Key::banner_link_market, this, &GuardianDetailUI::exitUIParam);
    Updater::removeCallback(Key::guardian_clothes_change, this, &GuardianDetailUI::changePortrait);
}

void GuardianDetailUI::updateRank() {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildStat();
    if (guardianInfo->rank == 2 || guardianInfo->rank == 7) {
        buildGrade();
        buildSkeleton();
    }
    buildRankText();
    setText(soulStoneText_, std::to_string(guardianInfo->soul_stone));
}

void GuardianDetailUI::updateTranscendence(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildStat();
    buildTranscendence();
    setText(soulStoneText_, std::to_string(guardianInfo->soul_stone));
}

void GuardianDetailUI::updateTransforce(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildStat();
    buildTransforce();
    setText(soulStoneText_, std::to_string(guardianInfo->soul_stone));
}

void GuardianDetailUI::equipInventionLink(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildInvention();
    buildStat();
    if (curTab != 0) return;
    auto model = guardianInfo->model();
    auto row = model ? GuardianDataSet::getActiveModel(model->active_skill_id) : nullptr;
    auto stat = statInfo();
    if (row && stat) setText(skillContent_, Locale::getActiveDesc(*row, *stat));
}

void GuardianDetailUI::changePortrait(const ObjectArray* param) {
    if (!guardianInfo || !param || param->empty()) return;
    const auto* type = std::any_cast<std::string>(&param->front());
    if (!type || *type != guardianInfo->guardian_type) return;
    renewGuardianInfo();
    buildPortrait();
}

void GuardianDetailUI::onClickRankInfo() {
    if (!guardianInfo) return;
    auto model = guardianInfo->model();
    UIManager::load(UI::Type::guardian_rank_info, GuardianRankInfoUI::makeParam(model));
    if (model && model->grade >= 4) {
        setShown(guideArrow_, false);
        platform::Prefs::SetInt(kRankGuideKey, 1);
    }
}

void GuardianDetailUI::onClickClothesBtn() {
    if (!guardianInfo) return;
    SoundControl::playEffectBtn(1);
    auto p = newParam();
    (*p)["guardian_type"] = guardianInfo->guardian_type;
    (*p)["clothes_id"] = guardianInfo->clothes_id;
    UIManager::load(UI::Type::clothes, p);
}

void GuardianDetailUI::exitUI() {
    refreshGuardianRows();
    UIManager::unload(this, false);
}

bool GuardianDetailUI::onBack() {
    exitUI();
    return true;
}

// ---- reinforcement

void GuardianDetailUI::buildPartyBtn() {
    setShown(quitIcon_, isInParty);
    setShown(joinIcon_, !isInParty);
}

void GuardianDetailUI::buildReinforceBtn() {
    setText(reinforceCost_, shortNum(GuardianDataSet::getReinforceCost(guardianInfo->reinforcement), 0));
}

void GuardianDetailUI::buildReinforceResetBtn() {
    const auto price = reinforceResetCost();
    setText(resetPrice_, price ? std::to_string(*price) : "-");
    const bool paid = guardianInfo->reinforcement >= REINFORCE_THRESHOLD;
    setShown(resetFreeObj_, !paid);
    setShown(resetPaidObj_, paid);
}

void GuardianDetailUI::initHideTimer() {
    multiBtnHideTimer.tickOff();
    multiReinforceBtnAval1 = multiReinforceBtnAval2 = false;
    multReinforce1 = multReinforce2 = 0;
}

void GuardianDetailUI::onClickReinforce() {
    if (!guardianInfo) return;
    auto player = PlayerDataSet::player;
    const BigDouble cost = GuardianDataSet::getReinforceCost(guardianInfo->reinforcement);
    if (!player || player->dragon_gem < cost) {
        UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_HONOR_TOKEN"));
        return;
    }
    const std::string type = guardianInfo->guardian_type;
    if (guardianInfo->reinforcement == REINFORCE_THRESHOLD - 1) {
        UIManager::loadYesNoPopup(Locale::get("DIALOG_REINFORCEMENT_DESCRIPTION_3"),
                                  [type](const ObjectArray*) { GuardianLogic::guardianReinforce(type, 1); });
        return;
    }
    GuardianLogic::guardianReinforce(type, 1);
}

void GuardianDetailUI::buildMultiOffer() {
    const auto offer = GuardianDataSet::getMaxMultiReinforce(guardianInfo->reinforcement);
    if (!offer) {
        multiBtnHideAll();
        multiBtnHideTimer.tickOff();
        return;
    }
    if (offer->reinforce >= 51) {
        multReinforce1 = 50;
        multCost1 = offer->cost50;
        multReinforce2 = offer->reinforce;
        multCost2 = offer->cost;
        multiBtnUnhide(2);
    } else {
        multReinforce1 = offer->reinforce;
        multCost1 = offer->cost;
        multiBtnHide(2);
        multReinforce2 = 0;
        multCost2 = BigDouble();
    }
    multiBtnUnhide(1);
    multiBtnHideTimer.setCount(MULTI_BTN_HIDE_TIMER);
}

void GuardianDetailUI::multiBtnUnhide(int n) {
    MultiBtn& m = mult_[n - 1];
    const int count = n == 1 ? multReinforce1 : multReinforce2;
    setText(m.price, shortNum(n == 1 ? multCost1 : multCost2, 0));
    setText(m.count, "+" + Util::digit(count));
    setShown(m.buttonObj, true);
    bool& aval = n == 1 ? multiReinforceBtnAval1 : multiReinforceBtnAval2;
    if (!aval) {
        restartPlay(m.animator, n == 1 ? "BtnPowerUPSlide1_On" : "BtnPowerUPSlide2_On");
        aval = true;
    }
}

void GuardianDetailUI::multiBtnHide(int n) {
    bool& aval = n == 1 ? multiReinforceBtnAval1 : multiReinforceBtnAval2;
    if (!aval) return;
    restartPlay(mult_[n - 1].animator, n == 1 ? "BtnPowerUPSlide1_Off" : "BtnPowerUPSlide2_Off");
    aval = false;
    (n == 1 ? multReinforce1 : multReinforce2) = 0;
}

void GuardianDetailUI::multiBtnHideAll() {
    multiBtnHide(1);
    multiBtnHide(2);
}

void GuardianDetailUI::onClickReinforceMult(int n) {
    if (!guardianInfo) return;
    const int count = n == 1 ? multReinforce1 : multReinforce2;
    if (count <= 0) return;
    const int r = guardianInfo->reinforcement;
    if (r <= REINFORCE_THRESHOLD - 1 && r + count >= REINFORCE_THRESHOLD) {
        UIManager::loadYesNoPopup(Locale::get("DIALOG_REINFORCEMENT_DESCRIPTION_3"),
                                  [this, n](const ObjectArray*) { procReinforceMult(n); });
        return;
    }
    procReinforceMult(n);
}

void GuardianDetailUI::procReinforceMult(int n) {
    const int count = n == 1 ? multReinforce1 : multReinforce2;
    if (count > 0 && guardianInfo) GuardianLogic::guardianReinforce(guardianInfo->guardian_type, count);
}

void GuardianDetailUI::updateReinforce(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildStat();
    buildReinforceText();
    buildReinforceBtn();
    buildMultiOffer();
    buildBar();
    buildReinforceResetBtn();
    restartPlay(reinforceEffect_, "GuardianPowerupVFX");
    StoryDataSet::updateGuideQuestCount(GuideQuestType::guardian_reinforce, "", false,
                                        GuardianDataSet::guardianHighestReinforce);
}

void GuardianDetailUI::askReinforceReset(bool paid) {
    if (!guardianInfo) return;
    const int r = guardianInfo->reinforcement;
    if (r <= 0) {
        UIManager::playToast(Locale::get("DIALOG_RESET_REINFORCEMENT_FAIL"));
        return;
    }
    const BigDouble refund = GuardianDataSet::getReinforceCostFromZero(r);
    const auto price = reinforceResetCost();
    const std::string key = paid ? "DIALOG_REINFORCEMENT_DESCRIPTION_2" : "DIALOG_REINFORCEMENT_DESCRIPTION";
    const std::string question = Locale::getValue(key, {price ? std::to_string(*price) : "-"}).value_or(key);
    UIManager::loadYesNoCostPopup(question, Reward::Type::dragon_gem, shortNum(refund, 0), true,
                                  [this](const ObjectArray*) { onConfirmReinforceReset(); });
}

void GuardianDetailUI::onConfirmReinforceReset() {
    if (!guardianInfo) return;
    if (guardianInfo->reinforcement >= REINFORCE_THRESHOLD) {
        const auto price = reinforceResetCost();
        if (!price) {
            Log::w(kTag, "paid reset refused: its diamond price is unknown");
            return;
        }
        auto player = PlayerDataSet::player;
        if (!player || player->cash < *price) {
            UIManager::loadCashBuyPopup();
            return;
        }
    }
    GuardianLogic::guardianReinforceReset(guardianInfo->guardian_type);
}

void GuardianDetailUI::updateReinforceReset(const ObjectArray*) {
    if (!guardianInfo) return;
    UIManager::playToast(Locale::get("REINFORCEMENT_RESET_COMPLETE"));
    renewGuardianInfo();
    buildStat();
    buildReinforceText();
    buildReinforceBtn();
    buildBar();
    buildReinforceResetBtn();
}

// ---- promotion, transcendence, admin, party

void GuardianDetailUI::onClickPromote() {
    if (!guardianInfo) return;
    auto row = GuardianDataSet::getPromotionCostValueModel(guardianInfo->grade, guardianInfo->rank);
    if (row && row->ticket_cost > 0) {
        auto p = newParam();
        (*p)["guardian"] = guardianInfo;
        UIManager::load(UI::Type::guardian_promote, p);
        return;
    }
    UIManager::playToast(Locale::get("DIALOG_PROMOTION_MAX_ALREADY"));
}

void GuardianDetailUI::onClickTranscend() {
    if (!guardianInfo) return;
    auto p = newParam();
    (*p)["guardian"] = guardianInfo;
    UIManager::load(UI::Type::guardian_transelect, p);
}

void GuardianDetailUI::onClickAdmin() {
    restartPlay(adminAnimator_, "AdminSlide_On");
}

void GuardianDetailUI::onClickDeploy() {
    if (!guardianInfo) return;
    auto player = PlayerDataSet::player;
    const int deck = player ? player->current_guardian_deck : 0;
    const std::string type = guardianInfo->guardian_type;
    auto after = [this](bool isJoin, const std::string& t) { afterChangeDeploy(isJoin, t); };
    if (isInParty) {
        if (GuardianDataSet::curPartyCount <= 1) {
            UIManager::playToast(Locale::get("DIALOG_PARTY_NEED_OVER_ONE_ALLY"));
            return;
        }
        GuardianLogic::guardianDeploy(deck, "", type, after, false);
        return;
    }
    if (GuardianDataSet::curPartyCount < GuardianDataSet::getPartyCount()) {
        GuardianLogic::guardianDeploy(deck, type, "", after, true);
        return;
    }
    auto p = GuardianListUI::makeParam(
        Locale::get("SELECT_CHANGE_ALLY"), GuardianListUI::GuardianListType::party, deck,
        [this](const std::string& exit) { afterSelectExitGuardian(exit); }, nullptr, false);
    UIManager::load(UI::Type::guardian_list, p);
}

void GuardianDetailUI::afterChangeDeploy(bool isJoin, const std::string& guardianType) {
    guardianDeployChange(isJoin, guardianType);
    exitUI();
}

void GuardianDetailUI::afterSelectExitGuardian(const std::string& exitType) {
    if (!guardianInfo) return;
    auto player = PlayerDataSet::player;
    const int deck = player ? player->current_guardian_deck : 0;
    GuardianLogic::guardianDeploy(deck, guardianInfo->guardian_type, exitType, guardianDeployChange, true);
    exitUI();
}

// ---- tutorial

bool GuardianDetailUI::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine != "DIM8") return false;
    startRoutine(DIM8(stepId));
    return true;
}

platform::Routine GuardianDetailUI::DIM8(int scriptId) {
    co_await platform::nextFrame();
    platform::GameObject* obj = nullptr;
    if (scriptId >= 1307 && scriptId <= 1310) obj = tutorialObjs_[scriptId - 1307];
    if (obj) TutorialUI::activeTutorialObj(obj);
}

void GuardianDetailUI::onDestroy() {
    multiBtnHideTimer.tickOff();
    for (auto* b : {&close_, &info_, &clothes_, &reinforce_, &admin_, &resetFree_, &resetPaid_, &party_,
                    &promote_, &transcend_, &invention1_, &invention2_, &mult_[0].button, &mult_[1].button})
        b->release();
    for (auto& f : tutorialFrames_) f.release();
    for (int tab = 0; tab < 6; ++tab)
        if (tabs_[tab].toggle && tabObjs_[tab].lock())
            tabs_[tab].toggle->onValueChanged.removeListener(tabListeners_[tab]);
}

}  // namespace game
