// The invention bookmark popup.
#include "inventions/InventionBookmarkPopup.h"

#include "core/foundation/Updater.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using B = Invention::Bookmark;

// Edits the bookmark of one invention as a local choice and sends it on confirm. build takes the
// invention's stored group into _currentBookmark, and buildToggle makes the toggles mirror that
// value. A toggle change comes back through onToggle, which updates the value and mirrors it
// again, with building_ keeping the popup's own toggle changes from being taken for clicks. Reset
// changes just the local choice, and the dim area closes the popup without sending it.
const bool kInventionBookmarkPopupRegistered = UIRegistry::add<InventionBookmarkPopup>("InventionBookmarkPopup");

// Each name is the last part of a toggle's path in the layout. None has no toggle: it is shown by
// all of them being off.
const std::pair<B, const char*> kInventionBookmarkPopupGroups[] = {{B::Patch, "BookmarkPatch"},
                                                                   {B::Publi, "BookmarkPubli"},
                                                                   {B::Cheat, "BookmarkCheat"},
                                                                   {B::Stage, "BookmarkStage"},
                                                                   {B::ForceFight, "BookmarkForceFight"}};

}  // namespace

UIParam InventionBookmarkPopup::makeParam(int64_t inventionId) {
    auto p = newParam();
    (*p)["invention_id"] = inventionId;
    return p;
}

void InventionBookmarkPopup::init() {
    // Running this twice would add a second listener to each toggle.
    if (_isInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    _titleText = requireElement<platform::ui::Text>(root, "Frame/Text_Title");
    _resetBtn.bind(root, "Frame/Btn/Btn_Refresh", [this] { onClickResetBtn(); });
    _resetBtnText = requireElement<platform::ui::Text>(root, "Frame/Btn/Btn_Refresh/Text");
    _confirmBtn.bind(root, "Frame/Btn/Btn_Ok", [this] { onClickConfirmBtn(); });
    _confirmBtnText = requireElement<platform::ui::Text>(root, "Frame/Btn/Btn_Ok/Text");
    _dimBtn.bind(root, "dim", [this] { onClickDimBtn(); });
    for (const auto& [group, name] : kInventionBookmarkPopupGroups) {
        auto* toggle =
            requireElement<platform::ui::Toggle>(root, std::string("Frame/Selection/Frame1/GridGroup/") + name);
        _bookmarkToggleDic[group] = toggle;
        // The init capture gives each listener its own copy of the group, independent of the loop
        // variable.
        hooks_.add(toggle, [this, g = group](bool on) { onToggle(g, on); });
    }
    // Must be set before initLocale, which returns while it is false.
    _isInit = true;
    initLocale();
}

void InventionBookmarkPopup::initLocale() {
    if (!_isInit) return;
    applyLocaleFont({_titleText, _resetBtnText, _confirmBtnText});
    if (_titleText) _titleText->text = Locale::get("INVENTION_BOOKMARK");
    if (_resetBtnText) _resetBtnText->text = Locale::get("GUARDIAN_FILTER_INIT");
    if (_confirmBtnText) _confirmBtnText->text = Locale::get("ALERT_POPUP_BTN_NAME");
}

void InventionBookmarkPopup::build(const UIParam& param) {
    UI::build(param);
    init();
    _inventionId = paramOr<int64_t>(param, "invention_id", 0);
    auto invention = InventionDataSet::getInvention(_inventionId);
    // An unknown id, including the default 0 when no such invention is held, starts with no group
    // chosen.
    _currentBookmark = invention ? invention->bookmark : B::None;
    buildToggle();
    gameObject()->setActive(true);
}

void InventionBookmarkPopup::buildToggle() {
    // setIsOn can reach onToggle through the listeners; the flag makes those calls return at once,
    // so they neither change the choice nor start another rebuild.
    building_ = true;
    for (auto& [group, toggle] : _bookmarkToggleDic)
        if (toggle) toggle->setIsOn(group == _currentBookmark);
    building_ = false;
}

void InventionBookmarkPopup::onToggle(B group, bool on) {
    if (building_) return;
    if (!on) {
        // A choice stays until another group or the reset replaces it.
        if (group == _currentBookmark) buildToggle();
        return;
    }
    // With Stage chosen, switching Patch on stores Patch, and the rebuild then switches Stage off
    // silently. Clicking Patch again arrives as off for the current group and is turned back on.
    _currentBookmark = group;
    buildToggle();
}

void InventionBookmarkPopup::onClickResetBtn() {
    SoundControl::playEffectBtn(1);
    _currentBookmark = B::None;
    buildToggle();
}

void InventionBookmarkPopup::onClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    // The popup stays open until the callback runs. Listeners of invention_bookmark are called
    // first and the popup is unloaded last.
    InventionLogic::bookmark(_inventionId, static_cast<int>(_currentBookmark), [] {
        Updater::runCallback(Updater::CallbackKey::invention_bookmark);
        UIManager::unload(UI::Type::invention_bookmark);
    });
}

void InventionBookmarkPopup::onClickDimBtn() { UIManager::unload(UI::Type::invention_bookmark); }

void InventionBookmarkPopup::onDestroy() {
    // The toggle listeners and button handlers capture this, so both kinds are released here.
    hooks_.release();
    for (auto* b : {&_resetBtn, &_confirmBtn, &_dimBtn}) b->release();
}

}  // namespace game
