// The dmon information popup.
#include "dmons/DmonInfoPopup.h"

#include <sstream>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "dmons/DMonLogic.h"
#include "dmons/DmonDNAShopPopup.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonUI.h"
#include "dmons/DmonEvolutionPopup.h"
#include "dmons/DmonIdle.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows one dmon with its grade, guardian, skills and the actions open to it. build takes the dmon
// from the parameters and fill draws it: clear hides the optional parts, then buildInfo and
// buildSkills turn on or write what the dmon's phase calls for. Phase 0 stands for a dmon the
// player does not hold. The actions send requests through DMonLogic, and their replies fetch the
// dmon again from DmonDataSet before redrawing, so the popup follows the stored data and not the
// object it was opened with.
constexpr const char* kDmonInfoPopupTag = "[DmonInfoPopup]";
// Kept for its initialiser, which registers the class under this name during static
// initialisation.
const bool kDmonInfoPopupRegistered = UIRegistry::add<DmonInfoPopup>("DmonInfoPopup");

// Any other condition gives an empty string, which still fills its place in the list of values, so
// the later ones do not shift.
std::string infoCondition(const std::string& condition) {
    if (condition == "Passive") return Locale::get("PROMOTION_CONDITION_3");
    if (condition == "Possession") return Locale::get("PROMOTION_CONDITION_7");
    return "";
}

// The stream's default format drops trailing zeros, so 5.0 reads "5" and 2.5 reads "2.5". The
// colour goes in as a rich text tag, which sets the number apart from the rest of the row.
std::string infoValue(float value, const char* colour) {
    std::ostringstream out;
    out << value;
    return std::string("<color=") + colour + ">" + out.str() + "</color>";
}

void infoShow(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// Serves texts and buttons by way of their node; a plain GameObject pointer picks the overload
// above. Both accept null, so the callers need no checks of their own.
template <class T>
void infoShow(T* element, bool on) {
    if (element) element->gameObject()->setActive(on);
}

}  // namespace

UIParam DmonInfoPopup::makeParam(std::shared_ptr<Dmon> dmon) {
    auto p = newParam();
    (*p)["dmon"] = std::move(dmon);
    return p;
}

// Rows 1 and 2 are the plain and increased forms of one option, so they are never active together;
// the same goes for rows 3 and 4. Phase 3 lights rows 2 and 3, phase 5 lights rows 2, 4 and 5, and
// phase 0 lights none.
bool DmonInfoPopup::rowActive(int row, int phase) {
    switch (row) {
        case 1: return phase == 1;
        case 2: return phase > 1;
        case 3: return phase == 3;
        case 4: return phase > 3;
        case 5: return phase > 4;
        case 6: return phase > 5;
        default: return false;
    }
}

void DmonInfoPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    const std::string P = "Popup/";
    title_ = requireElement<Text>(root, P + "Title/Text");
    icon_.bind(root, P + "Icon", [this] { onClickIcon(); });
    if (auto o = root->find(P + "Icon/DemonIdle")) {
        idle_ = o->getComponent<DmonIdle>();
        if (!idle_) idle_ = o->addComponent<DmonIdle>();
    }
    // The icons are numbered from 1 and the array from 0, so icon_grade_1 sits in slot 0. A node
    // that is not found leaves its slot null, which infoShow skips.
    for (size_t i = 0; i < grades_.size(); ++i)
        if (auto o = root->find(P + "Icon/Grade/icon_grade_" + std::to_string(i + 1))) grades_[i] = o.get();
    fragment_ = requireElement<Text>(root, P + "Icon/Fragment");
    name_ = requireElement<Text>(root, P + "Info/Name");
    someone_ = requireElement<Text>(root, P + "Info/Someone");
    if (auto o = root->find(P + "Info/Guardian")) {
        guardianSD_ = o->getComponent<platform::SkeletonAnimation>();
        if (!guardianSD_) guardianSD_ = o->addComponent<platform::SkeletonAnimation>();
        // The position set in the layout is remembered once, for buildInfo to restore before it
        // places a guardian.
        if (auto* rect = platform::ui::rectOf(o.get())) guardianBasePos_ = rect->anchoredPosition;
    }
    const std::pair<UnitGroup, const char*> groups[] = {
        {UnitGroup::Patch, "patch"}, {UnitGroup::Publi, "publi"}, {UnitGroup::Cheat, "cheat"}};
    // A group outside this table has no entry in the map, and buildInfo then shows no badge.
    for (auto [group, name] : groups)
        if (auto o = root->find(P + "Info/Group/" + name)) groups_[group] = o.get();
    evolve_.bind(root, P + "Buttons/btn_evolve", [this] { onClickEvolve(); });
    main_.bind(root, P + "Buttons/btn_main", [this] { onClickSetMain(); });
    exchange_.bind(root, P + "Buttons/btn_exchange", [this] { onClickExchange(); });
    tip_.bind(root, P + "btn_tip", [this] { onClickTip(); });
    close_.bind(root, P + "btn_close", [this] { onClickClose(); });
    evolveText_ = requireElement<Text>(root, P + "Buttons/btn_evolve/Text");
    evolveCost_ = requireElement<Text>(root, P + "Buttons/btn_evolve/Cost");
    mainText_ = requireElement<Text>(root, P + "Buttons/btn_main/Text");
    exchangeText_ = requireElement<Text>(root, P + "Buttons/btn_exchange/Text");
    noOwnEvolve_ = requireElement<Text>(root, P + "Buttons/NoOwnEvolve");
    mainLabel_ = requireElement<Text>(root, P + "Buttons/MainLabel");
    noOwnMain_ = requireElement<Text>(root, P + "Buttons/NoOwnMain");
    skillTitle_ = requireElement<Text>(root, P + "Skill/Title");
    for (size_t i = 0; i < kSkillRows.size(); ++i) {
        const std::string row = P + "Skill/" + kSkillRows[i];
        ranks_[i] = requireElement<Text>(root, row + "/Rank");
        skills_[i] = requireElement<Text>(root, row + "/Skill");
    }
    // Set before reloadLocale, which does nothing while the flag is false.
    onInit = true;
    reloadLocale();
}

void DmonInfoPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {title_, fragment_, name_, someone_, evolveText_, evolveCost_, mainText_, exchangeText_,
                    noOwnEvolve_, mainLabel_, noOwnMain_, skillTitle_})
        if (t) Locale::setFontByLocale(t);
    // These texts do not depend on the dmon. The name, the fragment count and the evolve cost get
    // a font above but no text here, since fill and buildInfo write them.
    const std::pair<platform::ui::Text*, const char*> fixed[] = {
        {title_, "DMON_INFO_TITLE"},         {evolveText_, "DMON_EVOLUTION"},
        {someone_, "SOMEONES_DMON"},         {noOwnEvolve_, "NO_OWN_TITLE"},
        {mainText_, "SET_MAIN_DMON_BUTTON"}, {mainLabel_, "MAIN_DMON"},
        {noOwnMain_, "SET_MAIN_DMON_BUTTON"}, {exchangeText_, "DMON_EXCHANGE_FRAGMENT"},
        {skillTitle_, "SKILL_INFORMATION"}};
    for (auto [t, key] : fixed)
        if (t) t->text = Locale::get(key);
    for (size_t i = 0; i < ranks_.size(); ++i) {
        for (auto* t : {ranks_[i], skills_[i]})
            if (t) Locale::setFontByLocale(t);
        if (ranks_[i]) ranks_[i]->text = Locale::getDmonGradeName(static_cast<int>(i) + 1);
    }
}

// Hides everything that depends on the phase, group or main dmon. fill and buildInfo only turn
// things on, so a part they can show must be hidden here or it would stay from the dmon before.
void DmonInfoPopup::clear() {
    for (auto* g : grades_) infoShow(g, false);
    for (auto& [group, o] : groups_) infoShow(o, false);
    for (auto* b : {evolve_.button, main_.button, exchange_.button}) infoShow(b, false);
    for (auto* t : {noOwnEvolve_, mainLabel_, noOwnMain_}) infoShow(t, false);
}

void DmonInfoPopup::build(const UIParam& param) {
    init();
    dmon = paramOr<std::shared_ptr<Dmon>>(param, "dmon", nullptr);
    fill();
}

void DmonInfoPopup::fill() {
    // Done before the null check, so that a popup without a dmon shows no badge or button left
    // from before.
    clear();
    if (!dmon) {
        Log::w(kDmonInfoPopupTag, "opened without a dmon");
        return;
    }
    // Either row can be null; the code below checks each before use and leaves the name or cost
    // empty.
    dmonModel = DmonDataSet::getDmonModel(dmon->dmon_type);
    dmonEvolveModel = DmonDataSet::getDmonEvolveModel(dmon->phase);
    if (idle_) idle_->setInfo(*dmon);
    // Grade icons start at phase 1, in slot phase - 1. Phase 0 has none, and the upper bound keeps
    // a higher phase inside the array.
    if (dmon->phase > 0 && dmon->phase <= static_cast<int>(grades_.size()))
        infoShow(grades_[static_cast<size_t>(dmon->phase - 1)], true);
    if (fragment_) fragment_->text = Util::digit(dmon->fragment);
    buildInfo();
    buildSkills();
}

void DmonInfoPopup::buildInfo() {
    // Each build starts from the layout's position, so an offset given to an earlier guardian does
    // not carry over.
    if (guardianSD_)
        if (auto* rect = platform::ui::rectOf(guardianSD_->gameObject())) rect->anchoredPosition = guardianBasePos_;
    if (name_) name_->text = dmonModel ? Locale::getDmonName(dmonModel->idx) : "";
    // Old tracks are cleared even if no guardian is built below, so the previous animation does
    // not play on.
    if (guardianSD_ && guardianSD_->animationState()) guardianSD_->animationState()->clearTracks();
    const std::string guardianType = dmonModel ? dmonModel->matching_guardian : "";
    const auto guardianModel = GuardianDataSet::getGuardianModel(guardianType);
    // The badge comes from the guardian's catalogue row, while the figure below needs the guardian
    // from getGuardian. The badge can therefore appear without the figure.
    const UnitGroup group =
        ZUtil::getGroupType(guardianModel ? std::optional<std::string>(guardianModel->group) : std::nullopt);
    if (auto it = groups_.find(group); it != groups_.end()) infoShow(it->second, true);
    if (const auto guardian = GuardianDataSet::getGuardian(guardianType); guardian && guardianSD_)
        SDManager::buildGuardianSD(guardianSD_, *guardian, "idle", true, true, true);
    // A dmon that is not held gets the two placeholders in place of the buttons. The return keeps
    // the evolve, exchange and main buttons hidden, as clear left them.
    if (dmon->phase == 0) {
        infoShow(noOwnEvolve_, true);
        infoShow(noOwnMain_, true);
        return;
    }
    // At the top grade there is nothing to evolve into, so the exchange button takes the place of
    // the evolve button and its cost.
    if (dmon->phase >= DmonDataSet::DMON_MAX_GRADE) {
        infoShow(exchange_.button, true);
    } else {
        infoShow(evolve_.button, true);
        if (evolveCost_) evolveCost_->text = dmonEvolveModel ? Util::digit(dmonEvolveModel->fragment_count) : "";
    }
    const bool isMain = PlayerDataSet::player && PlayerDataSet::player->main_dmon == dmon->dmon_type;
    // The label and the button are opposites: the main dmon shows the label, any other held dmon
    // the button that makes it the main one. Without player data no dmon counts as main.
    infoShow(mainLabel_, isMain);
    infoShow(main_.button, !isMain);
}

std::string DmonInfoPopup::basicRowText(int optionId, bool increased, bool active) const {
    const auto row = DmonDataSet::getDmonBasicOption(optionId);
    if (!row) {
        Log::w(kDmonInfoPopupTag, "no basic option row", optionId);
        return "";
    }
    // The increased form adds the rate to the base value: a value of 5 with a rate of 2.5 shows
    // 7.5.
    const float value = row->option_value + (increased ? row->option_incre_rate : 0.0f);
    // The order of the values must match the placeholders of the locale text: the condition first,
    // then the coloured number. The target is not a placeholder; it is appended after a space.
    return Locale::getValue(Locale::getDmonBasicOptionKey(*row),
                            std::vector<std::string>{infoCondition(row->condition),
                                                     infoValue(value, active ? "#FBFAB5" : "#53382D")})
               .value_or("") +
           " " + Locale::getPromotionApplyTarget(row->target);
}

void DmonInfoPopup::setRow(int row, const std::string& text, bool active) {
    // Rows are counted from 1 and the arrays from 0. The row is not checked here, so callers must
    // pass 1 to 6.
    const auto i = static_cast<size_t>(row - 1);
    if (ranks_[i]) ranks_[i]->color = active ? kActiveRank : kInactiveRank;
    if (skills_[i]) {
        skills_[i]->color = active ? kActiveSkill : kInactiveSkill;
        skills_[i]->text = text;
    }
}

void DmonInfoPopup::buildSkills() {
    if (!dmonModel) {
        Log::w(kDmonInfoPopupTag, "no catalogue row for", dmon->dmon_type);
        return;
    }
    const int phase = dmon->phase;
    // Maps skill rows to the dmon's three basic options. Options 1 and 2 fill two rows each, plain
    // and increased, and option 3 fills row 6. Row 5 is left out because it shows the special
    // option, built below from another table.
    const struct {
        int row;
        int optionId;
        bool increased;
    } basics[] = {{1, dmonModel->basic_option_1, false}, {2, dmonModel->basic_option_1, true},
                  {3, dmonModel->basic_option_2, false}, {4, dmonModel->basic_option_2, true},
                  {6, dmonModel->basic_option_3, false}};
    for (const auto& b : basics) {
        const bool active = rowActive(b.row, phase);
        setRow(b.row, basicRowText(b.optionId, b.increased, active), active);
    }
    const bool active = rowActive(5, phase);
    const auto guardian = GuardianDataSet::getGuardian(dmonModel->matching_guardian);
    // The special option's values depend on the rank of the matching guardian; without that
    // guardian the row for rank 1 is shown.
    const auto special = DmonDataSet::getDmonSpecialOption(dmonModel->special_option, guardian ? guardian->rank : 1);
    std::string text;
    if (special) {
        const char* colour = active ? "#A74CB7" : "#53382D";
        std::vector<std::string> values{infoCondition(special->condition)};
        // A target of "Me" puts the guardian's name between the condition and the numbers, so the
        // list has four values instead of three and the numbers move up one place.
        if (special->target_1 == "Me") values.push_back(Locale::getGuardianName(dmonModel->matching_guardian));
        values.push_back(infoValue(special->option_value_1, colour));
        values.push_back(infoValue(special->option_value_2, colour));
        text = Locale::getValue(Locale::getDmonSpecialOptionKey(*special), values).value_or("");
    } else {
        Log::w(kDmonInfoPopupTag, "no special option row", dmonModel->special_option);
    }
    // Set even when no option row was found, so that the text of an earlier dmon does not stay in
    // row 5.
    setRow(5, text, active);
}

void DmonInfoPopup::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::fragment_changed, this, "DmonInfoPopup.fragment_changed", [this] {
        if (!dmon) return;
        // The data set may hold a newer object for this type than the one shown, so the pointer is
        // renewed before the count is read. If the dmon is not stored, the present one is kept.
        if (auto stored = DmonDataSet::getDmon(dmon->dmon_type)) dmon = stored;
        if (fragment_) fragment_->text = Util::digit(dmon->fragment);
    });
}

void DmonInfoPopup::unlinkCallback() {
    // The key, owner and name must be the same as in linkCallback, or the callback would stay
    // registered.
    Updater::removeCallbackNoParam(Updater::CallbackKey::fragment_changed, this, "DmonInfoPopup.fragment_changed");
}

void DmonInfoPopup::onClickEvolve() {
    SoundControl::playEffectBtn(1);
    if (!dmon) return;
    UIManager::loadYesNoCostPopup(Locale::get("DMON_EVO_DESCRIPTION"), RewardType::dmon_fragment,
                                  dmonEvolveModel ? Util::digit(dmonEvolveModel->fragment_count) : "", false,
                                  [this](const ObjectArray*) {
                                      // The dmon is checked again and its type read when the
                                      // player says yes, not when the question opens. afterEvolve
                                      // runs on the reply.
                                      if (dmon) DMonLogic::evolveDmon(dmon->dmon_type, [this] { afterEvolve(); });
                                  });
}

void DmonInfoPopup::afterEvolve() {
    if (!dmon) return;
    if (auto stored = DmonDataSet::getDmon(dmon->dmon_type)) dmon = stored;
    // Redrawn before the evolution popup opens, so this popup already shows the new phase
    // underneath it. dmon must be renewed first, because fill reads the phase from it.
    fill();
    UIManager::load(UI::Type::dmon_evolution, DmonEvolutionPopup::makeParam(dmon));
    // Reaching phase 3 is tracked as "dmon_promotion_3"; phases outside 2 to 6 send nothing.
    if (dmon->phase >= 2 && dmon->phase <= 6) PluginControl::tracking("dmon_promotion_" + std::to_string(dmon->phase));
}

void DmonInfoPopup::onClickSetMain() {
    SoundControl::playEffectBtn(1);
    if (dmon) DMonLogic::setMainDmon(dmon->dmon_type, [this] { afterSetMain(); });
}

void DmonInfoPopup::afterSetMain() {
    if (PlayerDataSet::player)
        if (auto stored = DmonDataSet::getDmon(PlayerDataSet::player->main_dmon)) dmon = stored;
    if (!dmon) return;
    dmonModel = DmonDataSet::getDmonModel(dmon->dmon_type);
    dmonEvolveModel = DmonDataSet::getDmonEvolveModel(dmon->phase);
    // Repeats the parts of fill that the change can touch, the grade and the buttons, and leaves
    // the idle picture, fragment count and skill rows alone. clear has to come first, or the main
    // button would stay beside the label.
    clear();
    if (dmon->phase > 0 && dmon->phase <= static_cast<int>(grades_.size()))
        infoShow(grades_[static_cast<size_t>(dmon->phase - 1)], true);
    buildInfo();
    Updater::runCallback(Updater::CallbackKey::set_main_dmon);
}

void DmonInfoPopup::onClickExchange() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_dna_shop, DmonDNAShopPopup::makeParam(dmon));
}

void DmonInfoPopup::onClickTip() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_tooltip);
}

void DmonInfoPopup::onClickClose() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_info, false);
    Updater::runCallback(Updater::CallbackKey::close_dmon_info);
}

// The easy floor that names the dmon gives the stage. The difficulty is then the highest with a
// player record for that stage: a record on 3 gives 3, one on 2 alone gives 2, and none gives 1.
// Null when no easy floor names the type.
std::shared_ptr<const DmonDungeonModel> DmonInfoPopup::jumpFloor(const std::string& dmonType) {
    const auto easy = DmonDataSet::getDmonDungeonModelByDmonType(1, dmonType);
    if (!easy) return nullptr;
    const int stage = easy->stage;
    const int difficulty = DmonDataSet::getPlayerDmonStage(3, stage)   ? 3
                           : DmonDataSet::getPlayerDmonStage(2, stage) ? 2
                                                                       : 1;
    return DmonDataSet::getDmonDungeonModel(difficulty, stage);
}

void DmonInfoPopup::onClickIcon() {
    // With the dungeon already on screen there is nowhere to jump to, so the tap is ignored
    // without a sound.
    if (const auto* d = UIManager::data(UI::Type::dmon_dungeon); d && d->obj && d->obj->activeInHierarchy()) return;
    SoundControl::playEffectBtn(1);
    if (!dmon) return;
    // Copied because the callbacks below run later, after a yes and a server reply; they hold the
    // string and not this popup, which may be closed by then.
    const std::string type = dmon->dmon_type;
    // Checked before asking, so the player is not offered a jump that has no floor to go to.
    if (!DmonDataSet::getDmonDungeonModelByDmonType(1, type)) {
        Log::w(kDmonInfoPopupTag, "no easy floor names", type, "no dungeon jump");
        return;
    }
    UIManager::loadYesNoPopup(Locale::get("DMON_INFO_MOVE_DMON_DUNGEON_DESC"), [type](const ObjectArray*) {
        // The floor is chosen on the page reply, from the records it brought.
        DmonDungeonLogic::dmonDungeonPage([type] {
            const auto floor = jumpFloor(type);
            // The info popup and the farm are both closed before the dungeon opens, so neither
            // stays open beneath it.
            UIManager::unload(UI::Type::dmon_info, false);
            UIManager::unload(UI::Type::dmon_aqua_farm, false);
            UIManager::load(UI::Type::dmon_dungeon, DmonDungeonUI::makeParam(false, floor));
        });
    });
}

// Closes without the button sound and without the close_dmon_info callback of onClickClose. A
// visible farm is reloaded directly instead, so changes made here show there. True marks the key
// as handled.
bool DmonInfoPopup::onBack() {
    UIManager::unload(UI::Type::dmon_info, false);
    if (auto* farm = UIManager::getUI(UI::Type::dmon_aqua_farm); farm && farm->gameObject()->activeInHierarchy())
        farm->reload();
    return true;
}

void DmonInfoPopup::onDestroy() {
    // The button callbacks capture this, so all six are released with the popup.
    for (auto* b : {&icon_, &evolve_, &main_, &exchange_, &tip_, &close_}) b->release();
}

}  // namespace game
