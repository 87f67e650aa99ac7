// The guardian preview screen.
#include "guardians/screens/GuardianModelDetailUI.h"

#include <charconv>
#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/widgets/GuardianLook.h"
#include "guardians/widgets/GuardianRankInfoUI.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/GuardianFigures.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::Image;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using platform::ui::Toggle;
// Fills a popup with one guardian type's base figures and skills, and lets an owned guardian join
// or leave the party. build() wires the elements through init(), looks up the definition, clears
// what an earlier build left and then switches on what applies. The skill texts come later:
// afterActivate() selects the toggle of curTab, and the toggle handlers write name and
// description. Join and quit go through GuardianLogic::guardianDeploy, whose callback
// afterDeployChange() redraws the party button. guardianInfo is the state they share, and it is
// null when the type has no definition.
constexpr const char* kGuardianModelDetailUITag = "[GuardianModelDetailUI]";

// Initialising this constant registers the screen under its name, so no other code has to call a
// registration function.
const bool kGuardianModelDetailUIRegistered = UIRegistry::add<GuardianModelDetailUI>("GuardianModelDetailUI");

// The shortest decimal form of a float ("2", "0.5").
std::string plain(float v) {
    // The shortest form of a float fits easily into 32 characters; should the conversion fail all
    // the same, the result is "0".
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Attacks per second from seconds per attack, rounded to one decimal with halves to even.
std::string attacksPerSecond(float secondsPerAttack) {
    // Guards the division below: a zero or negative interval reads as "0/s" instead of infinity or
    // a negative rate.
    if (secondsPerAttack <= 0) return "0/s";
    const float perSecond = 1.0f / secondsPerAttack;
    // Scaling by ten before rounding keeps one decimal. An interval of 0.8 gives 1.25, then 12.5,
    // which goes to the even 12 and reads "1.2/s"; an interval of 0.7 gives about 14.29, then 14,
    // and reads "1.4/s".
    const double rounded = std::nearbyint(static_cast<double>(perSecond) * 10.0) / 10.0;
    return plain(static_cast<float>(rounded)) + "/s";
}

// The deck is read afresh on each call, so a request uses the deck current at that moment; without
// a player it is 0.
int playerDeck() {
    auto player = PlayerDataSet::getPlayer();
    return player ? player->current_guardian_deck : 0;
}

// Null entries in the list are skipped, so they never count as a match.
bool inParty(const GuardianDataSet::GuardianList& party, const std::string& type) {
    for (const auto& g : party)
        if (g && g->guardian_type == type) return true;
    return false;
}

}  // namespace

// The keys must match those build() reads: a misspelt one would not fail there but silently yield
// the default, an empty type or false.
UIParam GuardianModelDetailUI::makeParam(const std::string& guardianType, bool isCanJoinable) {
    auto p = newParam();
    (*p)["guardian_type"] = guardianType;
    (*p)["is_can_joinable"] = isCanJoinable;
    return p;
}

// The toggle must not be null. The listener id and a weak reference to the toggle's object are
// kept because the handlers capture this screen: onDestroy() has to detach them from toggles that
// still exist, without touching ones already gone.
void GuardianModelDetailUI::listenToggle(platform::ui::Toggle* toggle, std::function<void(bool)> handler) {
    const int id = toggle->onValueChanged.addListener(std::move(handler));
    toggleListeners_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
}

void GuardianModelDetailUI::init() {
    // Both build() and reloadLocale() may arrive here first. A second pass would add every text to
    // the lists again and attach a second listener to each toggle.
    if (onInit) return;
    auto* root = gameObject();
    // Each text fetched through this helper also lands in allTexts_, so initLocale() can set its
    // font. A text fetched another way would miss the locale's font.
    auto text = [&](const std::string& path) {
        Text* t = requireElement<Text>(root, "PopUp/" + path);
        allTexts_.push_back(t);
        return t;
    };
    // For labels whose wording depends on the locale alone; the key is kept so that initLocale()
    // can write them again after a language change.
    auto fixed = [&](const std::string& path, const char* key) { fixedTexts_.push_back({text(path), key}); };
    fixed("title/Text", "SETTING_NAME_5");
    fixed("owned/on/Text", "OWN_TITLE");
    fixed("owned/off/Text", "NO_OWN_TITLE");
    fixed("hero_skill/Text_subject", "SKILL_INFORMATION");
    fixed("dmg/main/Text_dmg", "DAMAGE_SUB_DESCRIPTION");
    fixed("dmg/content/attack_speed/text_subject", "ATTACK_SPEED");
    fixed("dmg/content/move_speed/text_subject", "MOVE_SPEED");
    fixed("dmg/content/critical_rate/text_subject", "CRITICAL_CHANCE");
    fixed("dmg/content/critical_dmg/text_subject", "CRITICAL_DAMAGE");
    fixed("life/main/Text_hp", "HP");
    fixed("life/content/def/text_subject", "PHYSICAL_ARMOR");
    fixed("life/content/reg/text_subject", "ABILITY_ARMOR");
    fixed("life/content/dmg_reduce/text_subject", "ABSOLUTE_ARMOR");
    fixed("life/content/dodge/text_subject", "EVADE_CHANCE");
    fixed("join_btn/off/Text", "NO_OWN_TITLE");
    fixed("join_btn/join/Text", "PARTICIPATE_TO_PARTY_TITLE");
    fixed("join_btn/quit/Text", "EXCEPT_FROM_PARTY");
    nameText = text("text_name");
    levelText = text("text_level");
    dmgText = text("dmg/main/Text_amount");
    hpText = text("life/main/Text_amount");
    atkSpdText = text("dmg/content/attack_speed/text_amount");
    movSpdText = text("dmg/content/move_speed/text_amount");
    criRateText = text("dmg/content/critical_rate/text_amount");
    criDmgText = text("dmg/content/critical_dmg/text_amount");
    defText = text("life/content/def/text_amount");
    regText = text("life/content/reg/text_amount");
    dmgReduceText = text("life/content/dmg_reduce/text_amount");
    evadeText = text("life/content/dodge/text_amount");
    skillNameText = text("hero_skill/text_skillname");
    skillDescText = text("hero_skill/text_skillcontent");

    exitBtn.bind(root, "PopUp/close_icon", [this] { onClickExit(); });
    rankInfoBtn.bind(root, "PopUp/button_info", [this] { onClickRankInfo(); });
    clothesBtn.bind(root, "PopUp/portrait/btn_GuardianClothes", [this] { onClickClothes(); });
    joinBtn.bind(root, "PopUp/join_btn/join", [this] { onClickJoin(); });
    quitBtn.bind(root, "PopUp/join_btn/quit", [this] { onClickQuit(); });
    notHaveObj = requireObject(root, "PopUp/join_btn/off");
    // Layout names count from 1 and the arrays from 0: grade 3 is "grade/3" and "frame_grade3",
    // held at index 2.
    for (int i = 0; i < GRADE_COUNT; ++i) {
        gradeObj[i] = requireObject(root, "PopUp/portrait/grade/" + std::to_string(i + 1));
        gradeFrameObj[i] = requireObject(root, "PopUp/portrait/frame_grade" + std::to_string(i + 1));
    }
    // The node is looked up without demanding a skeleton view, since one is added when the node
    // has none. Only a missing node is reported, and guardianSd then stays null.
    if (auto figure = platform::ui::findElement(root, "PopUp/portrait/background/guardian")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "PopUp/portrait/background/guardian", false);
    }
    ownedOnObj = requireObject(root, "PopUp/owned/on");
    ownedOffObj = requireObject(root, "PopUp/owned/off");
    iconPatchObj = requireObject(root, "PopUp/icon/group/patch");
    iconPubliObj = requireObject(root, "PopUp/icon/group/publi");
    iconCheatObj = requireObject(root, "PopUp/icon/group/cheat");
    iconPhyObj = requireObject(root, "PopUp/icon/attack_type/phy");
    iconMagObj = requireObject(root, "PopUp/icon/attack_type/mag");
    iconMiliObj = requireObject(root, "PopUp/icon/attack_range/mili");
    iconRangedObj = requireObject(root, "PopUp/icon/attack_range/ranged");
    iconGroundObj = requireObject(root, "PopUp/icon/move_type/ground");
    iconSkyObj = requireObject(root, "PopUp/icon/move_type/sky");
    phyDmgIconObj = requireObject(root, "PopUp/dmg/main/icon/phy");
    magDmgIconObj = requireObject(root, "PopUp/dmg/main/icon/mag");

    const std::string skills = "PopUp/hero_skill/SkillPortrait/";
    activeToggle = requireElement<Toggle>(root, skills + "ActiveSkill");
    activeIconImg = requireElement<Image>(root, skills + "ActiveSkill/Skill/sample");
    if (activeToggle) listenToggle(activeToggle, [this](bool on) { onClickActive(on); });
    for (int i = 0; i < PASSIVE_COUNT; ++i) {
        const std::string slot = skills + "PassiveSkill/slot" + std::to_string(i + 1);
        passiveToggleArr[i] = requireElement<Toggle>(root, slot);
        passiveIconImg[i] = requireElement<Image>(root, slot + "/Skill/sample");
        passiveTargetImg[i] = requireElement<Image>(root, slot + "/Skill/icon");
        // i is captured by value because the handler outlives the loop. It passes on i + 1, the
        // slot number curTab uses, so the toggle at index 0 reports slot 1.
        if (Toggle* t = passiveToggleArr[i])
            listenToggle(t, [this, i](bool on) { onClickPassive(i + 1, on); });
    }
    onInit = true;
    initLocale();
}

// Sets the font on all texts but rewrites the wording of the fixed labels only. Names, figures and
// skill texts depend on the guardian and are written by build() and the toggle handlers.
void GuardianModelDetailUI::initLocale() {
    for (auto* t : allTexts_) Locale::setFontByLocale(t);
    for (const auto& f : fixedTexts_)
        if (f.text) f.text->text = Locale::get(f.key);
}

// init() ends with initLocale() itself, so either branch applies the locale exactly once.
void GuardianModelDetailUI::reloadLocale() {
    if (onInit)
        initLocale();
    else
        init();
}

// The order matters: init() supplies the element pointers, the lookup supplies guardianInfo, and
// clear() must precede the steps that show things, since those only switch on. For an unknown type
// it stops before clear(), and the null guardianInfo makes the join, quit, rank, clothes and skill
// text code return early.
void GuardianModelDetailUI::build(const UIParam& param) {
    init();
    const std::string type = paramOr<std::string>(param, "guardian_type", "");
    isCanJoinable = paramOr<bool>(param, "is_can_joinable", false);
    guardianInfo = GuardianDataSet::getModel(type);
    if (!guardianInfo) {
        Log::w(kGuardianModelDetailUITag, "no definition of", type);
        return;
    }
    // A rebuilt screen starts on the active skill again; afterActivate() reads this to choose the
    // toggle.
    curTab = 0;
    clear();
    const GuardianModel& m = *guardianInfo;
    // Grades run from 1 to 7 and are shifted to an index, so the check keeps 0 or 8 from reaching
    // outside the arrays; such a grade shows neither badge nor frame.
    if (m.grade >= 1 && m.grade <= GRADE_COUNT) {
        setShown(gradeObj[m.grade - 1], true);
        setShown(gradeFrameObj[m.grade - 1], true);
    }
    SDManager::buildGuardianModelSD(guardianSd, m, SDManager::ANIM_IDLE, false, true, true);
    auto record = GuardianDataSet::getGuardian(m.guardian_type);
    // A record alone does not mean ownership; its is_has_ally flag must be set too. The same test
    // decides the join button and guards both party handlers.
    const bool owned = record && record->is_has_ally;
    setShown(owned ? ownedOnObj : ownedOffObj, true);

    // Group, attribute and move type are matched against exact strings, so an unlisted value
    // leaves that icon group empty. The range icon below is a two-way choice and always shows one
    // of the pair.
    if (m.group == "Patch") setShown(iconPatchObj, true);
    if (m.group == "Publi") setShown(iconPubliObj, true);
    if (m.group == "Cheat") setShown(iconCheatObj, true);
    if (m.attack_attribute == "P") setShown(iconPhyObj, true);
    if (m.attack_attribute == "A") setShown(iconMagObj, true);
    if (m.move_type == "G") setShown(iconGroundObj, true);
    if (m.move_type == "S") setShown(iconSkyObj, true);
    setShown(m.isMeleeGuardian() ? iconMiliObj : iconRangedObj, true);

    buildStats();
    buildSkillIcons();
    setShown(clothesBtn.button, owned);
    buildJoinBtn();
}

// Returns the variable parts to blank so that nothing of the previous guardian remains. An icon
// object added to build() must be added here too, or it stays visible once shown.
void GuardianModelDetailUI::clear() {
    if (activeIconImg) activeIconImg->sprite = nullptr;
    for (auto* img : passiveIconImg)
        if (img) img->sprite = nullptr;
    // Target icons are hidden rather than just emptied, because a passive may have none;
    // buildSkillIcons() shows those that have one.
    for (auto* img : passiveTargetImg) setShown(img, false);
    for (int i = 0; i < GRADE_COUNT; ++i) {
        setShown(gradeObj[i], false);
        setShown(gradeFrameObj[i], false);
    }
    for (auto* go :
         {ownedOnObj, ownedOffObj, iconPatchObj, iconPubliObj, iconCheatObj, iconPhyObj, iconMagObj,
          iconMiliObj, iconRangedObj, iconGroundObj, iconSkyObj, phyDmgIconObj, magDmgIconObj})
        setShown(go, false);
}

// Needs a non-null guardianInfo, which build() has checked. The figures are the definition's own
// values, with no growth of an owned guardian added, in keeping with the fixed "Lv.1".
void GuardianModelDetailUI::buildStats() {
    const GuardianModel& m = *guardianInfo;
    auto set = [](Text* t, const std::string& s) {
        if (t) t->text = s;
    };
    set(nameText, Locale::getGuardianName(m.guardian_type));
    set(levelText, "Lv.1");
    // A choice of two: any attribute other than "P" shows the magic icon here, while the attack
    // type icon in build() needs an exact "A".
    setShown(m.attack_attribute == "P" ? phyDmgIconObj : magDmgIconObj, true);
    set(dmgText, std::to_string(m.attack));
    set(atkSpdText, attacksPerSecond(m.attack_speed));
    set(movSpdText, plain(m.move_speed));
    set(criRateText, std::to_string(m.critical_rate) + "%");
    set(criDmgText, std::to_string(m.critical_damage) + "%");
    set(hpText, std::to_string(m.health));
    set(defText, std::to_string(m.defense));
    set(regText, std::to_string(m.magic_resist));
    set(dmgReduceText, "0%");
    set(evadeText, plain(m.evade) + "%");
}

void GuardianModelDetailUI::buildSkillIcons() {
    if (activeIconImg)
        activeIconImg->sprite =
            ResourceManager::getSpriteFromAtlas("skill_icon_atlas", guardianInfo->active_key());
    // k is the slot number the data uses, and the widgets sit at k - 1. A slot without a passive
    // is skipped and keeps the empty sprite from clear().
    for (int k = 1; k <= PASSIVE_COUNT; ++k) {
        auto passive = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, k);
        if (!passive) continue;
        if (Image* icon = passiveIconImg[k - 1])
            icon->sprite = ResourceManager::getSpriteFromAtlas("skill_icon_atlas", passive->icon_key());
        if (!passive->target_icon_key().empty())
            if (Image* target = passiveTargetImg[k - 1]) {
                target->sprite =
                    ResourceManager::getSpriteFromAtlas("skill_icon_atlas", passive->target_icon_key());
                setShown(target, true);
            }
    }
}

// Shows exactly one of three states: not owned, join or quit. All three are hidden first because
// this also runs after a party change, when the button shown before no longer fits.
void GuardianModelDetailUI::buildJoinBtn() {
    setShown(joinBtn.button, false);
    setShown(quitBtn.button, false);
    setShown(notHaveObj, false);
    if (!guardianInfo) return;
    auto record = GuardianDataSet::getGuardian(guardianInfo->guardian_type);
    if (!record || !record->is_has_ally) {
        setShown(notHaveObj, true);
        return;
    }
    // Membership is looked up in the current deck each time, not remembered, so a finished join or
    // leave shows up on the next call.
    const bool member = inParty(GuardianDataSet::getPartyList(playerDeck(), 1), guardianInfo->guardian_type);
    setShown(member ? quitBtn.button : joinBtn.button, true);
}

// This is what first fills the skill texts, as build() leaves them alone. curTab 0 means the
// active toggle, and curTab 3 the passive toggle at index 2.
void GuardianModelDetailUI::afterActivate() {
    Toggle* t = curTab == 0 ? activeToggle : passiveToggleArr[curTab - 1];
    if (!t) return;
    // An already selected toggle of a group that keeps one selected stays so: its handler runs anyway.
    if (t->isOn()) {
        if (curTab == 0)
            onClickActive(true);
        else
            onClickPassive(curTab, true);
    } else {
        // Switching the toggle on changes its value, which fires the listener attached in init();
        // calling the handler here as well would write the texts twice.
        t->setIsOn(true);
    }
}

void GuardianModelDetailUI::onClickActive(bool isOn) {
    // Changing tabs also notifies the toggle being switched off. Going from the active skill to
    // slot 2 sends false here and true to slot 2; acting on the false could put curTab back to 0.
    if (!isOn) return;
    curTab = 0;
    buildSkillText();
}

void GuardianModelDetailUI::onClickPassive(int slot, bool isOn) {
    // As with the active toggle, only the switched-on notice counts, so the slot being left cannot
    // claim curTab.
    if (!isOn) return;
    curTab = slot;
    buildSkillText();
}

void GuardianModelDetailUI::buildSkillText() {
    if (!guardianInfo) return;
    // Slots 1 to 5 are passives and end inside this branch; curTab 0 falls through to the active
    // skill.
    if (curTab >= 1 && curTab <= PASSIVE_COUNT) {
        auto passive = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, curTab);
        if (!passive) return;
        if (skillNameText) skillNameText->text = Locale::getPassiveName(*passive);
        if (skillDescText) skillDescText->text = Locale::getPassiveDesc(*passive, 1, 0);
        return;
    }
    auto active = GuardianDataSet::getActiveModel(guardianInfo->active_skill_id);
    if (!active) return;
    if (skillNameText) skillNameText->text = Locale::getActiveName(*active);
    // The active description is worded from the guardian's computed figures, so it needs this
    // extra lookup, which the passive text does without.
    auto stat = GuardianFigures::of(guardianInfo->guardian_type);
    if (!stat) {
        Log::w(kGuardianModelDetailUITag, "no stats of", guardianInfo->guardian_type,
               "for the active skill text");
        return;
    }
    if (skillDescText) skillDescText->text = stat->activeDesc(*active);
}

// ---- party

void GuardianModelDetailUI::onClickJoin() {
    // While a party request is still running, further taps are dropped, so a double tap does not
    // send the change twice.
    if (!guardianInfo || GuardianLogic::isInFlight(GuardianLogic::Group::deploy)) return;
    const std::string type = guardianInfo->guardian_type;
    auto record = GuardianDataSet::getGuardian(type);
    // Ownership is tested again at the tap, because the button shown reflects the state when
    // buildJoinBtn() last ran.
    if (!record || !record->is_has_ally) {
        UIManager::playToast(Locale::get("NO_OWN_TITLE"));
        return;
    }
    const int deck = playerDeck();
    const auto party = GuardianDataSet::getPartyList(deck, 1);
    // Must come before the size test: a member of a full party would otherwise be sent to the
    // exchange picker to replace someone with itself.
    if (inParty(party, type)) {
        UIManager::playToast(Locale::get("DIALOG_ALREADY_PARTICIPATED_PARTY_DESCRIPTION"));
        return;
    }
    // With room left the guardian joins directly, and the empty string says that nobody leaves.
    // With a limit of 4, a party of 3 takes this path, while a party of 4 goes on to the picker.
    if (static_cast<int>(party.size()) < GuardianDataSet::getPartyCount()) {
        GuardianLogic::guardianDeploy(
            deck, type, "", [this](bool isJoin, const std::string& t) { afterDeployChange(isJoin, t); },
            true);
        return;
    }
    GuardianListUI::openPartyExchange(deck, [this](const std::string& exitGd) { guardianSwap(exitGd); });
}

// One request carries both changes: this guardian joins and exitGd leaves. The deck is read when
// the choice is made, not when the picker was opened.
void GuardianModelDetailUI::guardianSwap(const std::string& exitGd) {
    if (!guardianInfo) return;
    GuardianLogic::guardianDeploy(
        playerDeck(), guardianInfo->guardian_type, exitGd,
        [this](bool isJoin, const std::string& t) { afterDeployChange(isJoin, t); }, true);
}

void GuardianModelDetailUI::onClickQuit() {
    if (!guardianInfo || GuardianLogic::isInFlight(GuardianLogic::Group::deploy)) return;
    const std::string type = guardianInfo->guardian_type;
    auto record = GuardianDataSet::getGuardian(type);
    if (!record || !record->is_has_ally) {
        UIManager::playToast(Locale::get("NO_OWN_TITLE"));
        return;
    }
    const int deck = playerDeck();
    const auto party = GuardianDataSet::getPartyList(deck, 1);
    // The last member may not leave, so at least two are needed: a count of 2 may drop to 1, but a
    // count of 1 is refused.
    if (GuardianDataSet::curPartyCount < 2) {
        UIManager::playToast(Locale::get("DIALOG_PARTY_NEED_OVER_ONE_ALLY"));
        return;
    }
    if (!inParty(party, type)) {
        UIManager::playToast(Locale::get("DIALOG_ALREADY_EXCEPTED_PARTY_DESCRIPTION"));
        return;
    }
    // Mirrors the join call: the joining type is empty, this guardian is the one leaving, and the
    // final flag is false.
    GuardianLogic::guardianDeploy(
        deck, "", type, [this](bool isJoin, const std::string& t) { afterDeployChange(isJoin, t); }, false);
}

// Shared end of join, swap and quit. If the message has no text in the locale, its key is shown
// instead. The button is redrawn from the new party before the guide quest gets the member count
// and the guardian_deploy callback runs.
void GuardianModelDetailUI::afterDeployChange(bool isJoin, const std::string& guardianType) {
    const std::string name = Locale::getGuardianName(guardianType);
    const std::string key = isJoin ? "PARTY_SUCCESS_PARTICIPATE" : "PARTY_SUCCESS_EXCEPT";
    UIManager::playToast(Locale::getValue(key, {name, std::to_string(playerDeck())}).value_or(key));
    buildJoinBtn();
    StoryDataSet::updateGuideQuestCount(GuideQuestType::stage_deploy, "", false,
                                        GuardianDataSet::curPartyCount);
    Updater::runCallback(Updater::CallbackKey::guardian_deploy);
}

// ---- other buttons

void GuardianModelDetailUI::onClickRankInfo() {
    if (!guardianInfo) return;
    UIManager::load(UI::Type::guardian_rank_info, GuardianRankInfoUI::makeParam(guardianInfo));
}

void GuardianModelDetailUI::onClickClothes() {
    SoundControl::playEffectBtn(1);
    if (!guardianInfo) return;
    auto owned = GuardianDataSet::getGuardian(guardianInfo->guardian_type);
    // Without a record of the guardian the picker opens with clothes id 0.
    GuardianLook::openPicker(guardianInfo->guardian_type, owned ? owned->clothes_id : 0);
}

void GuardianModelDetailUI::onClickExit() {
    UIManager::unload(this);
}

// The toggle handlers hold a plain pointer to this screen, so a toggle that outlived it would call
// into a destroyed object. Emptying the list makes a repeated call harmless for the toggles.
void GuardianModelDetailUI::onDestroy() {
    for (auto* b : {&exitBtn, &rankInfoBtn, &clothesBtn, &joinBtn, &quitBtn}) b->release();
    // Children go before their parents: a toggle destroyed already took its listener with it.
    for (auto& l : toggleListeners_)
        if (l.obj.lock()) l.toggle->onValueChanged.removeListener(l.id);
    toggleListeners_.clear();
}

}  // namespace game
