// The Compose tab of the clothes agency, its list and material slots, and its tip popup.
#include "recruit/HueAgencyComposePanel.h"

#include <algorithm>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "recruit/HueAgencyMakingResultPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
using DS = GuardianClothesDataSet;
// Lets the player gather four owned clothes of one grade and send them off as one composition. The
// state is _materialInfoArr and _selectedGrade, where grade 0 means that nothing is chosen. Slot
// taps reach the panel as Updater callbacks carrying a clothes id; a handler changes the state
// first and then redraws places, list and chances from it. Those callbacks are registered in build
// and removed in unload, so the two must stay paired. The list draws its slots from a pool through
// GetSlot and ReturnSlot, and a finished composition clears the state and opens the result popup.
constexpr const char* kHueAgencyComposePanelTag = "[HueAgencyComposePanel]";

// The constant exists for its initializer, which registers the popup during static initialization
// without a call from elsewhere.
const bool kHueAgencyComposeTipPopupRegistered = UIRegistry::add<HueAgencyComposeTipPopup>("HueAgencyComposeTipPopup");

// Gives 0 for a null, empty or non-int parameter. The pointer form of any_cast returns null on a
// wrong type instead of throwing.
int composeClickedId(const ObjectArray* param) {
    if (!param || param->empty()) return 0;
    const int* id = std::any_cast<int>(&(*param)[0]);
    return id ? *id : 0;
}

}  // namespace

// ---- list slot

UIParam HueAgencyComposeListSlot::makeParam(const ClothesInfo& clothesInfo, int selectedGrade, bool isSelected,
                                            bool cannotSelect) {
    // The slot's build reads the last three keys back by the same spelling with 0 or false as
    // fallback, so a key renamed on one side loses its state silently.
    auto p = UI::newParam();
    (*p)["clothes_info"] = clothesInfo;
    (*p)["selected_grade"] = selectedGrade;
    (*p)["is_selected"] = isSelected;
    (*p)["cannot_select"] = cannotSelect;
    return p;
}

// Looked up on first use and kept, hence the mutable member in a const method. A null result is
// not remembered as final: the next call searches again.
platform::ui::RectTransform* HueAgencyComposeListSlot::rectTransform() const {
    if (!_rectTransform) _rectTransform = gameObject()->getComponent<platform::ui::RectTransform>();
    return _rectTransform;
}

void HueAgencyComposeListSlot::init() {
    // build calls init each time a slot is reused, so the flag keeps the tap listener single; a
    // second one would raise the callback twice per tap and place two copies.
    if (_listInit) return;
    _listInit = true;
    GuardianClothesBaseSlot::init();
    if (dimObj && !dimObj->children().empty()) dimObj->children().front()->setActive(false);
    addListener([this] { onClickThisBtn(); });
}

void HueAgencyComposeListSlot::build(const UIParam& param) {
    init();
    // The base build has to run before buildDim, which compares the grade in clothesInfo, and
    // nothing else in this class fills that member.
    GuardianClothesBaseSlot::build(param);
    buildSelected(UI::paramOr<bool>(param, "is_selected", false));
    buildCount();
    buildDim(UI::paramOr<int>(param, "selected_grade", 0), UI::paramOr<bool>(param, "cannot_select", false));
}

void HueAgencyComposeListSlot::buildSelected(bool isSelected) { setShown(selectedObj, isSelected); }

void HueAgencyComposeListSlot::buildDim(int selectedGrade, bool cannotSelect) {
    // Without a chosen grade nothing is dimmed. With grade 3 chosen, a grade 3 clothes stays clear
    // and a grade 2 clothes is dimmed, even if cannotSelect is false.
    setDimActive(selectedGrade != 0 && (cannotSelect || clothesInfo.clothesGrade != selectedGrade));
}

void HueAgencyComposeListSlot::onClickThisBtn() {
    // The tap is announced whether or not the slot is dimmed; the panel's handler decides whether
    // the clothes can be placed and shows the toast for a wrong grade.
    SoundControl::playEffectBtn(1);
    Updater::runParamCallback(Key::hue_agency_compose_list_slot_clicked, ObjectArray{clothesInfo.clothesId});
}

// ---- material place

void HueAgencyComposeMaterialSlot::init() {
    if (_materialInit) return;
    _materialInit = true;
    GuardianClothesBaseSlot::init();
    addListener([this] { onClickThisBtn(); });
}

void HueAgencyComposeMaterialSlot::build(const UIParam& param) {
    // init is guarded by its own flag, so redrawing a place after every change does not add
    // further tap listeners.
    init();
    clear();
    const ClothesInfo* info = UI::paramOf<ClothesInfo>(param, "clothes_info");
    // Stored here and not left to the base build, because an empty place skips that build and
    // onClickThisBtn must still find a null record in it.
    clothesInfo = info ? *info : ClothesInfo::nullValue();
    if (ClothesInfo::isNull(clothesInfo))
        buildEmpty();
    else
        GuardianClothesBaseSlot::build(param);
}

void HueAgencyComposeMaterialSlot::buildEmpty() {
    // An empty place borrows the background and frame of grade 1, and hides the figure and grade
    // mark that an earlier material may have left on the slot.
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(1);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(1);
    if (clothesSD) setShown(clothesSD->gameObject(), false);
    setShown(gradeObj, false);
}

void HueAgencyComposeMaterialSlot::onClickThisBtn() {
    // Tapping an empty place returns before the sound, so it gives no response at all.
    if (ClothesInfo::isNull(clothesInfo)) return;
    SoundControl::playEffectBtn(1);
    Updater::runParamCallback(Key::hue_agency_compose_material_slot_clicked, ObjectArray{clothesInfo.clothesId});
}

// ---- panel

void HueAgencyComposePanel::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _descText = requireElement<Text>(root, "Text_Desc");
    // The first place has no suffix and the others count from 1, so index 2 is looked up as
    // "GuardianClothesSlot (2)". A place that is not found leaves null in _materialSlotArr, which
    // is why the loops over it test each entry.
    for (int i = 0; i < kPlaces; ++i) {
        std::string path = "Middle/UpgradeSlot/Bottom/GuardianClothesSlot";
        if (i > 0) path += " (" + std::to_string(i) + ")";
        auto* place = platform::ui::requireObject(root, path);
        if (!place) continue;
        auto* slot = place->getComponent<HueAgencyComposeMaterialSlot>();
        if (!slot) slot = place->addComponent<HueAgencyComposeMaterialSlot>();
        slot->init();
        _materialSlotArr[i] = slot;
    }
    _upArrowText = requireElement<Text>(root, "Middle/UpArrow/Text");
    _downArrowText = requireElement<Text>(root, "Middle/DownArrow/Text");
    if (auto node = root->find("Scroll")) {
        _scroll = RecycleScrollList::attachTo(node.get());
    } else {
        platform::ui::detail::warnMissing(root, "Scroll", false);
    }
    _autoBtnText = requireElement<Text>(root, "btn_Auto/Text");
    _composeBtnText = requireElement<Text>(root, "btn_Compose/Text");
    // Has to follow the text lookups above, since it writes into the elements they found.
    initLocale();
    _infoBtn.bind(root, "btn_Info", [this] { onClickInfoBtn(); });
    _autoBtn.bind(root, "btn_Auto", [this] { onClickAutoSetBtn(); });
    _composeBtn.bind(root, "btn_Compose", [this] { onClickComposeBtn(); });
    initMaterialInfoArr();
    // The pool needs the list's content as parent, so without a scroll there is no pool and
    // GetSlot returns null. The prefab handle is captured by value to outlive init; if it is null,
    // a bare object is created instead.
    if (_scroll && _scroll->content) {
        auto layout = PrefabManager::getInstancePrefab("guardian_clothes_slot");
        _slotPool = std::make_unique<ObjectPool<HueAgencyComposeListSlot>>(
            [layout](platform::GameObject* p) {
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *_scroll->content->gameObject(), kPoolSize);
    }
}

void HueAgencyComposePanel::initLocale() {
    // The arrow texts get only their font here; their content is a percentage written by
    // buildProbability.
    for (auto* t : {_descText, _upArrowText, _downArrowText, _autoBtnText, _composeBtnText}) Locale::setFontByLocale(t);
    if (_descText) _descText->text = Locale::get("HUE_AGENCY_COMPOSE_DESC");
    if (_autoBtnText) _autoBtnText->text = Locale::get("HUE_AGENCY_COMPOSE_AUTO_SET");
    if (_composeBtnText) _composeBtnText->text = Locale::get("HUE_AGENCY_COMPOSE");
}

void HueAgencyComposePanel::reloadLocale() {
    // Before init there are no elements to rewrite, and init applies the current language itself.
    if (!_onInit) return;
    initLocale();
    for (auto* s : _materialSlotArr)
        if (s) s->reloadLocale();
}

void HueAgencyComposePanel::build() {
    init();
    // Opening the tab starts from an empty choice. The state is reset before the redraws because
    // each of them reads it.
    _selectedGrade = 0;
    initMaterialInfoArr();
    buildMaterials();
    buildScroll(false);
    buildProbability();
    setShown(gameObject(), true);
    // A second build without an unload between them redraws the panel but does not register the
    // callbacks again.
    if (_listening) return;
    _listening = true;
    Updater::addCallback(Key::hue_agency_compose_list_slot_clicked, this, "HueAgencyComposePanel.onClickListSlot",
                         [this](const ObjectArray* p) { onClickListSlot(p); });
    Updater::addCallback(Key::hue_agency_compose_material_slot_clicked, this, "HueAgencyComposePanel.onClickMaterialSlot",
                         [this](const ObjectArray* p) { onClickMaterialSlot(p); });
}

void HueAgencyComposePanel::unload() {
    setShown(gameObject(), false);
    // Clearing the flag lets the next build register again. The removals must use the same key,
    // owner and name as the registrations in build.
    _listening = false;
    Updater::removeCallback(Key::hue_agency_compose_list_slot_clicked, this, "HueAgencyComposePanel.onClickListSlot");
    Updater::removeCallback(Key::hue_agency_compose_material_slot_clicked, this,
                            "HueAgencyComposePanel.onClickMaterialSlot");
}

void HueAgencyComposePanel::initMaterialInfoArr() { _materialInfoArr.fill(ClothesInfo::nullValue()); }

void HueAgencyComposePanel::buildMaterials() {
    for (int i = 0; i < kPlaces; ++i)
        if (auto* s = _materialSlotArr[i]) s->build(GuardianClothesBaseSlot::makeParam(_materialInfoArr[i]));
}

void HueAgencyComposePanel::buildScroll(bool isRefresh) {
    // auto takes a copy, so the reordering below does not touch the data set's own list.
    auto records = DS::getGuardianClothesList();
    auto gradeOf = [](const std::shared_ptr<GuardianClothes>& r) {
        auto model = r ? r->getModel() : nullptr;
        return model ? model->grade : 0;
    };
    // Brings the chosen grade to the front and keeps the order inside both groups: with grade 2
    // chosen, grades 3, 2, 1, 2 become 2, 2, 3, 1.
    if (_selectedGrade != 0)
        std::stable_partition(records.begin(), records.end(),
                              [&](const auto& r) { return gradeOf(r) == _selectedGrade; });
    ParamList params;
    for (const auto& r : records) {
        if (!r || r->count <= 0) continue;
        auto model = r->getModel();
        if (!model) continue;
        // One placed copy is enough to mark the clothes as selected. It stays in the list and can
        // be tapped again while further copies are owned.
        const bool placed = std::any_of(_materialInfoArr.begin(), _materialInfoArr.end(),
                                        [&](const ClothesInfo& c) { return c.clothesId == r->clothes_id; });
        params.push_back(HueAgencyComposeListSlot::makeParam(ClothesInfo::getClothesModelInfo(model), _selectedGrade,
                                                             placed, _selectedGrade != 0 && _selectedGrade != model->grade));
    }
    if (!_scroll) return;
    // The tap handlers and auto fill ask for a refresh of the list; opening the tab and a finished
    // composition build it anew.
    if (isRefresh)
        _scroll->refresh(std::move(params));
    else
        _scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

void HueAgencyComposePanel::buildProbability() {
    // With no grade chosen, or no row for it, both chances are blank. An assemble_prob of 30 puts
    // 30 at the up arrow and the remaining 70 at the down arrow.
    auto row = _selectedGrade != 0 ? DS::getClothesGradeModel(_selectedGrade) : nullptr;
    if (_upArrowText) _upArrowText->text = row ? std::to_string(row->assemble_prob) + "%" : "";
    if (_downArrowText) _downArrowText->text = row ? std::to_string(100 - row->assemble_prob) + "%" : "";
}

void HueAgencyComposePanel::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::hue_agency_compose_tip);
}

void HueAgencyComposePanel::onClickListSlot(const ObjectArray* param) {
    const int id = composeClickedId(param);
    // Counts the copies already placed, so a clothes owned twice can fill two places and a third
    // tap on it is ignored.
    const int placed = static_cast<int>(std::count_if(_materialInfoArr.begin(), _materialInfoArr.end(),
                                                      [id](const ClothesInfo& c) { return c.clothesId == id; }));
    auto model = DS::getGuardianClothesModel(id);
    if (!model) return;
    const ClothesInfo info = ClothesInfo::getClothesModelInfo(model);
    if (placed >= info.count) return;
    if (_selectedGrade != 0 && model->grade != _selectedGrade) {
        UIManager::playToast(Locale::get("HUE_AGENCY_COMPOSE_CANNOT"));
        return;
    }
    // Takes the first gap in place order, which may be one left by a removed material. With all
    // four places filled the tap does nothing.
    auto empty = std::find_if(_materialInfoArr.begin(), _materialInfoArr.end(), ClothesInfo::isNull);
    if (empty == _materialInfoArr.end()) return;
    *empty = info;
    // The first material fixes the grade; for later ones this repeats the same value, as other
    // grades were turned away above.
    _selectedGrade = model->grade;
    buildMaterials();
    buildScroll(true);
    buildProbability();
}

void HueAgencyComposePanel::onClickMaterialSlot(const ObjectArray* param) {
    const int id = composeClickedId(param);
    // The callback carries an id and not a place, so of several equal copies the first one is
    // emptied. The null test keeps an id of 0 from matching an empty place.
    auto it = std::find_if(_materialInfoArr.begin(), _materialInfoArr.end(),
                           [id](const ClothesInfo& c) { return !ClothesInfo::isNull(c) && c.clothesId == id; });
    if (it == _materialInfoArr.end()) return;
    *it = ClothesInfo::nullValue();
    // Removing the last material frees the grade, which must happen before the redraws so that the
    // list loses its dimming and the chances go blank.
    if (std::all_of(_materialInfoArr.begin(), _materialInfoArr.end(), ClothesInfo::isNull)) _selectedGrade = 0;
    buildMaterials();
    buildScroll(true);
    buildProbability();
}

void HueAgencyComposePanel::onClickAutoSetBtn() {
    std::vector<std::shared_ptr<GuardianClothes>> candidates;
    for (const auto& r : DS::getGuardianClothesList())
        if (r && r->count > 0 && r->getModel()) candidates.push_back(r);
    // Orders by grade, then larger count, then smaller id. The id settles ties, so the same
    // holdings give the same filling every time.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        const int ga = a->getModel()->grade, gb = b->getModel()->grade;
        if (ga != gb) return ga < gb;
        if (a->count != b->count) return a->count > b->count;
        return a->clothes_id < b->clothes_id;
    });
    // Tries grades upwards from 1 and takes the lowest that has enough copies. If none has, the
    // toast is shown and the present places and grade stay as they were.
    for (int g = 1;; ++g) {
        if (g > DS::maxGrade) {
            UIManager::playToast(Locale::get("SERVER_invalid_clothes_count"));
            return;
        }
        const int need = DS::getComposeNeedCount(g);
        // The four places take exactly four copies; a grade asking another number cannot be placed.
        if (need != kPlaces) {
            Log::w(kHueAgencyComposePanelTag, "auto fill skips a grade whose material count is not four", g, need);
            continue;
        }
        int64_t have = 0;  // counts of up to the int maximum each
        for (const auto& c : candidates)
            if (c->getModel()->grade == g) have += c->count;
        if (have < need) continue;
        _selectedGrade = g;
        // Uses up one clothes before the next: with counts 3 and 2, the first fills three places
        // and the second one. Since have is at least four here, every place is overwritten and
        // needs no clearing beforehand.
        int place = 0;
        for (const auto& c : candidates) {
            if (c->getModel()->grade != g) continue;
            const ClothesInfo info = ClothesInfo::getClothesModelInfo(c->getModel());
            for (int n = 0; n < c->count && place < kPlaces; ++n) _materialInfoArr[place++] = info;
            if (place >= kPlaces) break;
        }
        break;
    }
    buildMaterials();
    buildScroll(true);
    buildProbability();
}

void HueAgencyComposePanel::onClickComposeBtn() {
    SoundControl::playEffectBtn(1);
    if (_selectedGrade == 0) {
        UIManager::playToast(Locale::get("HUE_AGENCY_CANNOT_MAKING"));
        return;
    }
    // Collects the ids in place order and gives up at the first empty place, so a request carries
    // exactly four ids.
    std::vector<int> ids;
    for (const auto& c : _materialInfoArr) {
        if (ClothesInfo::isNull(c)) {
            UIManager::playToast(Locale::get("HUE_AGENCY_CANNOT_MAKING"));
            return;
        }
        ids.push_back(c.clothesId);
    }
    // Grades from 5 up are confirmed first. The ids are copied into the callback because the local
    // vector is gone by the time the player answers.
    if (_selectedGrade >= 5) {
        UIManager::loadYesNoPopup(Locale::get("HUE_AGENCY_ASK_ASSEMBLE_5"),
                                  [this, ids](const ObjectArray*) { sendAssemble(ids); });
        return;
    }
    sendAssemble(ids);
}

void HueAgencyComposePanel::sendAssemble(const std::vector<int>& ids) {
    // The places stay filled while the request runs; they are cleared only when afterAssemble is
    // called back.
    GuardianClothesLogic::assemble(ids, [this] { afterAssemble(); });
}

void HueAgencyComposePanel::afterAssemble() {
    // Both parts of the state are cleared before the redraws, so the used materials leave the
    // places and the list is built from the current counts without a chosen grade.
    _selectedGrade = 0;
    initMaterialInfoArr();
    buildMaterials();
    buildScroll(false);
    buildProbability();
    HueAgencyMakingResultPopup::open(HueAgencyMakingResultPopup::RewardType::Assemble);
}

ISlotUI* HueAgencyComposePanel::GetSlot() { return _slotPool ? _slotPool->GetObj() : nullptr; }

void HueAgencyComposePanel::ReturnSlot(ISlotUI* slot) {
    // The cast gives null for a null slot or one of another type, and such a slot is ignored
    // instead of entering the pool.
    if (auto* s = dynamic_cast<HueAgencyComposeListSlot*>(slot); s && _slotPool) _slotPool->ReturnObj(s);
}

void HueAgencyComposePanel::onDestroy() {
    // A panel that was never initialized has bound nothing. If it is still listening, unload
    // removes the callbacks, whose lambdas hold this panel's pointer.
    if (!_onInit) return;
    _infoBtn.release();
    _autoBtn.release();
    _composeBtn.release();
    if (_listening) unload();
}

// ---- tip popup

void HueAgencyComposeTipPopup::build(const UIParam& param) {
    UI::build(param);
    init();
}

void HueAgencyComposeTipPopup::init() {
    // build may run again on the same popup; the guard keeps the lookups and the dim's binding to
    // a single run.
    if (_isInit) return;
    _isInit = true;
    auto* root = gameObject();
    _titleText1 = requireElement<Text>(root, "PopUP/Frame/Text1/Text_Title");
    _titleText2 = requireElement<Text>(root, "PopUP/Frame/Text2/Text_Title");
    _descText1 = requireElement<Text>(root, "PopUP/Frame/Text1/Text_Explain");
    _descText2 = requireElement<Text>(root, "PopUP/Frame/Text2/Text_Explain");
    initLocale();
    _dimBtn.bind(root, "dim", [this] { onClickDimBtn(); });
}

void HueAgencyComposeTipPopup::initLocale() {
    for (auto* t : {_titleText1, _titleText2, _descText1, _descText2}) Locale::setFontByLocale(t);
    if (_titleText1) _titleText1->text = Locale::get("HUE_AGENCY_COMPOSE_INFO_TITLE_1");
    if (_titleText2) _titleText2->text = Locale::get("HUE_AGENCY_COMPOSE_INFO_TITLE_2");
    if (_descText1) _descText1->text = Locale::get("HUE_AGENCY_COMPOSE_INFO_DESC_1");
    if (_descText2) _descText2->text = Locale::get("HUE_AGENCY_COMPOSE_INFO_DESC_2");
}

void HueAgencyComposeTipPopup::onClickDimBtn() { UIManager::unload(this, false); }

void HueAgencyComposeTipPopup::onDestroy() { _dimBtn.release(); }

}  // namespace game
