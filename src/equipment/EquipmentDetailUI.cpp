// The equipment detail popup.
#include "equipment/EquipmentDetailUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentLogic.h"
#include "equipment/EquipmentPopupParts.h"
#include "equipment/EquipmentResetUI.h"
#include "equipment/EquipmentSlot.h"
#include "equipment/EquipmentTranscendUI.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
// Shows one equipment piece with its effects, next upgrade cost and set bonuses, and turns button
// clicks into upgrade requests or further popups. On opening, build binds the widgets once, hides
// what an earlier piece left visible, picks the piece and fills each section from the tables in
// EquipmentDataSet. The clicks check the rules and then go to EquipmentLogic or UIManager. Results
// come back through Updater callbacks, which fetch the stored record again before redrawing. The
// sections share equipInfo, and multiReinforceBtnType decides which multi-step clicks are
// accepted. Callbacks must be unlinked before the object goes away.
constexpr const char* kEquipmentDetailUITag = "[EquipmentDetailUI]";
// These strings serve twice: as object names under Set/ in the popup and as the part keys looked
// up in getEquipmentSet's result. Their order fixes the index in setSlots.
constexpr std::array<const char*, 6> kEquipmentDetailParts = {"Weapon", "Helmet",     "Armor",
                                                               "Boots",  "Accessory1", "Accessory2"};
// Object names of the cost icons. The order must agree with EquipmentSlot::resourceIndex, whose
// result is used directly as an index into the icon arrays filled from this list.
constexpr std::array<const char*, 5> kEquipmentDetailResources = {"Feather", "Glove", "NameTag", "Slime", "Crystal"};

// The initializer runs at program start for its side effect: it registers the class under this
// string, so the popup can be created by name.
const bool kEquipmentDetailUIRegistered = UIRegistry::add<EquipmentDetailUI>("EquipmentDetailUI");

void writeDetailText(Text* text, const std::string& value) { writeEquipmentText(text, value); }

// Used for both the player's holdings and the costs, so the two are shortened alike and can be
// compared on screen.
std::string detailShort(const BigDouble& value) { return ZUtil::getSimplifiedBigDouble(value, 0, 2); }

void playAni(platform::Animator* ani, const std::string& state) {
    if (!ani) return;
    ani->rebind();
    ani->play(state);
}

}  // namespace

// Counterpart of the heldOrGivenEquipment call in build, which takes the piece out of the
// parameter again.
UIParam EquipmentDetailUI::makeParam(std::shared_ptr<Equipment> equip) {
    return equipmentPopupParam(std::move(equip));
}

// Finds the widgets and binds the buttons on the first call; later calls return at once, so build
// can call it on each opening without binding twice.
void EquipmentDetailUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    auto text = [&](const std::string& path) { return requireElement<Text>(root, "PopUp/" + path); };
    auto object = [&](const std::string& path) { return requireObject(root, "PopUp/" + path); };
    setTitle_ = text("txt_set_title");
    resetText_ = text("btn_reset/Text");
    transcendText_ = text("btn_transcend/Text");
    // The order must match the values array in buildResource, which writes amount i into text i.
    const std::array<const char*, 6> res = {"txt_feather", "txt_glove", "txt_name_tag", "txt_slime", "txt_crystal",
                                            "txt_yellow_gem"};
    for (size_t i = 0; i < res.size(); ++i) resources_[i] = text(std::string("Resource/") + res[i]);
    icon_ = requireElement<platform::ui::Image>(root, "PopUp/Item/Icon");
    iconRect_ = icon_ ? platform::ui::rectOf(icon_->gameObject()) : nullptr;
    count_ = text("Item/txt_count");
    itemAni_ = requireElement<platform::Animator>(root, "PopUp/Item/Ani");
    // Grades run from 1 to 9 but the arrays start at 0, so grade 9 is stored at index 8.
    // buildEquip uses the same shift.
    for (int g = 1; g <= 9; ++g) {
        gradeBg_[g - 1] = object("Item/bg/" + std::to_string(g));
        gradeStar_[g - 1] = object("Item/Star/icon_grade_" + std::to_string(g));
    }
    name_ = text("txt_name");
    desc_ = text("txt_desc");
    setName_ = text("txt_set_name");
    for (size_t i = 0; i < kEquipmentDetailParts.size(); ++i)
        setSlots[i] = EquipListSlot::makeUnder(object(std::string("Set/") + kEquipmentDetailParts[i]));
    for (int l = 1; l <= 3; ++l) {
        lineObj_[l - 1] = object("Set/line_" + std::to_string(l));
        lineOn_[l - 1] = object("Set/line_" + std::to_string(l) + "/on");
        lineText_[l - 1] = text("Set/line_" + std::to_string(l) + "/Text");
    }
    reinforceText_ = text("btn_reinforce/Text");
    cost1_ = text("Cost1/Text");
    cost2Obj_ = object("Cost2");
    cost2_ = text("Cost2/Text");
    gemObj_ = object("CostGem");
    gemCost_ = text("CostGem/Text");
    for (size_t i = 0; i < kEquipmentDetailResources.size(); ++i) {
        cost1Icons_[i] = object(std::string("Cost1/Resource/") + kEquipmentDetailResources[i]);
        cost2Icons_[i] = object(std::string("Cost2/Resource/") + kEquipmentDetailResources[i]);
    }
    subBtnAni_ = requireElement<platform::Animator>(root, "PopUp/SubBtn");
    reinforce_.bind(root, "PopUp/btn_reinforce", [this] { onClickReinforce(); });
    reset_.bind(root, "PopUp/btn_reset", [this] { onClickReset(); });
    transcend_.bind(root, "PopUp/btn_transcend", [this] { onClickTranscend(); });
    close_.bind(root, "PopUp/btn_close", [this] { onClickExit(); });
    // The x5 and max actions have two button objects each, and both objects of a pair share one
    // handler. Whether a click counts is decided in the handler by multiReinforceBtnType, not by
    // which object was pressed.
    x5_.bind(root, "PopUp/SubBtn/btn_x5", [this] { onClickReinforce5(); });
    x5b_.bind(root, "PopUp/SubBtn/btn_x5_2", [this] { onClickReinforce5(); });
    max_.bind(root, "PopUp/SubBtn/btn_max", [this] { onClickReinforceMax(); });
    maxb_.bind(root, "PopUp/SubBtn/btn_max_2", [this] { onClickReinforceMax(); });
    // When the countdown started in setMultiBtn runs out, the multi-step buttons are put away
    // without a click.
    multiBtnHideTimer.setCompleteCallback([this] { multiBtnHide(); });
    onInit_ = true;
    // Comes last because it writes into the texts found above. It also prepares the effect
    // prefixes that buildEquipDesc needs.
    initLocale();
}

void EquipmentDetailUI::initLocale() {
    for (Text* t : {setTitle_, resetText_, transcendText_, count_, name_, desc_, setName_, reinforceText_, cost1_,
                    cost2_, gemCost_})
        Locale::setFontByLocale(t);
    for (Text* t : resources_) Locale::setFontByLocale(t);
    for (Text* t : lineText_) Locale::setFontByLocale(t);
    writeDetailText(setTitle_, Locale::get("SET_EFFECT"));
    writeDetailText(resetText_, Locale::get("RESET_EQUIPMENT"));
    writeDetailText(transcendText_, Locale::get("EQUIPMENT_TRANSCEND"));
    // The two colored prefixes are kept as members so that each description rebuild can reuse
    // them. They hold translated text and so must be made again when the language changes.
    baseEffectStr = "<color=#7EFE00>" + Locale::get("WHEN_EQUIP") + "</color>";
    possessionEffectStr = "<color=#14DBFF>" + Locale::get("WHEN_POSSESSION") + "</color>";
}

// Before init has run there are no widgets to update, and init calls initLocale itself, so an
// early language change can be ignored.
void EquipmentDetailUI::reloadLocale() {
    if (!onInit_) return;
    initLocale();
    for (auto* slot : setSlots)
        if (slot) slot->reloadLocale();
}

// The order matters: init supplies the widgets, clear removes the previous piece's state, and only
// then are sections filled. buildEquip, buildCostIcon and buildSet use equipInfo without a null
// test and rely on the check made here.
void EquipmentDetailUI::build(const UIParam& param) {
    init();
    clear();
    equipInfo = heldOrGivenEquipment(param);
    if (!equipInfo) {
        Log::w(kEquipmentDetailUITag, "opened without a piece");
        return;
    }
    buildResource();
    buildEquip();
    buildCostIcon();
    buildCost();
    buildSet();
}

// The build methods mostly switch objects on and leave the rest alone, so everything conditional
// has to be hidden first. Without this, opening a grade 3 piece after a grade 5 one would show
// both backgrounds.
void EquipmentDetailUI::clear() {
    if (icon_) icon_->sprite = nullptr;
    for (auto* go : gradeBg_) setShown(go, false);
    for (auto* go : gradeStar_) setShown(go, false);
    setShown(count_, false);
    for (auto* go : cost1Icons_) setShown(go, false);
    for (auto* go : cost2Icons_) setShown(go, false);
    setShown(cost2Obj_, false);
    setShown(gemObj_, false);
    for (int l = 0; l < 3; ++l) {
        setShown(lineObj_[l], false);
        setShown(lineOn_[l], false);
    }
    for (auto* slot : setSlots)
        if (slot) slot->clear();
    // The multi-step state is set to 0 directly instead of through setMultiBtn, so no closing
    // animation plays while the popup opens. Stopping the timer keeps an earlier countdown from
    // acting on the new piece.
    multiBtnHideTimer.tickOff();
    multiReinforceBtnType = 0;
}

// The data set keeps records by name and may hold a different object after an update, so the
// pointer is looked up again. If the name is not found, the present record stays in use.
void EquipmentDetailUI::reread() {
    if (!equipInfo) return;
    if (auto fresh = EquipmentDataSet::getEquipment(equipInfo->equipment_name)) equipInfo = fresh;
}

void EquipmentDetailUI::buildResource() {
    const auto player = PlayerDataSet::player;
    if (!player) return;
    // Same order as the text paths in init: five dungeon resources, then yellow gems.
    const std::array<const BigDouble*, 6> values = {&player->feather, &player->glove, &player->name_tag,
                                                    &player->slime,   &player->crystal, &player->yellow_gem};
    for (size_t i = 0; i < values.size(); ++i) writeDetailText(resources_[i], detailShort(*values[i]));
}

void EquipmentDetailUI::buildEquip() {
    // Without a catalogue row there is no icon, grade or description to draw, and those objects
    // stay hidden as clear left them. The other sections make their own row check.
    const auto row = equipInfo->model();
    if (!row) {
        Log::w(kEquipmentDetailUITag, "a piece without a catalogue row:", equipInfo->equipment_name);
        return;
    }
    if (icon_) icon_->sprite = row->icon();
    if (iconRect_) iconRect_->rotationZ = equipIconRotation(row->equipment_type);
    const int g = row->equipment_grade;
    // The range test protects the arrays of nine: a grade outside 1 to 9 shows neither background
    // nor stars instead of reading out of bounds.
    if (g >= 1 && g <= 9) {
        setShown(gradeBg_[g - 1], true);
        setShown(gradeStar_[g - 1], true);
    }
    if (equipInfo->count > 0) writeDetailText(count_, "x" + Util::digit(equipInfo->count));
    setShown(count_, equipInfo->count > 0);
    buildEquipDesc();
}

// Also called after a reinforcement or transcendence, since both change the level, suffix or
// effect values. The name gets a suffix such as +3 only when transcendence is above 0.
void EquipmentDetailUI::buildEquipDesc() {
    const auto row = equipInfo ? equipInfo->model() : nullptr;
    if (!row) return;
    std::string name = "<color=#FDFCB7><size=24>Lv." + std::to_string(equipInfo->level()) + "</size></color> " +
                       Locale::getEquipName(*row);
    if (equipInfo->equip_transcendence > 0)
        name += " <color=#EF6BFF>+" + std::to_string(equipInfo->equip_transcendence) + "</color>";
    writeDetailText(name_, name);
    std::string desc;
    // An effect whose row is missing is left out of the description. The first effect carries the
    // "when equipped" prefix and the second the "when possessed" prefix, and the flag passed to
    // getEquipmentEffectValueStr differs accordingly.
    if (const auto main = EquipmentDataSet::getEquipmentEffectModel(row->effect_one_id))
        desc = Locale::getEquipEffectDesc(main->effect_type, baseEffectStr,
                                          equipInfo->getEquipmentEffectValueStr(*main, false, 0), main->target_type);
    if (const auto second = EquipmentDataSet::getEquipmentEffectModel(row->effect_two_id))
        desc += "\n" + Locale::getEquipEffectDesc(second->effect_type, possessionEffectStr,
                                                  equipInfo->getEquipmentEffectValueStr(*second, true, 0),
                                                  second->target_type);
    writeDetailText(desc_, desc);
}

// Needed only on opening, because the resources come from the catalogue row and do not change with
// upgrades. A negative index means no icon, and for the second resource the whole Cost2 group then
// stays hidden.
void EquipmentDetailUI::buildCostIcon() {
    const auto row = equipInfo->model();
    if (!row) return;
    if (const int a = EquipmentSlot::resourceIndex(row->reinforce_resource_a); a >= 0) setShown(cost1Icons_[a], true);
    if (const int b = EquipmentSlot::resourceIndex(row->reinforce_resource_b); b >= 0) {
        setShown(cost2Obj_, true);
        setShown(cost2Icons_[b], true);
    }
}

// Writes the caption into all three cost texts; whether the second cost and the gem cost are
// visible is decided elsewhere.
void EquipmentDetailUI::writeMaxCost() {
    for (Text* t : {cost1_, cost2_, gemCost_}) writeDetailText(t, Locale::get("MAX_UPPER_ENG"));
}

// Prices the step from the current limit break to the next, so a piece at 2 uses the row of level
// 3. The same amount goes into both cost texts because it is charged in each resource, while the
// gems come from the step row. Callers must have checked equipInfo.
void EquipmentDetailUI::writeLimitbreakCost() {
    const auto row = equipInfo->model();
    const auto step = EquipmentDataSet::getEquipmentLimitbreakModel(equipInfo->equip_limitbreak + 1);
    if (!row || !step) {
        writeMaxCost();
        return;
    }
    const std::string cost = detailShort(EquipmentDataSet::getLimitbreakCost(*equipInfo));
    writeDetailText(cost1_, cost);
    writeDetailText(cost2_, cost);
    writeDetailText(gemCost_, std::to_string(step->yellow_gem_cost));
}

// Picks one of three displays: reinforcement cost, limit-break cost or maximum. It is also the
// fallback when the piece or its cost row is missing, which shows the maximum caption.
void EquipmentDetailUI::buildCost() {
    writeDetailText(reinforceText_, Locale::get("REINFORCEMENT"));
    const auto row = equipInfo ? equipInfo->model() : nullptr;
    const auto cost = row ? EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade) : nullptr;
    if (!cost) {
        writeMaxCost();
        return;
    }
    // Reinforcement counts from 0 and ends at max_reinforce - 1. With a maximum of 100, a piece at
    // 98 still has a step (99 < 100), while one at 99 goes on to limit break. onClickReinforce
    // uses the same test, so the caption and the click agree.
    if (equipInfo->equip_reinforcement + 1 < cost->max_reinforce) {
        const std::string c = detailShort(EquipmentDataSet::getReinforceCost(*equipInfo));
        writeDetailText(cost1_, c);
        writeDetailText(cost2_, c);
        return;
    }
    const int cap = EquipmentDataSet::getLimitbreakCap(*equipInfo);
    // A grade with a cap of 0 keeps the reinforcement caption and shows the maximum. With a cap of
    // 5, a piece at 5 keeps the limit-break caption and gem field but has the maximum caption in
    // place of costs.
    if (cap >= 1) {
        setShown(gemObj_, true);
        writeDetailText(reinforceText_, Locale::get("LIMIT_BREAK"));
    }
    if (equipInfo->equip_limitbreak < cap)
        writeLimitbreakCost();
    else
        writeMaxCost();
}

void EquipmentDetailUI::buildSet() {
    const auto row = equipInfo->model();
    if (!row) return;
    writeDetailText(setName_, "<" + Locale::getEquipSetName(row->set_id) + ">");
    const auto rows = EquipmentDataSet::getEquipmentSet(row->set_id);
    // Counts worn pieces of this set among the slots shown, and is raised only after a slot has
    // been filled with its row.
    int worn = 0;
    for (size_t i = 0; i < kEquipmentDetailParts.size(); ++i) {
        auto* slot = setSlots[i];
        if (!slot) continue;
        auto it = rows.find(kEquipmentDetailParts[i]);
        // The set has no catalogue piece for this part, so the slot is drawn empty and cannot
        // count as worn.
        if (it == rows.end()) {
            slot->buildNoItemObj();
            continue;
        }
        slot->buildEquipSetInfo(it->second);
        if (slot->isEquipped()) ++worn;
    }
    const auto set = EquipmentDataSet::getEquipmentSetModel(row->set_id);
    if (!set) return;
    // The number of parts the set has in the catalogue, not the number owned. It decides which
    // bonus lines exist, while worn decides which are active.
    const int parts = static_cast<int>(rows.size());
    struct Line {
        bool shown;
        const std::string* effect;
        bool held;
        const char* count;
    };
    // With six parts and four worn, the three lines are shown and the first two are active. A
    // four-part set shows only the lines for 2 and 4. The effect pointers refer into the set row,
    // which the local shared pointer keeps alive.
    const std::array<Line, 3> lines = {Line{parts > 1, &set->two_effect_id, worn > 1, "2"},
                                       Line{parts > 3, &set->four_effect_id, worn > 3, "4"},
                                       Line{parts >= 6, &set->six_effect_id, worn > 5, "6"}};
    for (size_t l = 0; l < lines.size(); ++l) {
        if (!lines[l].shown) continue;
        const auto effect = EquipmentDataSet::getEquipmentEffectModel(*lines[l].effect);
        // The line stays hidden, as clear left it, and the remaining lines are still handled.
        if (!effect) {
            Log::w(kEquipmentDetailUITag, "set", row->set_id, "has no effect row", *lines[l].effect);
            continue;
        }
        const std::string label = Locale::getValueDataDefault("EQUIPMENT_SET", "", {lines[l].count});
        // An active bonus gets the lit object, a brighter text color and a colored label, and
        // passes 2 instead of 1 to the value text.
        const bool held = lines[l].held;
        setShown(lineObj_[l], true);
        setShown(lineOn_[l], held);
        if (lineText_[l])
            lineText_[l]->color = held ? platform::ui::Color{194 / 255.f, 156 / 255.f, 131 / 255.f, 1}
                                       : platform::ui::Color{98 / 255.f, 73 / 255.f, 60 / 255.f, 1};
        const std::string prefix = held ? "<color=#FDFCB7>" + label + "</color> : " : label + " : ";
        writeDetailText(lineText_[l],
                        Locale::getEquipEffectDesc(effect->effect_type, prefix,
                                                   equipInfo->getEquipmentEffectValueStr(*effect, true, held ? 2 : 1),
                                                   effect->target_type));
    }
}

// One button serves both reinforcement and limit break, following the same order of tests as
// buildCost. Each refusal shows a toast and sends nothing.
void EquipmentDetailUI::onClickReinforce() {
    const auto player = PlayerDataSet::player;
    if (!player || !equipInfo) return;
    const auto row = equipInfo->model();
    const auto cost = row ? EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade) : nullptr;
    if (!cost) {
        Log::w(kEquipmentDetailUITag, "grade without its cost row:", equipInfo->equipment_name);
        UIManager::playToast(Locale::get("DIALOG_EXCEPT_MAX_REINFORCEMENT"));
        return;
    }
    if (equipInfo->equip_reinforcement + 1 < cost->max_reinforce) {
        // The holding is compared with the cost of a single step in each resource, as this button
        // asks for one step only.
        if (!EquipmentDataSet::hasReinforceCost(*equipInfo, *player)) {
            UIManager::playToast(Locale::get("NOT_ENOUGH_DUNGEON_RESOURCES"));
            return;
        }
        EquipmentLogic::equipReinforce(equipInfo->equipment_name, 1);
        return;
    }
    const int cap = EquipmentDataSet::getLimitbreakCap(*equipInfo);
    if (cap < 1) {
        UIManager::playToast(Locale::get("DIALOG_EXCEPT_MAX_REINFORCEMENT"));
        return;
    }
    if (equipInfo->equip_limitbreak >= cap) {
        UIManager::playToast(Locale::get("MAX_LIMITBREAK_REACHED"));
        return;
    }
    // The cap allows another level but the table has no row for it. The player sees the same
    // message as at the cap, and the costs change to the maximum caption.
    if (!EquipmentDataSet::getEquipmentLimitbreakModel(equipInfo->equip_limitbreak + 1)) {
        Log::w(kEquipmentDetailUITag, "no limit-break row of level", equipInfo->equip_limitbreak + 1);
        writeMaxCost();
        UIManager::playToast(Locale::get("MAX_LIMITBREAK_REACHED"));
        return;
    }
    writeLimitbreakCost();
    if (!EquipmentDataSet::hasLimitbreakCost(*equipInfo, *player)) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_DUNGEON_RESOURCES"));
        return;
    }
    // The name is copied so that the confirmation callback depends neither on this popup nor on
    // equipInfo, which may be replaced while the question is open.
    const std::string name = equipInfo->equipment_name;
    // Only the first limit break of a piece asks for confirmation; later ones go straight to the
    // request.
    if (equipInfo->equip_limitbreak == 0)
        UIManager::loadYesNoPopup(Locale::get("LIMIT_BREAK_WARNING"),
                                  [name](const ObjectArray*) { EquipmentLogic::equipLimitbreak(name, 1); });
    else
        EquipmentLogic::equipLimitbreak(name, 1);
}

// Types 1 and 3 include the five-step offer. Other values reject the click, which covers a press
// while the buttons are closing or already hidden.
void EquipmentDetailUI::onClickReinforce5() {
    if (!equipInfo || (multiReinforceBtnType != 1 && multiReinforceBtnType != 3)) return;
    EquipmentLogic::equipReinforce(equipInfo->equipment_name, 5);
}

// Types 2 and 3 are set only when the remaining steps are all affordable, so the full remaining
// amount can be requested. At reinforcement 90 with a maximum of 100, that is 9.
void EquipmentDetailUI::onClickReinforceMax() {
    if (!equipInfo || (multiReinforceBtnType != 2 && multiReinforceBtnType != 3)) return;
    EquipmentLogic::equipReinforce(equipInfo->equipment_name, EquipmentDataSet::getMaxReinforceAmount(*equipInfo));
}

// Runs on the equip_reinforce callback, for upgrades and resets alike. The record must be fetched
// again first, because everything after it reads levels from equipInfo.
void EquipmentDetailUI::afterReinforce(const ObjectArray* args) {
    if (!equipInfo) return;
    // The second argument tells whether this was a reset. The pointer form of any_cast gives null
    // for another type instead of throwing, so a missing or different argument counts as a normal
    // upgrade.
    const bool* isReset = args && args->size() > 1 ? std::any_cast<bool>(&(*args)[1]) : nullptr;
    reread();
    buildResource();
    buildEquipDesc();
    // buildCost only ever shows the gem field. After a reset from limit break back to
    // reinforcement it would otherwise remain visible.
    setShown(gemObj_, false);
    buildCost();
    int type = 0;
    if (!(isReset && *isReset)) {
        playAni(itemAni_, "EquipItemAni");
        const auto row = equipInfo->model();
        const auto cost = row ? EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade) : nullptr;
        const auto player = PlayerDataSet::player;
        const int r = equipInfo->equip_reinforcement;
        // Multi-step buttons make sense only with at least two steps left. With a maximum of 100,
        // reinforcement 97 passes (99 < 100) and 98 does not, since the main button covers its
        // last step.
        if (cost && player && r + 2 < cost->max_reinforce) {
            const int n = EquipmentDataSet::getReinforceCount(*equipInfo, *player);
            // The value combines 1 for "five steps affordable" and 2 for "all remaining steps
            // affordable". With a maximum of 100 at 90, affording 9 gives 3 and affording 6 gives
            // 1; at 95, affording the last 4 gives 2.
            type = (n > 4 ? 1 : 0) + (n + r + 1 >= cost->max_reinforce ? 2 : 0);
        }
    }
    setMultiBtn(type);
    // Tells other listeners that the resource amounts may have changed; this popup has already
    // redrawn its own.
    Updater::runCallback(Key::resource_change_dungeon_resource);
    // Reinforcement is stored from 0, so one is added for the quest count: a highest value of 9 is
    // reported as 10.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::equipment_reinforce, "", false,
                                        EquipmentDataSet::equipmentHighestReinforce + 1);
}

// Redraws the copy count and the description. A count of 0 hides the text, so the old number left
// in it is not seen.
void EquipmentDetailUI::afterTranscend(const ObjectArray*) {
    if (!equipInfo) return;
    reread();
    if (equipInfo->count >= 1) writeDetailText(count_, "x" + Util::digit(equipInfo->count));
    setShown(count_, equipInfo->count >= 1);
    buildEquipDesc();
}

// Nothing drawn here depends on the lock, but the record is fetched again so that later clicks and
// popups use the stored one.
void EquipmentDetailUI::afterLock(const ObjectArray*) { reread(); }

// Moves the multi-step buttons between hidden (0), five steps (1), maximum (2) and both (3). An
// unchanged type returns early, so the opening or closing animation is not played again.
void EquipmentDetailUI::setMultiBtn(int type) {
    if (type == multiReinforceBtnType) return;
    if (type == 0) {
        // The closing animation must match the buttons now up, so the old type is read before it
        // is set to 0.
        const char* down = multiReinforceBtnType == 3 ? "SubBtnDown"
                           : multiReinforceBtnType == 2 ? "SubBtnDownMax"
                                                        : "SubBtnDown5";
        playAni(subBtnAni_, down);
        multiBtnHideTimer.tickOff();
        multiReinforceBtnType = 0;
        return;
    }
    playAni(subBtnAni_, type == 1 ? "SubBtnUp5" : type == 2 ? "SubBtnUpMax" : "bBtnUpUp");
    // Starts the countdown that ends in multiBtnHide, the callback set in init.
    multiBtnHideTimer.setCount(5);
    multiReinforceBtnType = type;
}

void EquipmentDetailUI::onClickReset() {
    if (!equipInfo) return;
    // Either kind of progress is enough to open the reset popup; with both at 0 there is nothing
    // to give back and a toast says so.
    if (equipInfo->equip_reinforcement > 0 || equipInfo->equip_transcendence > 0)
        UIManager::load(UI::Type::equip_reset, EquipmentResetUI::makeParam(equipInfo));
    else
        UIManager::playToast(Locale::get("EQUIPMENT_RESET_ALREADY"));
}

void EquipmentDetailUI::onClickTranscend() {
    if (!equipInfo) return;
    const auto row = equipInfo->model();
    const auto cost = row ? EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade) : nullptr;
    // A missing catalogue or cost row becomes a maximum of 0, which the next test reports as a
    // piece that cannot transcend.
    const int max = cost ? cost->max_transcendence : 0;
    if (max < 1) {
        UIManager::playToast(Locale::get("DIALOG_CAN_NOT_TRANSCEND"));
        return;
    }
    if (equipInfo->equip_transcendence >= max) {
        UIManager::playToast(Locale::get("DIALOG_MAX_TRANSCEND_LEVEL"));
        return;
    }
    // Below the maximum, the next step must also have a row to supply its data. With a maximum of
    // 5, a piece at 4 opens the popup only if the row of step 5 exists.
    if (!EquipmentDataSet::getNextTranscendence(*equipInfo)) {
        Log::w(kEquipmentDetailUITag, "no transcendence row of the next step:", equipInfo->equipment_name);
        UIManager::playToast(Locale::get("DIALOG_MAX_TRANSCEND_LEVEL"));
        return;
    }
    UIManager::load(UI::Type::equip_transcend, EquipmentTranscendUI::makeParam(equipInfo));
}

void EquipmentDetailUI::onClickExit() { UIManager::unload(UI::Type::equip_detail, false); }

// Each registration needs a matching removal in unlinkCallback with the same key, object and
// method.
void EquipmentDetailUI::linkCallback() {
    Updater::addCallback(Key::equip_reinforce, this, &EquipmentDetailUI::afterReinforce);
    Updater::addCallback(Key::equip_transcend, this, &EquipmentDetailUI::afterTranscend);
    Updater::addCallback(Key::equip_lock, this, &EquipmentDetailUI::afterLock);
}

void EquipmentDetailUI::unlinkCallback() {
    Updater::removeCallback(Key::equip_reinforce, this, &EquipmentDetailUI::afterReinforce);
    Updater::removeCallback(Key::equip_transcend, this, &EquipmentDetailUI::afterTranscend);
    Updater::removeCallback(Key::equip_lock, this, &EquipmentDetailUI::afterLock);
}

// The callbacks and the button handlers hold a plain pointer to this popup, so both are dropped
// before it is destroyed. A button added in init must be added to this list too.
void EquipmentDetailUI::onDestroy() {
    unlinkCallback();
    for (PopupButton* b : {&reinforce_, &reset_, &transcend_, &close_, &x5_, &max_, &x5b_, &maxb_}) b->release();
}

}  // namespace game
