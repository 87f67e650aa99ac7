// Clothes transcendence: the screen, its material places and the result popup.
#include "recruit/ClothesTranscendUI.h"

#include <algorithm>
#include <cctype>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesListUI.h"
#include "recruit/GuardianClothesLogic.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using Key = Updater::CallbackKey;
using DS = GuardianClothesDataSet;
// Runs clothes transcendence on a screen with one fixed outfit and three chosen material places,
// and shows the outcome in a popup. Place 0 holds the outfit itself; clicking place 1, 2 or 3
// opens the clothes list, and a pick arrives through clothes_transcend_list_slot_clicked and is
// kept in select1Info to select3Info. The reply to a transcendence request runs clothes_transcend,
// on which the screen reads the outfit again, prepares the next level or closes, and opens the
// popup. Both callbacks reach the screen only between linkCallback and unlinkCallback.
constexpr const char* kClothesTranscendUITag = "[ClothesTranscendUI]";

const bool kClothesTranscendUIRegistered = UIRegistry::add<ClothesTranscendUI>("ClothesTranscendUI");
const bool kClothesTranscendResultRegistered =
    UIRegistry::add<GuardianClothesTranscendResultUI>("GuardianClothesTranscendResultUI");

// Finds a place in the layout and returns its slot component, ready for build. A missing place is
// logged and gives null, so users of the result test it first.
template <class T>
T* attachClothesTranscendPart(platform::GameObject* root, const std::string& path) {
    auto place = platform::ui::findElement(root, path);
    if (!place) {
        platform::ui::detail::warnMissing(root, path, false);
        return nullptr;
    }
    auto* slot = place->getComponent<T>();
    // A component already on the object is reused; adding another would leave two slots driving
    // the same elements.
    if (!slot) slot = place->addComponent<T>();
    slot->init();
    return slot;
}

// An empty chosen place: every field zero or none but the grade it asks for.
ClothesInfo emptyPlace(int grade) {
    ClothesInfo info;
    info.clothesGrade = grade;
    return info;
}

// Brings both sides of a search to one form, so spaces and letter case do not matter: "Dark Robe"
// becomes "darkrobe".
std::string compact(const std::string& text) {
    std::string out;
    // The bytes of multibyte characters must reach isspace and tolower as unsigned values;
    // negative ones are undefined there.
    for (unsigned char c : text)
        if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

}  // namespace

// ---- material slot

UIParam GuardianClothesTranscenMaterialSlot::makeParam(
    const ClothesInfo& clothesInfo, std::shared_ptr<const GuardianClothesTranscendenceModel> transModel,
    std::vector<int> selectedList, int slotIdx, int requireCount) {
    // build reads these values back by the same keys and types, so change both together.
    auto p = newParam();
    (*p)["clothes_info"] = clothesInfo;
    (*p)["trans_model"] = std::move(transModel);
    (*p)["selected_list"] = std::move(selectedList);
    (*p)["slot_idx"] = slotIdx;
    (*p)["require_count"] = requireCount;
    return p;
}

void GuardianClothesTranscenMaterialSlot::init() {
    GuardianClothesBaseSlot::init();
    // attachClothesTranscendPart and build both call init; the flag keeps the second call from
    // adding another click listener, which would open the list twice.
    if (materialInit_) return;
    materialInit_ = true;
    materialCountText = requireElement<platform::ui::Text>(gameObject(), "MaterialCount");
    initLocale();
    Locale::setFontByLocale(materialCountText);
    addListener([this] { onClickThisBtn(); });
}

void GuardianClothesTranscenMaterialSlot::build(const UIParam& param) {
    init();
    clear();
    clothesInfo = paramOr<ClothesInfo>(param, "clothes_info", ClothesInfo{});
    transceModel =
        paramOr<std::shared_ptr<const GuardianClothesTranscendenceModel>>(param, "trans_model", nullptr);
    selectedList = paramOr<std::vector<int>>(param, "selected_list", {});
    slotIdx = paramOr<int>(param, "slot_idx", 0);
    requireCount = paramOr<int>(param, "require_count", 0);
    // Drawn before the check for an empty place, so an empty place still shows the grade it asks
    // for.
    buildSlotImage(clothesInfo.clothesGrade);
    // Covers the empty place, which has id 0, and the null value, which has id -1.
    if (clothesInfo.clothesId < 1) {
        buildEmpty();
        return;
    }
    buildSD();
    GuardianClothesBaseSlot::buildSlotImage();
    buildSlot();
}

// Hides the figure and the count a previous outfit may have left in this slot.
void GuardianClothesTranscenMaterialSlot::buildEmpty() {
    if (clothesSD) setShown(clothesSD->gameObject(), false);
    setShown(materialCountText, false);
}

void GuardianClothesTranscenMaterialSlot::buildSlot() {
    // Built-in looks have no clothes row, so their grade mark is hidden.
    setShown(gradeObj, !clothesInfo.isBaseClothes());
    buildCount();
    buildMaterial();
    gameObject()->setActive(true);
}

void GuardianClothesTranscenMaterialSlot::buildMaterial() {
    if (!materialCountText) return;
    // Sets the owned count against the number this place needs.
    materialCountText->text = ZUtil::checkCountEnableText(clothesInfo.count, requireCount);
    setShown(materialCountText, true);
}

// Reads the outfit again by its id, because clothesInfo is a copy and its count goes stale once
// clothes are spent or gained.
void GuardianClothesTranscenMaterialSlot::updateSlot() {
    if (clothesInfo.clothesId == 0) return;
    clothesInfo = ClothesInfo::getClothesModelInfo(clothesInfo.clothesId);
    buildSlot();
}

void GuardianClothesTranscenMaterialSlot::setContentActive(bool isActive) {
    if (onInit && clothesSD) setShown(clothesSD->gameObject(), isActive);
}

// Shows the slot when the search text occurs in the outfit's name or its guardian type; an empty
// search shows it too. A place without a name is left as it is.
void GuardianClothesTranscenMaterialSlot::buildCondition(const std::string& searchCondition) {
    if (clothesInfo.nameStr.empty()) return;
    const std::string search = compact(searchCondition);
    const bool shown = search.empty() || compact(clothesInfo.nameStr).find(search) != std::string::npos ||
                       compact(clothesInfo.guardianType).find(search) != std::string::npos;
    gameObject()->setActive(shown);
}

int GuardianClothesTranscenMaterialSlot::gradeAsked() const {
    const int grade = transceModel ? transceModel->clothes_grade : clothesInfo.clothesGrade;
    // Places 0 and 1 take the grade of the transcendence row, places 2 and 3 one grade lower: a
    // row of grade 4 asks for 4, 4, 3 and 3.
    return slotIdx >= 2 ? grade - 1 : grade;
}

void GuardianClothesTranscenMaterialSlot::onClickThisBtn() {
    SoundControl::playEffectBtn(1);
    // Place 0 is the outfit being raised and cannot be exchanged, so a click on it only makes the
    // sound.
    if (slotIdx < 1) return;
    const int grade = gradeAsked();
    // The title's two placeholders take the grade asked for and the number of pieces needed, in
    // this order.
    const std::string title =
        Locale::getValue("SELECT_CLOTHES", std::vector<std::string>{std::to_string(grade), std::to_string(requireCount)})
            .value_or("");
    // The list is told the grade and the place it picks for; onClickListSlot later needs that
    // place number beside the picked id. selectedList carries the ids already placed on the
    // screen.
    UIManager::load(UI::Type::guardian_clothes_list,
                    GuardianClothesListUI::makeParam(title, ObjectArray{grade, slotIdx},
                                                     [this](const ClothesInfo& info) { afterSelect(info); },
                                                     selectedList, requireCount));
}

// ---- the screen

UIParam ClothesTranscendUI::makeParam(const ClothesInfo& clothesInfo) {
    auto p = newParam();
    (*p)["clothesInfo"] = clothesInfo;
    return p;
}

void ClothesTranscendUI::init() {
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUp/Title");
    materialTitleText = requireElement<platform::ui::Text>(root, "PopUp/MaterialTitle");
    descText = requireElement<platform::ui::Text>(root, "PopUp/Desc");
    bonusText = requireElement<platform::ui::Text>(root, "PopUp/Bonus");
    // The layout counts from 1 and the code from 0: place 0 is Label1 and Material1, place 3 is
    // Label4 and Material4.
    for (int i = 0; i < kPlaces; ++i) {
        labelTexts[i] = requireElement<platform::ui::Text>(root, "PopUp/Label" + std::to_string(i + 1));
        materialSlotArr[i] = attachClothesTranscendPart<GuardianClothesTranscenMaterialSlot>(
            root, "PopUp/Material" + std::to_string(i + 1));
    }
    baseSlot = attachClothesTranscendPart<GuardianClothesBaseSlot>(root, "PopUp/Base");
    transcendBtn.bind(root, "PopUp/btn_Transcend", [this] { onClickTranscend(); });
    transcendBtnText = requireElement<platform::ui::Text>(root, "PopUp/btn_Transcend/Text");
    transcendMultiBtn.bind(root, "PopUp/btn_TranscendMulti", [this] { onClickTranscendMulti(); });
    transcendMultiBtnText = requireElement<platform::ui::Text>(root, "PopUp/btn_TranscendMulti/Text");
    exitBtn.bind(root, "PopUp/btn_Exit", [this] { onClickExit(); });
    initLocale();
}

void ClothesTranscendUI::initLocale() {
    for (auto* t : {titleText, materialTitleText, transcendBtnText, transcendMultiBtnText, descText, bonusText})
        Locale::setFontByLocale(t);
    for (auto* t : labelTexts) Locale::setFontByLocale(t);
    if (titleText) titleText->text = Locale::get("CLOTHES_TRANSCEND");
    if (materialTitleText) materialTitleText->text = Locale::get("TRANSCEND_MATERIAL");
    // The first label names the fixed place; the loop below gives the other three the text for a
    // chosen one.
    if (labelTexts[0]) labelTexts[0]->text = Locale::get("FIXED_PROMOTION_GUARDIAN");
    for (int i = 1; i < kPlaces; ++i)
        if (labelTexts[i]) labelTexts[i]->text = Locale::get("SELECT_PROMOTION_GUARDIAN");
    if (transcendBtnText) transcendBtnText->text = Locale::get("CLOTHES_TRANSCEND");
    if (transcendMultiBtnText) transcendMultiBtnText->text = Locale::get("CLOTHES_TRANSCEND_MULTI");
}

void ClothesTranscendUI::build(const UIParam& param) {
    init();
    clothesInfo = paramOr<ClothesInfo>(param, "clothesInfo", ClothesInfo::nullValue());
    // Has to stand between its neighbours: it takes the grades of the empty places from the new
    // clothesInfo, and it drops transcendModel, which is looked up next.
    clear();
    // The row describes the step to the next level: an outfit at transcendence 2 looks up level 3.
    // Without a row the places need 0 pieces and both transcend buttons answer with a toast.
    transcendModel = DS::getGuardianClothesTranscendenceModel(clothesInfo.clothesGrade, clothesInfo.transcendence + 1);
    if (!transcendModel)
        Log::w(kClothesTranscendUITag, "no row for the next level", clothesInfo.clothesId, clothesInfo.transcendence + 1);
    buildClothes();
    buildMaterial();
}

// Empties the three chosen places and sets the grades they ask for: for an outfit of grade 4 these
// are 4, 3 and 3.
void ClothesTranscendUI::resetChosenPlaces() {
    select1Info = emptyPlace(clothesInfo.clothesGrade);
    select2Info = emptyPlace(clothesInfo.clothesGrade - 1);
    select3Info = emptyPlace(clothesInfo.clothesGrade - 1);
}

void ClothesTranscendUI::clear() {
    resetChosenPlaces();
    transcendModel.reset();
}

// Unlike clear, this keeps transcendModel, which afterTranscend has just set to the row of the
// next level.
void ClothesTranscendUI::refreshTranscend() {
    resetChosenPlaces();
    buildClothes();
    buildMaterial();
}

void ClothesTranscendUI::buildClothes() {
    if (baseSlot) {
        // Built from the clothes row instead of the copy in clothesInfo, so the count and the
        // level shown are the ones held now.
        baseSlot->build(GuardianClothesBaseSlot::makeParam(ClothesInfo::getClothesModelInfo(clothesInfo.clothesModel)));
        baseSlot->buildCount();
        baseSlot->buildTranscedence();
    }
    auto cost = DS::getClothesCostValueModel(clothesInfo.clothesGrade);
    // Without a cost row the bonus texts read 0%.
    const int e = cost ? cost->transcendence_effect : 0;
    // Shows the bonus now and after the next level: with an effect of 10 and transcendence 2 it
    // reads 20%>30%.
    if (bonusText)
        bonusText->text = Locale::get("EQUIPMENT_TRANSCEND_BONUS_TITLE") + " <color=#EF6BFF>" +
                          std::to_string(clothesInfo.transcendence * e) + "%>" +
                          std::to_string((clothesInfo.transcendence + 1) * e) + "%</color>";
    if (descText)
        descText->text =
            Locale::getValue("CLOTHES_TRANSCEND_DESCRIPTION", std::vector<std::string>{std::to_string(e)}).value_or("");
}

// Gives the outfit in a place; 0, like any index outside 1 to 3, means the outfit being raised.
const ClothesInfo& ClothesTranscendUI::lookOf(int index) const {
    switch (index) {
        case 1: return select1Info;
        case 2: return select2Info;
        case 3: return select3Info;
        default: return clothesInfo;
    }
}

// The row's fields count places from one and the index from zero, so index 1 reads
// slot_two_material_count.
int ClothesTranscendUI::needOf(int index) const {
    if (!transcendModel) return 0;
    switch (index) {
        case 1: return transcendModel->slot_two_material_count;
        case 2: return transcendModel->slot_three_material_count;
        case 3: return transcendModel->slot_four_material_count;
        default: return transcendModel->slot_one_material_count;
    }
}

// Hands the slot a fresh copy of everything it shows; the slot keeps no link to this screen's
// fields, so a change here needs another call.
void ClothesTranscendUI::buildPlace(int index) {
    if (auto* slot = materialSlotArr[index])
        slot->build(GuardianClothesTranscenMaterialSlot::makeParam(lookOf(index), transcendModel, getSelectedList(),
                                                                   index, needOf(index)));
}

void ClothesTranscendUI::buildMaterial() {
    for (int i = 0; i < kPlaces; ++i) buildPlace(i);
}

// The outfit's own id comes first, then those of the filled places. Empty places have id 0 and are
// left out, so with only place 2 filled the list has two ids.
std::vector<int> ClothesTranscendUI::getSelectedList() const {
    std::vector<int> list{clothesInfo.clothesId};
    for (const ClothesInfo* chosen : {&select1Info, &select2Info, &select3Info})
        if (chosen->clothesId > 0) list.push_back(chosen->clothesId);
    return list;
}

// Each slot holds its own copy of the list from its last build. After a pick only that place is
// rebuilt, so the others need the new list handed to them.
void ClothesTranscendUI::refreshSelectedList() {
    for (auto* slot : materialSlotArr)
        if (slot) slot->setSelectedList(getSelectedList());
}

// Expects the picked clothes id and then the place number, both stored as int; a shorter list or
// another type is ignored.
void ClothesTranscendUI::onClickListSlot(const ObjectArray* param) {
    if (!param || param->size() < 2) return;
    const int* id = std::any_cast<int>(&(*param)[0]);
    const int* index = std::any_cast<int>(&(*param)[1]);
    // Place 0 is refused, because it always holds the outfit being raised.
    if (!id || !index || *index < 1 || *index >= kPlaces) return;
    ClothesInfo& place = *index == 1 ? select1Info : *index == 2 ? select2Info : select3Info;
    // An id without a clothes row gives the null value, which the slot then shows as empty.
    place = ClothesInfo::getClothesModelInfo(*id);
    buildPlace(*index);
}

void ClothesTranscendUI::onClickTranscend() {
    // An empty place has count 0, so it blocks the step when the row needs a piece there and
    // passes when it needs none.
    if (!transcendModel || clothesInfo.count < transcendModel->slot_one_material_count ||
        select1Info.count < transcendModel->slot_two_material_count ||
        select2Info.count < transcendModel->slot_three_material_count ||
        select3Info.count < transcendModel->slot_four_material_count) {
        UIManager::playToast(Locale::get("DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"));
        return;
    }
    GuardianClothesLogic::transcendence(clothesInfo.clothesId, 1, [this] { transcendCb(); });
}

// Counts how many levels can be gained in a row from the outfit's own pieces. With 5 pieces and
// steps costing 1, 2 and 3 the sums are 1, 3 and 6, so the answer is 2.
int ClothesTranscendUI::multiAmount() const {
    auto cost = DS::getClothesCostValueModel(clothesInfo.clothesGrade);
    if (!cost) return 0;
    int amount = 0;
    int used = 0;
    // Starts at the next level and includes max_transcendence; an outfit already there never
    // enters the loop and gives 0.
    for (int level = clothesInfo.transcendence + 1; level <= cost->max_transcendence; ++level) {
        auto row = DS::getGuardianClothesTranscendenceModel(clothesInfo.clothesGrade, level);
        if (!row) {
            Log::w(kClothesTranscendUITag, "no row for a level below the last, the walk stops", clothesInfo.clothesId,
                   level);
            break;
        }
        // used holds the cost of the steps already counted, so the pieces must cover those and
        // this step together.
        if (clothesInfo.count < used + row->slot_one_material_count) break;
        ++amount;
        used += row->slot_one_material_count;
    }
    return amount;
}

void ClothesTranscendUI::onClickTranscendMulti() {
    // Only the outfit's own pieces count for the multiple step; what lies in the chosen places is
    // not looked at.
    if (!transcendModel || clothesInfo.count < transcendModel->slot_one_material_count) {
        UIManager::playToast(Locale::get("DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"));
        return;
    }
    const int amount = multiAmount();
    if (amount == 0) {
        UIManager::playToast(Locale::get("DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"));
        return;
    }
    // The id and the amount are copied into the answer's callback, so a yes sends what was worked
    // out when the question was asked, even if clothesInfo changes meanwhile.
    const int id = clothesInfo.clothesId;
    UIManager::loadYesNoPopup(Locale::get("ASK_CLOTHES_TRANSCEND_MULTI"), [this, id, amount](const ObjectArray*) {
        GuardianClothesLogic::transcendence(id, amount, [this] { transcendCb(); });
    });
}

// Goes through Updater instead of calling afterTranscend directly, so others linked to this key
// hear of the change too.
void ClothesTranscendUI::transcendCb() { Updater::runCallback(Key::clothes_transcend); }

void ClothesTranscendUI::afterTranscend() {
    // Count and level have changed with the step, so the outfit is read anew before the next row
    // is looked up by its level.
    clothesInfo = ClothesInfo::getClothesModelInfo(clothesInfo.clothesId);
    transcendModel = DS::getGuardianClothesTranscendenceModel(clothesInfo.clothesGrade, clothesInfo.transcendence + 1);
    // No row for a further level means there is nothing left to raise, so the screen closes
    // instead of rebuilding.
    if (transcendModel)
        refreshTranscend();
    else
        UIManager::unload(this, false);
    UIManager::load(UI::Type::clothes_transcend_result, GuardianClothesTranscendResultUI::makeParam(clothesInfo));
}

void ClothesTranscendUI::onClickExit() { UIManager::unload(this, true); }

void ClothesTranscendUI::linkCallback() {
    Updater::addCallbackNoParam(Key::clothes_transcend, this, &ClothesTranscendUI::afterTranscend);
    // Two methods share this key: onClickListSlot stores the pick, and refreshSelectedList passes
    // on the ids including it. Keep them linked in this order, since the second reads what the
    // first wrote.
    Updater::addCallback(Key::clothes_transcend_list_slot_clicked, this, &ClothesTranscendUI::onClickListSlot);
    Updater::addCallbackNoParam(Key::clothes_transcend_list_slot_clicked, this, &ClothesTranscendUI::refreshSelectedList);
}

void ClothesTranscendUI::unlinkCallback() {
    // Each removal names the same key and method as its link above; a callback added there needs
    // its counterpart here, or it stays registered after the screen is unlinked.
    Updater::removeCallback(Key::clothes_transcend, this, &ClothesTranscendUI::afterTranscend);
    Updater::removeCallback(Key::clothes_transcend_list_slot_clicked, this, &ClothesTranscendUI::onClickListSlot);
    Updater::removeCallback(Key::clothes_transcend_list_slot_clicked, this, &ClothesTranscendUI::refreshSelectedList);
}

void ClothesTranscendUI::onDestroy() {
    for (auto* b : {&transcendBtn, &transcendMultiBtn, &exitBtn}) b->release();
}

// ---- result popup

UIParam GuardianClothesTranscendResultUI::makeParam(const ClothesInfo& clothesInfo) {
    // The outfit travels under the key "equip", unlike the screen's "clothesInfo"; build reads the
    // same key.
    auto p = newParam();
    (*p)["equip"] = clothesInfo;
    return p;
}

void GuardianClothesTranscendResultUI::init() {
    // build calls init at each opening, so the lookups and the button binding are done only the
    // first time.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUp/Title");
    statTitleText = requireElement<platform::ui::Text>(root, "PopUp/StatTitle");
    transcendText = requireElement<platform::ui::Text>(root, "PopUp/Transcend");
    baseEffectText = requireElement<platform::ui::Text>(root, "PopUp/BaseEffect");
    possessEffectText = requireElement<platform::ui::Text>(root, "PopUp/PossessEffect");
    slot = attachClothesTranscendPart<GuardianClothesBaseSlot>(root, "PopUp/Slot");
    iconImg = requireElement<platform::ui::Image>(root, "PopUp/Icon");
    // The backgrounds are named 1 to 5 in the layout and kept at index 0 to 4.
    for (int i = 0; i < 5; ++i) gradeBgObj[i] = requireObject(root, "PopUp/GradeBG/" + std::to_string(i + 1));
    okBtn.bind(root, "PopUp/btn_OK", [this] { onClickExit(); });
    okBtnText = requireElement<platform::ui::Text>(root, "PopUp/btn_OK/Text");
    initLocale();
}

void GuardianClothesTranscendResultUI::initLocale() {
    for (auto* t : {titleText, statTitleText, okBtnText, transcendText, baseEffectText, possessEffectText})
        Locale::setFontByLocale(t);
    if (titleText) titleText->text = Locale::get("EQUIPMENT_TRANSCEND_SUCCESS_TITLE");
    if (statTitleText) statTitleText->text = Locale::get("EQUIPMENT_TRANSCEND_BONUS_TITLE");
    if (okBtnText) okBtnText->text = Locale::get("DIALOG_OK");
}

void GuardianClothesTranscendResultUI::clear() {
    if (iconImg) iconImg->sprite = nullptr;
    for (auto* o : gradeBgObj) setShown(o, false);
}

void GuardianClothesTranscendResultUI::build(const UIParam& param) {
    init();
    clear();
    clothesInfo = paramOr<ClothesInfo>(param, "equip", ClothesInfo::nullValue());
    if (transcendText)
        transcendText->text =
            Locale::get("TRANSCEND_GRADE") + " <color=#EF6BFF>+" + std::to_string(clothesInfo.transcendence) + "</color>";
    if (slot) slot->build(GuardianClothesBaseSlot::makeParam(clothesInfo));
    // The shown effect is the grade option's value less a fixed 10.
    auto owned = DS::getGuardianClothes(clothesInfo.clothesId);
    // The level in the heading comes from the passed record, but the effect needs the player's
    // owned record and the grade's option row.
    auto row = DS::getClothesGradeModel(clothesInfo.clothesGrade);
    if (baseEffectText) {
        // Emptied first, so an outfit without an owned record or an option row shows no effect
        // instead of the last one's.
        baseEffectText->text = "";
        if (owned && row) {
            // An effect value of 25 is shown as 15.
            const BigDouble v = owned->getEffectValue(*row) - BigDouble(10.0);
            baseEffectText->text = Locale::getValue("GUARDIAN_CLOTHES_TRANSCEND_EFFECT_DESC",
                                                    std::vector<std::string>{ZUtil::getSimplifiedBigDouble(v, 0, 2)})
                                       .value_or("");
        }
    }
}

void GuardianClothesTranscendResultUI::onClickExit() { UIManager::unload(this, false); }

}  // namespace game
