// The material picker and its entries.
#include "recruit/GuardianClothesListUI.h"

#include <algorithm>

#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using Key = Updater::CallbackKey;

// Registers the picker by name during static initialization; the bool only gives the call a place
// to run.
const bool kGuardianClothesListUIRegistered = UIRegistry::add<GuardianClothesListUI>("GuardianClothesListUI");

}  // namespace

// ---- entry

platform::ui::RectTransform* GuardianClohtesTranscendListSlot::rectTransform() const {
    // Looked up on first use and then kept, which is why the field is mutable in a const method.
    if (!_rectTransform) _rectTransform = gameObject()->getComponent<platform::ui::RectTransform>();
    return _rectTransform;
}

// Runs when the entry is made and again on each buildTranscend. The separate listInit_ flag keeps
// the tap listener from being added twice, which would report one tap twice.
void GuardianClohtesTranscendListSlot::init() {
    GuardianClothesBaseSlot::init();
    if (listInit_) return;
    listInit_ = true;
    addListener([this] { setOnClickSlot(); });
    materialCountText = requireElement<platform::ui::Text>(gameObject(), "MaterialCount");
    Locale::setFontByLocale(materialCountText);
}

// Fills an entry directly, without a UIParam. Entries are reused between fills, so the old content
// is cleared before the new is drawn.
void GuardianClohtesTranscendListSlot::buildTranscend(const ClothesInfo& info, int idx, int need) {
    init();
    clear();
    // The build steps below take no arguments, so the fields must be set before they run.
    clothesInfo = info;
    slotIdx = idx;
    requireCount = need;
    buildSD();
    buildSlotImage();
    buildMaterial();
    setShown(gradeObj, false);
}

void GuardianClohtesTranscendListSlot::buildMaterial() {
    if (!materialCountText) return;
    materialCountText->text = ZUtil::checkCountEnableText(clothesInfo.count, requireCount);
    setShown(materialCountText, true);
}

// The call with parameters must come first: the plain one makes the picker unload itself, and the
// choice should be reported before that.
void GuardianClohtesTranscendListSlot::setOnClickSlot() {
    const int id = clothesInfo.clothesModel ? clothesInfo.clothesModel->id : clothesInfo.clothesId;
    // Clothes 12 tapped for place 2 sends [12, 2]; the place is the index the picker was opened
    // with, passed through unchanged.
    Updater::runParamCallback(Key::clothes_transcend_list_slot_clicked, ObjectArray{id, slotIdx});
    Updater::runCallback(Key::clothes_transcend_list_slot_clicked);
}

// ---- picker

UIParam GuardianClothesListUI::makeParam(const std::string& title, ObjectArray param, SelectCallback cb,
                                         std::vector<int> unableList, int needCount) {
    // build reads these keys back with the same types, so a change of type here has to be made
    // there too.
    auto p = newParam();
    (*p)["title"] = title;
    (*p)["param"] = std::move(param);
    (*p)["cb"] = std::move(cb);
    (*p)["unable_equip_list"] = std::move(unableList);
    (*p)["need_count"] = needCount;
    return p;
}

void GuardianClothesListUI::init() {
    // Besides the lookups, this keeps the tap callback below from being registered again on every
    // build.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUp/Title");
    screctScroll = requireElement<platform::ui::ScrollRect>(root, "PopUp/Scroll");
    // Without a content node trContent stays null and no entries can be made.
    if (screctScroll && screctScroll->content) trContent = screctScroll->content->gameObject();
    exitBtn.bind(root, "PopUp/btn_Exit", [this] { onClickExit(); });
    // For the screen's whole life: a tap on an entry closes the picker.
    Updater::addCallbackNoParam(Key::clothes_transcend_list_slot_clicked, this, &GuardianClothesListUI::selectSlotCb);
    initLocale();
}

void GuardianClothesListUI::initLocale() { Locale::setFontByLocale(titleText); }

void GuardianClothesListUI::reloadLocale() {
    initLocale();
    // Goes through hidden entries too, since a later fill may show them again without making them
    // anew.
    for (auto& [id, slot] : curSlotDict) slot->reloadLocale();
}

void GuardianClothesListUI::build(const UIParam& param) {
    init();
    if (titleText) titleText->text = paramOr<std::string>(param, "title", "");
    selectCb = paramOr<SelectCallback>(param, "cb", nullptr);
    const ObjectArray place = paramOr<ObjectArray>(param, "param", {});
    const auto unable = paramOr<std::vector<int>>(param, "unable_equip_list", {});
    const int need = paramOr<int>(param, "need_count", 0);
    int grade = 0;
    int index = 0;
    // The pointer form of any_cast gives null for a wrong type instead of throwing. [4, 1] means
    // grade 4 for place 1; a short list leaves both at 0, and grade 0 turns the filter off.
    if (place.size() >= 2) {
        if (const int* g = std::any_cast<int>(&place[0])) grade = *g;
        if (const int* i = std::any_cast<int>(&place[1])) index = *i;
    }
    // Hides first, so entries from an earlier fill that no longer qualify stay out of sight while
    // the rest are shown again.
    initSlot();
    buildTranscendIngredient(grade, index, unable, need);
}

void GuardianClothesListUI::initSlot() {
    for (auto& [id, slot] : curSlotDict) slot->gameObject()->setActive(false);
}

// Goes through the owned records, drops those that do not qualify and shows one entry for each of
// the others, made on first need and reused by clothes id after that.
void GuardianClothesListUI::buildTranscendIngredient(int grade, int slotIdx, const std::vector<int>& selectedList,
                                                     int needCount) {
    for (const auto& record : GuardianClothesDataSet::getGuardianClothesList()) {
        auto model = record->getModel();
        if (grade != 0) {
            // For grade 4 and a need of 2, a grade 4 record with count 1 is passed over and one
            // with count 2 is offered.
            if (!model || model->grade != grade || record->count < needCount) continue;
            // Clothes already chosen elsewhere are left out whole, whatever their count.
            if (std::find(selectedList.begin(), selectedList.end(), record->clothes_id) != selectedList.end()) continue;
        }
        const ClothesInfo look = ClothesInfo::getClothesModelInfo(model);
        GuardianClohtesTranscendListSlot* slot = nullptr;
        if (auto it = curSlotDict.find(record->clothes_id); it != curSlotDict.end()) {
            slot = it->second;
        } else if (trContent) {
            auto layout = PrefabManager::getInstancePrefab("guardian_clothes_list_slot");
            if (!layout) continue;
            auto obj = layout->instantiate(trContent);
            obj->scale = {1, 1, 1};
            slot = obj->addComponent<GuardianClohtesTranscendListSlot>();
            slot->init();
            // Remembered by clothes id, so the next fill finds this entry and does not instantiate
            // another.
            curSlotDict[record->clothes_id] = slot;
        }
        if (!slot) continue;
        // A reused entry was switched off by initSlot and has to be switched on again.
        slot->gameObject()->setActive(true);
        slot->buildTranscend(look, slotIdx, needCount);
    }
    // Each fill sets the scroll position anew, so the place reached in a former list does not
    // carry over.
    if (screctScroll) screctScroll->setVerticalNormalizedPosition(1);
}

// Walks the children of the content and not curSlotDict, because the map is sorted by clothes id
// and would lose the order on screen.
std::vector<GuardianClohtesTranscendListSlot*> GuardianClothesListUI::shownSlots() const {
    std::vector<GuardianClohtesTranscendListSlot*> out;
    if (!trContent) return out;
    for (const auto& child : trContent->children())
        if (child->activeSelf())
            if (auto* slot = child->getComponent<GuardianClohtesTranscendListSlot>()) out.push_back(slot);
    return out;
}

void GuardianClothesListUI::onClickExit() { UIManager::unload(this, false); }

void GuardianClothesListUI::selectSlotCb() {
    // The callback stays registered while the picker is hidden, so a tap raised then must not
    // unload it.
    if (gameObject()->activeInHierarchy()) UIManager::unload(this, false);
}

// Undoes what init set up: the callback is registered there, so it ends here.
void GuardianClothesListUI::onDestroy() {
    Updater::removeCallback(Key::clothes_transcend_list_slot_clicked, this, &GuardianClothesListUI::selectSlotCb);
    exitBtn.release();
}

}  // namespace game
