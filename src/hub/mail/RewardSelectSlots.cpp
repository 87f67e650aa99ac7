// The picker's row slots.
#include "hub/mail/RewardSelectSlots.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/Invention.h"
#include "platform/ui/Find.h"
#include "player/PickableDataSet.h"
#include "player/Reward.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireObject;
using platform::ui::setShown;
using platform::GameObject;
using platform::ui::Image;
using platform::ui::Text;

// Draws the rows of a reward picker and reports a tap as a string key. For each kind of choice
// makeParam() packs the data, the callback and the selected flag under fixed names, and build()
// reads them back under the same names. build() binds the layout on first use, drops what the
// previous row left behind, looks up the models and draws only if they were found. A slot object
// is reused for different rows, so whatever one row changes the next build() has to set again.
// Click handlers check the row's data first, which keeps blank rows silent.
bool selectedOf(const UIParam& param) { return UI::paramOr<bool>(param, "is_selected", false); }

// A missing key gives an empty function, and calling one throws std::bad_function_call, so the
// handlers test clickCb before use.
SelectCb cbOf(const UIParam& param, const char* key) { return UI::paramOr<SelectCb>(param, key, nullptr); }

// A count as the text of a whole number when it is one.
std::string countText(double count) {
    // The order matters: infinities and NaN are turned away before the cast, which is undefined
    // for them. Below 1e15 a double holds whole numbers exactly, so 12.0 gives "12" and -3.0 gives
    // "-3", while 12.5 goes to Util::digit.
    if (std::isfinite(count) && count == std::floor(count) && std::fabs(count) < 1e15)
        return std::to_string(static_cast<long long>(count));
    return Util::digit(static_cast<float>(count));
}

}  // namespace

// ---- guardian portrait slots

std::shared_ptr<ParamDict> RewardSelectGuardianSlot::makeParam(std::shared_ptr<Guardian> g, SelectCb cb,
                                                               bool isSelected, int soulstoneCount) {
    // The names here must match those in build(); one that differs would not fail but quietly give
    // build() its default value.
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["cb"] = std::move(cb);
    (*p)["is_selected"] = isSelected;
    (*p)["soulstone_count"] = soulstoneCount;
    return p;
}

void RewardSelectGuardianSlot::build(const UIParam& param) {
    init();
    clear();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    if (!guardianInfo) {
        setPortraitActive(false);
        return;
    }
    // Needed on every resolved build, since the same slot may have hidden its portrait for a blank
    // row before.
    setPortraitActive(true);
    clickCb = cbOf(param, "cb");
    buildCommon(false, false);
    setSelected(selectedOf(param));
    buildSoulstoneRewardCount(paramOr<int>(param, "soulstone_count", 0));
}

void RewardSelectGuardianSlot::OnPointerClick() {
    if (!guardianInfo) return;  // a choice that did not resolve
    GuardianListSlot::OnPointerClick();
}

std::shared_ptr<ParamDict> RewardSelectClothesSlot::makeParam(int clothesId, bool isSelected, SelectCb cb) {
    // The id is stored as a plain int and resolved in build(), so an unknown id shows up there as
    // a blank row and not here.
    auto p = newParam();
    (*p)["clothes_id"] = clothesId;
    (*p)["is_selected"] = isSelected;
    (*p)["cb"] = std::move(cb);
    return p;
}

void RewardSelectClothesSlot::build(const UIParam& param) {
    init();
    clear();
    _clothesId = paramOr<int>(param, "clothes_id", -1);
    auto clothes = GuardianClothesDataSet::getGuardianClothesModel(_clothesId);
    // Two lookups in a row: the id gives the clothes entry, whose guardian_type gives the guardian
    // model. Both must succeed, because the figure is built from the model and the grade comes
    // from the clothes.
    auto model = clothes ? GuardianDataSet::getModel(clothes->guardian_type) : nullptr;
    resolved_ = clothes && model;
    if (!resolved_) {
        setPortraitActive(false);
        return;
    }
    setPortraitActive(true);
    clickCb = cbOf(param, "cb");
    SDManager::buildSkinGuardianSD(guardianSd, *model, ClothesInfo::getSkeletonSkinNameWithClothesId(_clothesId),
                                   SDManager::ANIM_IDLE, true, true, true);
    drawGrade(clothes->grade);
    setSelected(selectedOf(param));
}

void RewardSelectClothesSlot::OnPointerClick() {
    // A tap on the row that is already selected is dropped, so the callback hears only of changes.
    // The equipment, invention, item and dmon slots do not filter this.
    if (isBlocked || isSelected || !resolved_ || !clickCb) return;
    clickCb(std::to_string(_clothesId));
}

std::shared_ptr<ParamDict> RewardSelectGuardianRankSlot::makeParam(
    std::shared_ptr<const PickableGuardianRankTicketModel> pgrModel, bool isSelected, SelectCb cb) {
    auto p = newParam();
    (*p)["pickable_guardian_rank"] = std::move(pgrModel);
    (*p)["is_selected"] = isSelected;
    (*p)["cb"] = std::move(cb);
    return p;
}

int RewardSelectGuardianRankSlot::displayedGrade(int modelGrade, int rank) {
    // The thresholds are exclusive: for model grade 5, rank 6 still shows 6 and rank 7 shows 7;
    // for model grade 4, rank 4 shows 4 and rank 5 shows 5.
    if (modelGrade == 5) return rank > 6 ? 7 : 6;
    if (modelGrade == 4) return rank > 4 ? 5 : 4;
    return 0;
}

void RewardSelectGuardianRankSlot::build(const UIParam& param) {
    init();
    clear();
    _pgrModel = paramOr<std::shared_ptr<const PickableGuardianRankTicketModel>>(param, "pickable_guardian_rank",
                                                                               nullptr);
    auto model = _pgrModel ? GuardianDataSet::getModel(_pgrModel->guardian_type) : nullptr;
    resolved_ = model != nullptr;
    // A found model implies that _pgrModel is set, so reading its rank here cannot hit null. The 0
    // otherwise clears the grade of the row drawn before.
    _grade = model ? displayedGrade(model->grade, _pgrModel->rank) : 0;
    if (!resolved_) {
        setPortraitActive(false);
        return;
    }
    setPortraitActive(true);
    clickCb = cbOf(param, "cb");
    // The look follows the ticket's rank, not the model's default, so two rows of one guardian
    // with different ranks can differ.
    const auto look = ClothesInfo::getGradeClothesInfo(_pgrModel->guardian_type, _pgrModel->rank);
    SDManager::buildSkinGuardianSD(guardianSd, *model, look.skeletonSkinName, SDManager::ANIM_IDLE, true, true,
                                   true);
    drawGrade(_grade);
    setSelected(selectedOf(param));
}

void RewardSelectGuardianRankSlot::OnPointerClick() {
    if (isBlocked || isSelected || !resolved_ || !clickCb) return;
    // The key holds three fields split by single spaces: type, displayed grade, rank. The grade is
    // the one from displayedGrade(), so type "abc" of model grade 5 at rank 3 gives "abc 6 3".
    // Whoever receives the key depends on this order.
    clickCb(_pgrModel->guardian_type + " " + std::to_string(_grade) + " " + std::to_string(_pgrModel->rank));
}

// ---- equipment and invention slots

std::shared_ptr<ParamDict> RewardSelectEquipmentSlot::makeParam(std::shared_ptr<const EquipmentModel> equipInfo,
                                                                SelectCb cb, bool isSelected) {
    auto p = newParam();
    (*p)["equipment"] = std::move(equipInfo);
    (*p)["cb"] = std::move(cb);
    (*p)["is_selected"] = isSelected;
    return p;
}

void RewardSelectEquipmentSlot::init() {
    if (onInit) return;
    // The handler captures this; onDestroy() releases the button for that reason.
    parts.bind(gameObject(), [this] { onClickBtn(); });
    onInit = true;
    parts.initLocale();
}

// A call before the first build() runs init(), which applies the locale itself, so both branches
// apply it exactly once.
void RewardSelectEquipmentSlot::reloadLocale() {
    if (onInit)
        parts.initLocale();
    else
        init();
}

void RewardSelectEquipmentSlot::build(const UIParam& param) {
    init();
    // Everything is reset before the new parameters are read, so the early return for a blank row
    // leaves no model, callback or selection from the row before.
    equipInfo = nullptr;
    clickCb = nullptr;
    isSelected = false;
    parts.clear();
    equipInfo = paramOr<std::shared_ptr<const EquipmentModel>>(param, "equipment", nullptr);
    if (!equipInfo) return;
    setShown(parts.item, true);
    if (parts.icon) parts.icon->sprite = equipInfo->icon();
    // The 0 is as necessary as the 45: a slot that last showed a weapon would otherwise keep its
    // tilt for the next piece of equipment.
    if (parts.iconRect) parts.iconRect->rotationZ = equipInfo->equipment_type == "Weapon" ? 45.f : 0.f;
    parts.showGrade(equipInfo->equipment_grade);
    setSelected(selectedOf(param));
    clickCb = cbOf(param, "cb");
}

platform::ui::RectTransform* RewardSelectEquipmentSlot::rectTransform() const {
    return platform::ui::rectOf(gameObject());
}

// Can be called on its own to move the selection without a new build(); it touches only the flag
// and the marker.
void RewardSelectEquipmentSlot::setSelected(bool flag) {
    isSelected = flag;
    parts.showSelected(flag);
}

void RewardSelectEquipmentSlot::onClickBtn() {
    // The key is the equipment's name, while invention rows send a numeric id as text.
    if (equipInfo && clickCb) clickCb(equipInfo->equipment_name);
}

std::shared_ptr<ParamDict> RewardSelectInventionSlot::makeParam(std::shared_ptr<const InventionModel> invention,
                                                                SelectCb cb, bool isSelected) {
    auto p = newParam();
    (*p)["invention"] = std::move(invention);
    (*p)["cb"] = std::move(cb);
    (*p)["is_selected"] = isSelected;
    return p;
}

// Uses the same RewardSelectEquipParts as the equipment slot, so a change to those parts affects
// both kinds of row.
void RewardSelectInventionSlot::init() {
    if (onInit) return;
    parts.bind(gameObject(), [this] { onClickBtn(); });
    onInit = true;
    parts.initLocale();
}

void RewardSelectInventionSlot::reloadLocale() {
    if (onInit)
        parts.initLocale();
    else
        init();
}

// Follows the same order as the equipment slot: wipe, read, stop on a missing model, then draw.
// The icon comes from the id and its rotation is not touched, as no invention is drawn tilted.
void RewardSelectInventionSlot::build(const UIParam& param) {
    init();
    inventionInfo = nullptr;
    clickCb = nullptr;
    isSelected = false;
    parts.clear();
    inventionInfo = paramOr<std::shared_ptr<const InventionModel>>(param, "invention", nullptr);
    if (!inventionInfo) return;
    setShown(parts.item, true);
    if (parts.icon) parts.icon->sprite = ResourceManager::getInventionSprite(inventionInfo->id);
    parts.showGrade(inventionInfo->grade);
    setSelected(selectedOf(param));
    clickCb = cbOf(param, "cb");
}

platform::ui::RectTransform* RewardSelectInventionSlot::rectTransform() const {
    return platform::ui::rectOf(gameObject());
}

void RewardSelectInventionSlot::setSelected(bool flag) {
    isSelected = flag;
    parts.showSelected(flag);
}

void RewardSelectInventionSlot::onClickBtn() {
    // The id goes out in decimal, so id 7 is sent as "7".
    if (inventionInfo && clickCb) clickCb(std::to_string(inventionInfo->id));
}

// ---- item slot

std::shared_ptr<ParamDict> RewardSelectItemSlot::makeParam(std::string reward, SelectCb cb, bool isSelected) {
    auto p = newParam();
    (*p)["reward_str"] = std::move(reward);
    (*p)["cb"] = std::move(cb);
    (*p)["is_selected"] = isSelected;
    return p;
}

void RewardSelectItemSlot::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    item_ = requireObject(root, "Item");
    icon_ = requireElement<Image>(root, "Item/Sample");
    select_ = requireObject(root, "Item/Select");
    count_ = requireElement<Text>(root, "Item/text");
    desc_ = requireElement<Text>(root, "Text");
    button_.bind(root, "ButtonArea", [this] { onClickBtn(); });
    // Has to be set before reloadLocale(), which calls init() while the flag is false; the other
    // way round the two would call each other without end.
    onInit = true;
    reloadLocale();
}

void RewardSelectItemSlot::reloadLocale() {
    if (!onInit) {
        init();
        return;
    }
    Locale::setFontByLocale(count_);
    Locale::setFontByLocale(desc_);
}

void RewardSelectItemSlot::build(const UIParam& param) {
    init();
    rewardStr = paramOr<std::string>(param, "reward_str", "");
    clickCb = cbOf(param, "cb");
    // A blank row skips the parser. A code that does not parse ends up the same way, with no value
    // and so with resolved_ false.
    auto reward = rewardStr.empty() ? std::nullopt : Reward::RewardOf(rewardStr);
    resolved_ = reward.has_value();
    // This slot has no separate clearing step, so visibility is set in both directions here. An
    // unresolved row may keep old icon and text values, but they are hidden.
    setShown(item_, resolved_);
    setShown(desc_, resolved_);
    if (button_.button) setShown(button_.button, resolved_);
    if (!resolved_) return;
    auto sprite = reward->getSprite(false);
    if (icon_) {
        icon_->sprite = sprite;
        // The rectangle follows the sprite, so icons keep their proportions: 100 by 80 becomes 190
        // by 152 at ICON_SCALE 1.9. Without a sprite the size stays as it was.
        if (auto* rect = platform::ui::rectOf(icon_->gameObject()); rect && sprite)
            rect->setSize({sprite->width * ICON_SCALE, sprite->height * ICON_SCALE});
    }
    if (count_) count_->text = countText(reward->count);
    if (desc_) desc_->text = reward->getMsg(false);
    // The marker is changed nowhere else, so a new selection becomes visible only through another
    // build() of the row.
    setShown(select_, selectedOf(param));
}

platform::ui::RectTransform* RewardSelectItemSlot::rectTransform() const {
    return platform::ui::rectOf(gameObject());
}

void RewardSelectItemSlot::onClickBtn() {
    // Sends back the very string from the parameters, not one rebuilt from the parsed reward, so
    // the receiver can compare it with its own list. resolved_ is checked because clickCb is
    // stored for unresolved rows as well.
    if (resolved_ && clickCb) clickCb(rewardStr);
}

// ---- dmon slots

std::shared_ptr<ParamDict> RewardSelectDemonSlot::makeParam(std::shared_ptr<Dmon> dmon, SelectCb clickCb,
                                                            bool isSelected) {
    // The two dmon slots name the callback "click_cb", unlike the "cb" of the others; their
    // build() methods read that name.
    auto p = newParam();
    (*p)["dmon"] = std::move(dmon);
    (*p)["click_cb"] = std::move(clickCb);
    (*p)["is_selected"] = isSelected;
    return p;
}

void RewardSelectDemonSlot::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    frame1_ = requireObject(root, "Portrait/bg/frame1");
    frame2_ = requireObject(root, "Portrait/bg/frame2");
    // The order is significant, because drawCommon() uses the numeric group type as the index into
    // this array.
    groupIcons_ = {requireObject(root, "Portrait/GroupIcon/patch"), requireObject(root, "Portrait/GroupIcon/publi"),
                   requireObject(root, "Portrait/GroupIcon/cheat")};
    // onClickBtn() is virtual, so this one binding also reaches the override in the fragment slot,
    // which needs no init() of its own.
    button_.bind(root, "Portrait/ButtonArea", [this] { onClickBtn(); });
    for (int i = 0; i < 7; ++i) stars_[i] = requireObject(root, "Star/icon_grade_" + std::to_string(i + 1));
    lock_ = requireObject(root, "Portrait/Lock");
    fragmentText_ = requireElement<Text>(root, "Portrait/text_genome");
    phaseText_ = requireElement<Text>(root, "Text");
    frameSelect_ = requireObject(root, "Portrait/Frame_select");
    idleObj_ = requireObject(root, "Portrait/bg/DemonIdle");
    if (idleObj_) {
        // Takes the component already on the node and adds one only if there is none, which avoids
        // a second DmonIdle on the same object. With the node missing, idle_ stays null and the
        // builds skip it.
        idle_ = idleObj_->getComponent<DmonIdle>();
        if (!idle_) idle_ = idleObj_->addComponent<DmonIdle>();
    }
    onInit = true;
}

// Hides every optional part, after which the builds only switch on what they need. It leaves
// dmonInfo and clickCb alone; those are replaced in build().
void RewardSelectDemonSlot::clear() {
    for (auto* go : {frame1_, frame2_, lock_, frameSelect_, idleObj_}) setShown(go, false);
    for (auto* go : groupIcons_) setShown(go, false);
    for (auto* go : stars_) setShown(go, false);
    setShown(phaseText_, false);
    setShown(fragmentText_, false);
}

void RewardSelectDemonSlot::drawCommon(const std::string& group, bool selected) {
    setShown(frame1_, true);
    const int g = static_cast<int>(ZUtil::getGroupType(group));
    // A group type outside 0 to 2 leaves all three icons hidden. Since just one icon is switched
    // on here, clear() must have run first or the icon of an earlier row would remain.
    if (g >= 0 && g < 3) setShown(groupIcons_[g], true);
    setShown(frameSelect_, selected);
}

void RewardSelectDemonSlot::build(const UIParam& param) {
    init();
    clear();
    dmonInfo = paramOr<std::shared_ptr<Dmon>>(param, "dmon", nullptr);
    clickCb = cbOf(param, "click_cb");
    if (!dmonInfo) return;
    // The group is found in two steps, from the dmon's type to its model and from there to the
    // matching guardian. If either is missing the name stays empty and the row is still drawn.
    std::string group;
    if (auto dm = DmonDataSet::getDmonModel(dmonInfo->dmon_type))
        if (auto gm = GuardianDataSet::getGuardianModel(dm->matching_guardian)) group = gm->group;
    drawCommon(group, selectedOf(param));
    if (idle_) idle_->setInfo(*dmonInfo);
}

platform::ui::RectTransform* RewardSelectDemonSlot::rectTransform() const {
    return platform::ui::rectOf(gameObject());
}

// Must come after build(), whose clear() hides this text again.
void RewardSelectDemonSlot::buildFragment(int count) {
    if (!fragmentText_) return;
    fragmentText_->text = Util::digit(count);
    setShown(fragmentText_, true);
}

void RewardSelectDemonSlot::onClickBtn() {
    if (dmonInfo && clickCb) clickCb(dmonInfo->dmon_type);
}

std::shared_ptr<ParamDict> RewardSelectDmonFragmentSlot::makeParam(
    std::shared_ptr<const PickableDmonFragmentTicketModel> pdfModel, SelectCb clickCb, bool isSelected) {
    auto p = newParam();
    (*p)["pickable_dmon_fragment_ticket"] = std::move(pdfModel);
    (*p)["click_cb"] = std::move(clickCb);
    (*p)["is_selected"] = isSelected;
    return p;
}

void RewardSelectDmonFragmentSlot::build(const UIParam& param) {
    init();
    clear();
    // This slot works from _pdfModel, so the inherited pointer is emptied to keep it from
    // suggesting a dmon that the row does not show.
    dmonInfo = nullptr;
    _pdfModel = paramOr<std::shared_ptr<const PickableDmonFragmentTicketModel>>(param, "pickable_dmon_fragment_ticket",
                                                                                nullptr);
    clickCb = cbOf(param, "click_cb");
    if (!_pdfModel) return;
    std::string group;
    if (auto gm = GuardianDataSet::getGuardianModel(_pdfModel->dmon_type)) group = gm->group;
    drawCommon(group, selectedOf(param));
    if (idle_) idle_->setInfo(_pdfModel->dmon_type);
    buildFragment(_pdfModel->fragment_count);
}

void RewardSelectDmonFragmentSlot::onClickBtn() {
    // The override is needed because the base version tests dmonInfo, which is null here, and
    // would ignore every tap.
    if (_pdfModel && clickCb) clickCb(_pdfModel->dmon_type);
}

}  // namespace game
