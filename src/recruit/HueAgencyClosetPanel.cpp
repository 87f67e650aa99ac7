// The Closet tab of the clothes agency, its collection rows and their clothes places.
#include "recruit/HueAgencyClosetPanel.h"

#include <algorithm>
#include <cctype>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Find.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "recruit/GuardianClothesInfoPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
// Shows clothes collections as rows of clothes places, with a search field and an order button.
// The panel's init makes one pooled row per collection and registers its listeners; build and
// afterTranscend refill the same rows later. Order is held in the sequence of the content's
// children and the search result in their active flags. layoutRows turns both into positions, so
// it has to run after a change to either. Scrolling switches just the figures on and off, leaving
// the layout as it is.
constexpr const char* kHueAgencyClosetPanelTag = "[HueAgencyClosetPanel]";

// Lower-cased, every blank " " removed.
std::string closetSearchForm(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    // tolower is undefined for negative values, and bytes of non-ASCII text can be negative as
    // char, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The pivot of a node inside the screen rectangle of another (both under one canvas).
bool closetRectContains(const platform::ui::RectTransform* area, const platform::GameObject* node) {
    if (!area || !node) return false;
    // Climbs to the topmost rectangle because the canvas scaler is looked up there; without one
    // the scale is taken as 1.
    const platform::ui::RectTransform* root = area;
    while (root->parentRect()) root = root->parentRect();
    const auto* scaler = root->gameObject() ? root->gameObject()->getComponent<platform::ui::CanvasScaler>() : nullptr;
    const double scale = scaler ? scaler->scaleFactor() : 1.0;
    const auto origin = platform::ui::screenPointOf(area->gameObject());
    const auto point = platform::ui::screenPointOf(node);
    const auto r = area->rect();
    // The rectangle is in canvas units relative to its pivot, the points are in screen units, so
    // offsets are scaled first. With scale 2, origin.x 500, r.x -100 and width 200, the range is
    // 300 to 700, edges included. Only the node's pivot is tested, not its whole area.
    return point.x >= origin.x + r.x * scale && point.x <= origin.x + (r.x + r.width) * scale &&
           point.y >= origin.y + r.y * scale && point.y <= origin.y + (r.y + r.height) * scale;
}

// Moves a child to the start of its parent's children, the others keeping their order.
void closetMoveFirst(platform::GameObject* parent, const std::shared_ptr<platform::GameObject>& child) {
    // attach puts a child last, so the child goes to the end and then the others are attached
    // after it in their old order: A, C, B becomes B, A, C.
    parent->attach(child);
    // Has to be a copy, since attach changes the parent's child list during the loop.
    const auto others = parent->children();
    for (const auto& c : others)
        if (c != child) parent->attach(c);
}

}  // namespace

// ---- clothes place

void HueAgencyClosetInfoSlot::init() {
    // A flag separate from the base class's init. It keeps the click listener from being added
    // twice, which would open the info popup twice per click.
    if (_closetInit) return;
    _closetInit = true;
    GuardianClothesBaseSlot::init();
    initLocale();
    addListener([this] { onClickThisBtn(); });
}

void HueAgencyClosetInfoSlot::build(const UIParam& param) {
    // The base build comes first because buildSlot works from clothesInfo.
    GuardianClothesBaseSlot::build(param);
    buildSlot();
}

void HueAgencyClosetInfoSlot::buildSlot() {
    // Locked clothes are dimmed but still shown, and base clothes have no grade mark. The final
    // setShown also brings back a place that a search had hidden.
    setDimActive(!clothesInfo.isUnlock);
    setShown(gradeObj, !clothesInfo.isBaseClothes());
    buildCount();
    buildTranscedence();
    setShown(gameObject(), true);
}

void HueAgencyClosetInfoSlot::updateSlot() {
    // Id 0 means no clothes were assigned to this place, so it returns early and the place stays
    // hidden as init left it.
    if (clothesInfo.clothesId == 0) return;
    // The info is made again from the same model, so a changed unlock state shows up without
    // assigning the place anew.
    clothesInfo = ClothesInfo::getClothesModelInfo(clothesInfo.clothesModel);
    buildSlot();
}

void HueAgencyClosetInfoSlot::onClickThisBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::hue_agency_clothes_info, GuardianClothesInfoPopup::makeParam(clothesInfo.clothesId));
}

void HueAgencyClosetInfoSlot::setContentActive(bool isActive) {
    // Hides only the figure, not the place itself, so the search result held in the place's active
    // flag is untouched.
    if (!_closetInit || !clothesSD) return;
    setShown(clothesSD->gameObject(), isActive);
}

void HueAgencyClosetInfoSlot::buildCondition(const std::string& searchCondition) {
    // An unused place has no name and must stay hidden even when the search is empty.
    if (clothesInfo.nameStr.empty()) {
        setShown(gameObject(), false);
        return;
    }
    if (searchCondition.empty()) {
        setShown(gameObject(), true);
        return;
    }
    const std::string wanted = closetSearchForm(searchCondition);
    // Either the clothes name or the guardian type may match, anywhere in the text: "e h" becomes
    // "eh" and finds "Blue Hat". A search of blanks alone becomes empty, which is found in every
    // text, so it matches like an empty search.
    const bool match = closetSearchForm(clothesInfo.nameStr).find(wanted) != std::string::npos ||
                       closetSearchForm(clothesInfo.guardianType).find(wanted) != std::string::npos;
    setShown(gameObject(), match);
}

// ---- collection row

const GuardianClothesDataSet::ModelList* HueAgencyClosetSlot::modelList() const {
    return GuardianClothesDataSet::getCollectionClothesList(_collectionId);
}

std::shared_ptr<const GuardianClothesCollectionOptionModel> HueAgencyClosetSlot::optionModel() const {
    return GuardianClothesDataSet::getCollectionOption(_collectionId);
}

void HueAgencyClosetSlot::build(int collectionId) {
    // Set before init, which reads the collection's models through this id. Since init fills the
    // places only once, a row has to keep the collection it was first built for.
    _collectionId = collectionId;
    init();
    buildUpper();
    buildScroll();
    setShown(gameObject(), true);
}

void HueAgencyClosetSlot::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _thisRect = root->getComponent<platform::ui::RectTransform>();
    _titleText = requireElement<Text>(root, "Text/ClothesTitle");
    _effectText = requireElement<Text>(root, "Text/ClothesEffect");
    for (int i = 0; i < kPlaces; ++i) {
        // The first place has the plain name and the others carry their index: index 2 gives
        // "GuardianClothesSlot (2)".
        const std::string name = i == 0 ? "GuardianClothesSlot" : "GuardianClothesSlot (" + std::to_string(i) + ")";
        auto* place = platform::ui::requireObject(root, name);
        if (!place) continue;
        auto* slot = place->getComponent<HueAgencyClosetInfoSlot>();
        // The component is added when the layout's node does not carry it already.
        if (!slot) slot = place->addComponent<HueAgencyClosetInfoSlot>();
        slot->init();
        // Places start hidden, and only those given clothes below are shown, so a short collection
        // leaves no empty frames.
        setShown(place, false);
        _closetInfoSlotArr[i] = slot;
    }
    if (const auto* models = modelList()) {
        // Extra clothes are logged and skipped; the loop below stops at kPlaces so it cannot run
        // past the array.
        if (models->size() > static_cast<size_t>(kPlaces))
            Log::w(kHueAgencyClosetPanelTag, "a collection of more than six clothes, the rest dropped", _collectionId,
                   models->size());
        for (size_t i = 0; i < models->size() && i < static_cast<size_t>(kPlaces); ++i)
            if (auto* slot = _closetInfoSlotArr[i])
                slot->build(GuardianClothesBaseSlot::makeParam(ClothesInfo::getClothesModelInfo((*models)[i])));
    }
    buildMainSize();
    initLocale();
}

void HueAgencyClosetSlot::buildMainSize() {
    if (!_thisRect) return;
    const auto* models = modelList();
    const size_t count = models ? models->size() : 0;
    // Up to three clothes take one line and four or more take two. The width is kept, and
    // layoutRows later stacks the rows by this height.
    _thisRect->setSize({_thisRect->size().x, count < 4 ? kOneLineHeight : kTwoLineHeight});
}

void HueAgencyClosetSlot::buildUpper() {
    if (_titleText)
        _titleText->text = GuardianClothesDataSet::getCollectionName(_collectionId) + " (" +
                           std::to_string(GuardianClothesDataSet::getHaveCollectionClothesCount(_collectionId)) + "/" +
                           std::to_string(GuardianClothesDataSet::getTotalCollectionClothesCount(_collectionId)) + ")";
    if (!_effectText) return;
    // The colour tells whether the collection's bonus is active. A collection without an option
    // gets an empty text, so nothing stays from an earlier build.
    if (auto option = optionModel()) {
        _effectText->text = option->getEffectText();
        _effectText->color = ZUtil::hexToColor(option->isActive() ? "E9A878" : "62493C");
    } else {
        _effectText->text = "";
    }
}

void HueAgencyClosetSlot::buildScroll() {
    for (auto* slot : _closetInfoSlotArr)
        if (slot) slot->updateSlot();
}

void HueAgencyClosetSlot::initLocale() {
    Locale::setFontByLocale(_titleText);
    Locale::setFontByLocale(_effectText);
}

void HueAgencyClosetSlot::reloadLocale() {
    initLocale();
    for (auto* slot : _closetInfoSlotArr)
        if (slot) slot->reloadLocale();
}

void HueAgencyClosetSlot::setContentActive(bool isActive) {
    for (auto* slot : _closetInfoSlotArr)
        if (slot) slot->setContentActive(isActive);
}

void HueAgencyClosetSlot::buildCondition(const std::string& stringCondition) {
    setShown(gameObject(), true);
    bool any = false;
    for (auto* slot : _closetInfoSlotArr) {
        if (!slot) continue;
        slot->buildCondition(stringCondition);
        // activeSelf is the flag buildCondition has just set on the place, so the row learns the
        // result without a return value.
        any = any || slot->gameObject()->activeSelf();
    }
    // A row with no matching place disappears as a whole, and layoutRows then closes the gap.
    setShown(gameObject(), any);
}

// ---- panel

void HueAgencyClosetPanel::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _descText = requireElement<Text>(root, "Text_Desc");
    _infoBtn.bind(root, "btn_Info", [this] { onClickInfoBtn(); });
    _haveCountText = requireElement<Text>(root, "btn_Info/Text");
    _alignBtn.bind(root, "btn_Align", [this] { OnClickAlignBtn(); });
    _alignForwardText = requireElement<Text>(root, "btn_Align/Text_Forward");
    _alignReverseText = requireElement<Text>(root, "btn_Align/Text_Reverse");
    _scroll = requireElement<platform::ui::ScrollRect>(root, "Scroll");
    _content = platform::ui::requireObject(root, "Scroll/Viewport/Content");
    _checkRect = root->getComponent<platform::ui::RectTransform>();
    inputChat = requireElement<platform::ui::InputField>(root, "Search/InputField");
    textLocaleGuideChat = requireElement<Text>(root, "Search/InputField/Placeholder");
    textLocaleChatBtn = requireElement<Text>(root, "Search/btn_OK/Text");
    if (_content) {
        auto layout = PrefabManager::getInstancePrefab("hue_agency_closet_slot");
        // The layout is captured by value because the pool outlives this local. Without the prefab
        // the factory returns a bare "missing_slot" object.
        _slotPool = std::make_unique<ObjectPool<HueAgencyClosetSlot>>(
            [layout](platform::GameObject* p) {
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *_content, kPoolSize);
    }
    // The saved order is read before the rows are made, because it decides where each one is
    // inserted. With nothing saved the order is forward.
    _isForward = DataManager::GetInt(FORWARD_KEY, 1) == 1;
    BuildAlignBtn();
    if (_slotPool && _content)
        for (int id : GuardianClothesDataSet::getCollectionKeys()) {
            auto* row = _slotPool->GetObj();
            if (!row) break;
            _closetSlotDic[id] = row;
            // Remembers the order of creation, which OnClickAlignBtn needs to arrange the rows
            // again.
            _closetSlotOrder.push_back(id);
            row->build(id);
            auto obj = row->gameObject()->shared_from_this();
            // Forward appends each row; otherwise each goes to the front, so collections 1, 2, 3
            // end up as 3, 2, 1.
            if (_isForward)
                _content->attach(obj);
            else
                closetMoveFirst(_content, obj);
        }
    // Runs after the rows are built, since it needs the heights set by buildMainSize.
    layoutRows();
    initLocale();
    // The listener handles are kept so that onDestroy can remove exactly these two.
    if (_scroll) _scrollListener = _scroll->onValueChanged.addListener([this](platform::ui::Vec2) { onScrollValueChanged(); });
    if (inputChat) _searchListener = inputChat->onEndEdit.addListener([this](const std::string& s) { onSearchSend(s); });
    Updater::addCallbackNoParam(Key::clothes_transcend, this, "HueAgencyClosetPanel.afterTranscend",
                                [this] { afterTranscend(); });
}

void HueAgencyClosetPanel::initLocale() {
    for (auto* t : {_descText, _haveCountText, _alignForwardText, _alignReverseText, textLocaleGuideChat, textLocaleChatBtn})
        Locale::setFontByLocale(t);
    // The typed text has its own text component, apart from the placeholder, and needs the font
    // too.
    if (inputChat && inputChat->textComponent) Locale::setFontByLocale(inputChat->textComponent.get());
    if (_descText) _descText->text = Locale::get("HUE_AGENCY_CLOSET_DESC");
    if (_alignForwardText) _alignForwardText->text = Locale::get("GUARDIAN_CLOTHES_SORT_OLDEST");
    if (_alignReverseText) _alignReverseText->text = Locale::get("GUARDIAN_CLOTHES_SORT_LATEST");
    if (textLocaleGuideChat) textLocaleGuideChat->text = Locale::getDefault("SEARCH", "검색");
    if (textLocaleChatBtn) textLocaleChatBtn->text = Locale::getDefault("GUILD_RAID_OK", "확인");
}

void HueAgencyClosetPanel::build() {
    init();
    // Emptied without notifying, so no search starts from here. The row builds below show all rows
    // and used places again, which agrees with an empty field.
    if (inputChat) inputChat->setTextWithoutNotify("");
    // Rows exist only for the collections known at init; a key without a row is skipped.
    for (int id : GuardianClothesDataSet::getCollectionKeys())
        if (auto it = _closetSlotDic.find(id); it != _closetSlotDic.end()) it->second->build(id);
    layoutRows();
    if (_haveCountText)
        _haveCountText->text = Locale::get("HUE_AGENCY_HAVE") + " : " + Util::digit(GuardianClothesDataSet::getHaveClothesCount());
    setShown(gameObject(), true);
}

void HueAgencyClosetPanel::reloadLocale() {
    if (!_onInit) return;
    initLocale();
    for (auto& [id, row] : _closetSlotDic) row->reloadLocale();
}

void HueAgencyClosetPanel::BuildAlignBtn() {
    // Exactly one label is visible, naming the order in use rather than the one a click would
    // give.
    setShown(_alignForwardText, _isForward);
    setShown(_alignReverseText, !_isForward);
}

void HueAgencyClosetPanel::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::hue_agency_buff);
}

void HueAgencyClosetPanel::OnClickAlignBtn() {
    SoundControl::playEffectBtn(1);
    _isForward = !_isForward;
    // Stored at once, so the next init starts with the same order.
    DataManager::SetInt(FORWARD_KEY, _isForward ? 1 : 0);
    if (_content) {
        // Going through the creation order works for both directions: appending 1, 2, 3 gives 1,
        // 2, 3, and moving each to the front gives 3, 2, 1. Rows hidden by a search are moved as
        // well, keeping their place for when they return.
        for (int id : _closetSlotOrder) {
            // The order list holds only ids that init stored in the dictionary, so this lookup
            // does not create an empty entry.
            auto obj = _closetSlotDic[id]->gameObject()->shared_from_this();
            if (_isForward)
                _content->attach(obj);
            else
                closetMoveFirst(_content, obj);
        }
    }
    layoutRows();
    // Sorting changes which rows are in view without a scroll event, so the figures need a check
    // of their own.
    _routines.startRoutine(AfterAlign());
    BuildAlignBtn();
}

platform::Routine HueAgencyClosetPanel::AfterAlign() {
    // Waits for the end of the frame so that the check reads positions after the rows have been
    // moved.
    co_await platform::endOfFrame();
    onScrollValueChanged();
}

// The passed text is not used; buildCondition reads the field itself, so it can also be called
// without an event.
void HueAgencyClosetPanel::onSearchSend(const std::string&) { buildCondition(); }

void HueAgencyClosetPanel::buildCondition() {
    const std::string text = inputChat ? inputChat->text() : "";
    for (int id : GuardianClothesDataSet::getCollectionKeys())
        if (auto it = _closetSlotDic.find(id); it != _closetSlotDic.end()) it->second->buildCondition(text);
    // Filtering only switches rows on and off; the remaining ones still have to be moved together.
    layoutRows();
}

void HueAgencyClosetPanel::afterTranscend() {
    // Each row is built again because its owned count, bonus text and places all come from clothes
    // data.
    for (int id : GuardianClothesDataSet::getCollectionKeys())
        if (auto it = _closetSlotDic.find(id); it != _closetSlotDic.end()) it->second->build(id);
    layoutRows();
}

void HueAgencyClosetPanel::onScrollValueChanged() {
    // The row's pivot is what gets tested, and layoutRows puts that at the middle of its top edge.
    // A row's figures are therefore shown while that point lies within the panel's rectangle.
    for (auto& [id, row] : _closetSlotDic) row->setContentActive(closetRectContains(_checkRect, row->gameObject()));
}

void HueAgencyClosetPanel::layoutRows() {
    if (!_content) return;
    float y = 0;
    // Child order is display order, and hidden rows take no space.
    for (const auto& child : _content->children()) {
        if (!child->activeSelf()) continue;
        auto* rect = child->getComponent<platform::ui::RectTransform>();
        if (!rect) continue;
        rect->anchorMin = {0.5f, 1};
        rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        // With anchors and pivot at the top centre, y runs downwards as negative values: rows of
        // height 300 and 500 land at 0 and -300, and the content becomes 800 high.
        rect->anchoredPosition = {0, -y};
        y += rect->size().y;
    }
    // The content takes the summed height because that sets how far the list can scroll; with no
    // visible row it is 0.
    if (auto* contentRect = _content->getComponent<platform::ui::RectTransform>())
        contentRect->setSize({contentRect->size().x, y});
}

void HueAgencyClosetPanel::onDestroy() {
    // Without init nothing was registered, so there is nothing to undo.
    if (!_onInit) return;
    _infoBtn.release();
    _alignBtn.release();
    if (_scroll) _scroll->onValueChanged.removeListener(_scrollListener);
    if (inputChat) inputChat->onEndEdit.removeListener(_searchListener);
    // The key, owner and name must equal those given in init for the callback to be found.
    Updater::removeCallbackNoParam(Key::clothes_transcend, this, "HueAgencyClosetPanel.afterTranscend");
    // Stops an AfterAlign still waiting for the end of the frame, which would otherwise go on to
    // use rows of a destroyed panel.
    _routines.stopAllRoutines();
}

}  // namespace game
