// The equipment transcendence screen and its result popup.
#include "equipment/EquipmentTranscendUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipListSlot.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentPopupParts.h"
#include "equipment/EquipmentDetailUI.h"
#include "equipment/EquipmentListUI.h"
#include "equipment/EquipmentLogic.h"
#include "platform/ui/Find.h"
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
// Leads one piece through a transcendence, from choosing the materials to the result popup. The
// screen keeps the piece, the row of its next step and three picks: place 0 is the piece itself,
// and places 1 to 3 are filled through the equipment list. onClickTranscend() compares the counts
// with the step and sends the names; transcendCb() then reads the piece again, redraws or closes
// the screen and opens the result. The drawing methods use the piece without testing it, so
// build() or transcendCb() has to settle it first.
constexpr const char* kEquipmentTranscendUITag = "[EquipmentTranscendUI]";

const bool kEquipmentTranscendUIRegistered = UIRegistry::add<EquipmentTranscendUI>("EquipmentTranscendUI");
const bool kEquipmentTranscendResultUIRegistered =
    UIRegistry::add<EquipmentTranscendResultUI>("EquipmentTranscendResultUI");

void writeTranscendText(Text* text, const std::string& value) { writeEquipmentText(text, value); }

// A null piece, or one without a catalogue row, empties the sprite and turns the icon back to 0,
// so the angle of an earlier piece does not stay behind.
void showTranscendIcon(platform::ui::Image* icon, const std::shared_ptr<Equipment>& equip) {
    if (!icon) return;
    const auto row = equip ? equip->model() : nullptr;
    icon->sprite = row ? row->icon() : nullptr;
    if (auto* rect = platform::ui::rectOf(icon->gameObject()))
        rect->rotationZ = row ? equipIconRotation(row->equipment_type) : 0.f;
}

// Frame g - 4 of a grade 5 to 9; none otherwise.
void showTranscendFrames(const std::array<platform::GameObject*, 5>& frames, int grade) {
    // Hiding all frames first removes the one of an earlier grade. Grade 7, for example, then
    // shows frames[2], which is the node frame_3.
    for (auto* go : frames) setShown(go, false);
    if (grade >= 5 && grade <= 9) setShown(frames[grade - 5], true);
}

std::array<platform::GameObject*, 5> findTranscendFrames(platform::GameObject* root, const std::string& base) {
    std::array<platform::GameObject*, 5> out{};
    for (int i = 0; i < 5; ++i) out[i] = requireObject(root, base + "frame_" + std::to_string(i + 1));
    return out;
}

}  // namespace

UIParam EquipmentTranscendUI::makeParam(std::shared_ptr<Equipment> equip) {
    return equipmentPopupParam(std::move(equip));
}

void EquipmentTranscendUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    title_ = requireElement<Text>(root, "PopUp/txt_title");
    materialTitle_ = requireElement<Text>(root, "PopUp/txt_material_title");
    desc_ = requireElement<Text>(root, "PopUp/txt_desc");
    btnText_ = requireElement<Text>(root, "PopUp/btn_transcend/Text");
    icon_ = requireElement<platform::ui::Image>(root, "PopUp/Equip/Icon");
    frames_ = findTranscendFrames(root, "PopUp/Equip/");
    count_ = requireElement<Text>(root, "PopUp/Equip/txt_count");
    bonus_ = requireElement<Text>(root, "PopUp/Equip/txt_bonus");
    // The order gives the place numbers used by needOf(), buildSelected() and openPicker(): Fixed
    // is 0 and Select3 is 3.
    const std::array<const char*, 4> names = {"Fixed", "Select1", "Select2", "Select3"};
    for (int i = 0; i < 4; ++i) {
        const std::string base = std::string("PopUp/") + names[i] + "/";
        Place& p = places_[i];
        p.name = requireElement<Text>(root, base + "txt_name");
        p.text = requireElement<Text>(root, base + "Text");
        p.icon = requireElement<platform::ui::Image>(root, base + "Icon");
        p.frames = findTranscendFrames(root, base);
        // Place 0 holds the piece itself, so it gets no add mark and no picker. The lambda copies
        // i, so each button keeps its own place number.
        if (i > 0) {
            p.add = requireObject(root, base + "add");
            p.btn.bind(root, base + "btn", [this, i] { openPicker(i); });
        }
    }
    transcend_.bind(root, "PopUp/btn_transcend", [this] { onClickTranscend(); });
    close_.bind(root, "PopUp/btn_close", [this] { onClickExit(); });
    onInit_ = true;
    initLocale();
}

void EquipmentTranscendUI::initLocale() {
    writeTranscendText(title_, Locale::get("EQUIPMENT_TRANSCEND"));
    writeTranscendText(materialTitle_, Locale::get("TRANSCEND_MATERIAL"));
    writeTranscendText(places_[0].name, Locale::get("FIXED_PROMOTION_GUARDIAN"));
    for (int i = 1; i < 4; ++i) writeTranscendText(places_[i].name, Locale::get("SELECT_PROMOTION_GUARDIAN"));
    writeTranscendText(btnText_, Locale::get("EQUIPMENT_TRANSCEND"));
    writeTranscendText(desc_, Locale::get("EQUIPMENT_TRANSCEND_DESCRIPTION"));
    for (Text* t : {count_, bonus_}) Locale::setFontByLocale(t);
    for (auto& p : places_) Locale::setFontByLocale(p.text);
}

void EquipmentTranscendUI::reloadLocale() {
    // Before init() there are no texts to write, and init() calls initLocale() itself.
    if (onInit_) initLocale();
}

void EquipmentTranscendUI::clear() {
    // The picks go together with the piece, so that a screen built again does not offer the
    // materials chosen for the previous one.
    equipInfo = select1Info = select2Info = select3Info = nullptr;
    transcendModel = nullptr;
    if (icon_) icon_->sprite = nullptr;
    for (auto* go : frames_) setShown(go, false);
    for (auto& p : places_) {
        if (p.icon) p.icon->sprite = nullptr;
        for (auto* go : p.frames) setShown(go, false);
    }
    setShown(count_, false);
}

void EquipmentTranscendUI::build(const UIParam& param) {
    init();
    clear();
    const auto given = paramOr<std::shared_ptr<Equipment>>(param, "equip", nullptr);
    // Only the name is taken from the parameter. The record comes from the data set, so the counts
    // drawn and checked later are those held there.
    equipInfo = given ? EquipmentDataSet::getEquipment(given->equipment_name) : nullptr;
    if (!equipInfo || !equipInfo->model()) {
        Log::w(kEquipmentTranscendUITag, "opened without an owned piece with a catalogue row");
        return;
    }
    // Null means there is no further step: needOf() then answers 0 for each place, and a click on
    // the button ends in the maximum level toast.
    transcendModel = EquipmentDataSet::getNextTranscendence(*equipInfo);
    showFrames();
    buildEquip();
    buildFixed();
    for (int i = 1; i <= 3; ++i) buildSelected(i);
}

void EquipmentTranscendUI::showFrames() {
    const int g = equipInfo->model()->equipment_grade;
    showTranscendFrames(frames_, g);
    for (auto& p : places_) showTranscendFrames(p.frames, g);
}

void EquipmentTranscendUI::buildEquip() {
    showTranscendIcon(icon_, equipInfo);
    // The text is written only for a count above 0 and hidden otherwise, so x0 does not appear.
    if (equipInfo->count > 0) writeTranscendText(count_, "x" + std::to_string(equipInfo->count));
    setShown(count_, equipInfo->count > 0);
    const auto cost = EquipmentDataSet::getEquipmentCostValueModel(equipInfo->model()->equipment_grade);
    const int e = cost ? cost->transcendence_effect : 0;
    const int t = equipInfo->equip_transcendence;
    // Shows the bonus now and after the next step. With an effect of 10 per step and a piece at
    // transcendence 2 the text reads 20%>30%; without a cost row both numbers are 0.
    writeTranscendText(bonus_, Locale::get("EQUIPMENT_TRANSCEND_BONUS_TITLE") + " <color=#EF6BFF>" +
                                   std::to_string(e * t) + "%>" + std::to_string(e * (t + 1)) + "%</color>");
}

// Place 0 is the piece itself and reads slot one, so place and slot names differ by one. The
// default branch serves place 3.
int EquipmentTranscendUI::needOf(int place) const {
    if (!transcendModel) return 0;
    switch (place) {
        case 0: return transcendModel->slot_one_material_count;
        case 1: return transcendModel->slot_two_material_count;
        case 2: return transcendModel->slot_three_material_count;
        default: return transcendModel->slot_four_material_count;
    }
}

void EquipmentTranscendUI::buildFixed() {
    showTranscendIcon(places_[0].icon, equipInfo);
    // The piece counts as its own first material: its count is set against the need of place 0.
    writeTranscendText(places_[0].text, ZUtil::checkCountEnableText(equipInfo->count, needOf(0)));
}

void EquipmentTranscendUI::buildSelected(int place) {
    // Bound by reference to the member of that place; 1 and 2 are tested, and anything else means
    // the third pick.
    const auto& pick = place == 1 ? select1Info : place == 2 ? select2Info : select3Info;
    Place& p = places_[place];
    if (pick) {
        showTranscendIcon(p.icon, pick);
        setShown(p.icon, true);
    }
    setShown(p.icon, pick != nullptr);
    // The add mark and the icon exclude each other: an empty place shows the mark and a count of 0
    // against the need.
    setShown(p.add, pick == nullptr);
    writeTranscendText(p.text, ZUtil::checkCountEnableText(pick ? pick->count : 0, needOf(place)));
}

// The piece comes first, then the picks in place order, with empty places left out. For
// openPicker(), which has checked the piece, the list holds one to four records.
std::vector<std::shared_ptr<Equipment>> EquipmentTranscendUI::getSelectedList() const {
    std::vector<std::shared_ptr<Equipment>> out;
    if (equipInfo) out.push_back(equipInfo);
    for (const auto& pick : {select1Info, select2Info, select3Info})
        if (pick) out.push_back(pick);
    return out;
}

void EquipmentTranscendUI::openPicker(int place) {
    if (!equipInfo || !equipInfo->model()) return;
    const auto row = equipInfo->model();
    const int need = needOf(place);
    const std::string title = Locale::getValueDataDefault("SELECT_EQUIPMENT", "", {row->getTypeStr(), std::to_string(need)});
    // Place 1 takes pieces of the same grade, places 2 and 3 those one grade lower: for a grade 7
    // piece the list is opened with 7, 6 and 6.
    const int grade = place == 1 ? row->equipment_grade : row->equipment_grade - 1;
    // Runs when the list reports a choice, after openPicker() has returned, so place is captured
    // by value and this has to exist then.
    EquipmentListUI::SelectCb cb = [this, place](const std::string& name) {
        if (place == 1)
            afterSelect1(name);
        else if (place == 2)
            afterSelect2(name);
        else
            afterSelect3(name);
    };
    UIManager::load(UI::Type::equip_list,
                    EquipmentListUI::makeParam(title, EquipmentListUI::EquipListType::transcend,
                                               ObjectArray{std::any(grade), std::any(row->equipment_type)},
                                               std::move(cb), getSelectedList(), need));
}

void EquipmentTranscendUI::afterSelect1(const std::string& name) {
    // Keeps the record found under the name, which gives the count to compare. If none is found,
    // the place is empty again and buildSelected() shows its add mark.
    select1Info = EquipmentDataSet::getEquipment(name);
    buildSelected(1);
}

void EquipmentTranscendUI::afterSelect2(const std::string& name) {
    select2Info = EquipmentDataSet::getEquipment(name);
    buildSelected(2);
}

void EquipmentTranscendUI::afterSelect3(const std::string& name) {
    select3Info = EquipmentDataSet::getEquipment(name);
    buildSelected(3);
}

void EquipmentTranscendUI::onClickTranscend() {
    if (!equipInfo) return;
    // Tested before the materials, because needOf() would give 0 without a step and the count
    // checks would say nothing.
    if (!transcendModel) {
        Log::w(kEquipmentTranscendUITag, "no transcendence row of the next step:", equipInfo->equipment_name);
        UIManager::playToast(Locale::get("DIALOG_MAX_TRANSCEND_LEVEL"));
        return;
    }
    // Each pick is tested for null before its count is read, and a count equal to the need is
    // enough: 3 of 3 passes. The call below relies on this, as it reads the names of all three
    // picks.
    const bool enough = equipInfo->count >= needOf(0) && select1Info && select1Info->count >= needOf(1) &&
                        select2Info && select2Info->count >= needOf(2) && select3Info &&
                        select3Info->count >= needOf(3);
    if (!enough) {
        UIManager::playToast(Locale::get("DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"));
        return;
    }
    // Nothing is redrawn here; the screen changes when transcendCb() is called.
    EquipmentLogic::equipTranscend(equipInfo->equipment_name, select1Info->equipment_name,
                                   select2Info->equipment_name, select3Info->equipment_name);
}

void EquipmentTranscendUI::refreshTranscend() {
    // Empties the three places, so the next step needs a new choice. transcendCb() has already put
    // in the fresh piece and the new step, which the texts below are made from.
    select1Info = select2Info = select3Info = nullptr;
    buildEquip();
    buildFixed();
    for (int i = 1; i <= 3; ++i) buildSelected(i);
}

void EquipmentTranscendUI::transcendCb(const ObjectArray*) {
    if (!equipInfo) return;
    // Reads the piece again before asking for the next step, since both the step and the redraw
    // depend on its new transcendence. If the lookup fails, the old record is used.
    if (auto fresh = EquipmentDataSet::getEquipment(equipInfo->equipment_name)) equipInfo = fresh;
    transcendModel = EquipmentDataSet::getNextTranscendence(*equipInfo);
    // A local pointer keeps the record for the result popup, so the last line needs no member of a
    // screen that may have been unloaded by then.
    const auto record = equipInfo;
    if (transcendModel) {
        refreshTranscend();
    } else {
        // No step is left, so this screen closes instead of redrawing. If a detail screen is
        // there, it is told first.
        if (auto* detail = dynamic_cast<EquipmentDetailUI*>(UIManager::getUI(UI::Type::equip_detail)))
            detail->afterTranscend(nullptr);
        UIManager::unload(UI::Type::equip_transcend, false);
    }
    UIManager::load(UI::Type::equip_transcend_result, EquipmentTranscendResultUI::makeParam(record));
}

void EquipmentTranscendUI::onClickExit() { UIManager::unload(UI::Type::equip_transcend, true); }

// Going back takes the same way out as the close button.
bool EquipmentTranscendUI::onBack() {
    onClickExit();
    return true;
}

void EquipmentTranscendUI::linkCallback() {
    Updater::addCallback(Key::equip_transcend, this, &EquipmentTranscendUI::transcendCb);
}

void EquipmentTranscendUI::unlinkCallback() {
    // Key, object and method must be the same as in linkCallback(), or the registration would not
    // be matched.
    Updater::removeCallback(Key::equip_transcend, this, &EquipmentTranscendUI::transcendCb);
}

void EquipmentTranscendUI::onDestroy() {
    // Taken out here as well, so that no transcendence callback reaches a destroyed screen. The
    // buttons are released for the same reason, as their handlers capture this.
    unlinkCallback();
    transcend_.release();
    close_.release();
    for (auto& p : places_) p.btn.release();
}

// ---- result

UIParam EquipmentTranscendResultUI::makeParam(std::shared_ptr<Equipment> equip) {
    return equipmentPopupParam(std::move(equip));
}

void EquipmentTranscendResultUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    title_ = requireElement<Text>(root, "PopUp/txt_title");
    bonusTitle_ = requireElement<Text>(root, "PopUp/txt_bonus_title");
    okText_ = requireElement<Text>(root, "PopUp/btn_ok/Text");
    icon_ = requireElement<platform::ui::Image>(root, "PopUp/Icon");
    frames_ = findTranscendFrames(root, "PopUp/");
    step_ = requireElement<Text>(root, "PopUp/txt_step");
    equipEffect_ = requireElement<Text>(root, "PopUp/txt_equip_effect");
    possessionEffect_ = requireElement<Text>(root, "PopUp/txt_possession_effect");
    ok_.bind(root, "PopUp/btn_ok", [this] { onClickExit(); });
    onInit_ = true;
    // Has to run before build() writes the effect lines, because it fills the two prefixes they
    // begin with.
    initLocale();
}

void EquipmentTranscendResultUI::initLocale() {
    writeTranscendText(title_, Locale::get("EQUIPMENT_TRANSCEND_SUCCESS_TITLE"));
    writeTranscendText(bonusTitle_, Locale::get("EQUIPMENT_TRANSCEND_BONUS_TITLE"));
    writeTranscendText(okText_, Locale::get("DIALOG_OK"));
    baseEffectStr = "<color=#7EFE00>" + Locale::get("WHEN_EQUIP") + "</color>";
    possessionEffectStr = "<color=#14DBFF>" + Locale::get("WHEN_POSSESSION") + "</color>";
}

void EquipmentTranscendResultUI::reloadLocale() {
    if (onInit_) initLocale();
}

void EquipmentTranscendResultUI::build(const UIParam& param) {
    init();
    equipInfo = nullptr;
    if (icon_) icon_->sprite = nullptr;
    for (auto* go : frames_) setShown(go, false);
    // Uses the given record as it is, unlike the main screen, which looks it up by name;
    // transcendCb() has just read it again before passing it on.
    equipInfo = paramOr<std::shared_ptr<Equipment>>(param, "equip", nullptr);
    const auto row = equipInfo ? equipInfo->model() : nullptr;
    if (!row) return;
    showTranscendIcon(icon_, equipInfo);
    showTranscendFrames(frames_, row->equipment_grade);
    writeTranscendText(step_, Locale::get("TRANSCEND_GRADE") + " <color=#EF6BFF>+" +
                                  std::to_string(equipInfo->equip_transcendence) + "</color>");
    // Both start empty and are written in any case, so a missing effect clears the line left by an
    // earlier piece. The flag false asks for the worn value and true for the possession value, as
    // in the equipment row.
    std::string main, second;
    if (const auto e = EquipmentDataSet::getEquipmentEffectModel(row->effect_one_id))
        main = Locale::getEquipEffectDesc(e->effect_type, baseEffectStr, equipInfo->getEquipmentEffectValueStr(*e, false, 0),
                                          e->target_type);
    if (const auto e = EquipmentDataSet::getEquipmentEffectModel(row->effect_two_id))
        second = Locale::getEquipEffectDesc(e->effect_type, possessionEffectStr,
                                            equipInfo->getEquipmentEffectValueStr(*e, true, 0), e->target_type);
    writeTranscendText(equipEffect_, main);
    writeTranscendText(possessionEffect_, second);
}

void EquipmentTranscendResultUI::onClickExit() { UIManager::unload(UI::Type::equip_transcend_result, false); }

void EquipmentTranscendResultUI::onDestroy() { ok_.release(); }

}  // namespace game
