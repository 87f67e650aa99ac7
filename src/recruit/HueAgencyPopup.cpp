// The clothes agency popup.
#include "recruit/HueAgencyPopup.h"

#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "recruit/HueAgencyClosetPanel.h"
#include "recruit/HueAgencyComposePanel.h"
#include "recruit/HueAgencyMakingPanel.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/ZorvToggleType.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;

// Runs the clothes agency frame: three toggles, each of which shows or hides one panel, and two
// ways to close. init() finds or adds the panels, prepares them and then listens to the toggles;
// from there the panels are built and put away only through toggle changes, apart from the direct
// build in afterActivate(). The constant registers the popup by name during static initialization.
const bool kHueAgencyPopupRegistered = UIRegistry::add<HueAgencyPopup>("HueAgencyPopup");

// Returns the panel already on the node or adds one, so a node does not end up with two. A missing
// node gives null, which is why the panel uses below are checked.
template <class T>
T* hueAgencyPanel(platform::GameObject* root, const char* path) {
    auto* node = platform::ui::requireObject(root, path);
    if (!node) return nullptr;
    T* panel = node->getComponent<T>();
    return panel ? panel : node->addComponent<T>();
}

platform::ui::Toggle* hueAgencyTab(platform::GameObject* root, const char* path) {
    auto* toggle = requireElement<platform::ui::Toggle>(root, path);
    // The extra toggle component is added and initialized only when the layout lacks it.
    if (toggle && !toggle->gameObject()->getComponent<ZorvToggleType2>())
        toggle->gameObject()->addComponent<ZorvToggleType2>()->init();
    return toggle;
}

}  // namespace

// Can run before build(), so the guard keeps a second call from adding the listeners twice.
void HueAgencyPopup::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _titleText = requireElement<Text>(root, "PopUP/Title");
    _closetToggle = hueAgencyTab(root, "PopUP/Tab/Closet");
    _makingToggle = hueAgencyTab(root, "PopUP/Tab/Making");
    _composeToggle = hueAgencyTab(root, "PopUP/Tab/Compose");
    _closetToggleText = requireElement<Text>(root, "PopUP/Tab/Closet/Text");
    _makingToggleText = requireElement<Text>(root, "PopUP/Tab/Making/Text");
    _composeToggleText = requireElement<Text>(root, "PopUP/Tab/Compose/Text");
    _closetPanel = hueAgencyPanel<HueAgencyClosetPanel>(root, "PopUP/frame/Closet");
    _makingPanel = hueAgencyPanel<HueAgencyMakingPanel>(root, "PopUP/frame/Making");
    _composePanel = hueAgencyPanel<HueAgencyComposePanel>(root, "PopUP/frame/Compose");
    if (_closetPanel) _closetPanel->init();
    if (_makingPanel) _makingPanel->init();
    if (_composePanel) _composePanel->init();
    _closeBtn.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    _dimBtn.bind(root, "dim", [this] { onClickCloseBtn(); });
    initLocale();
    // The toggles are listened to last, once the panels exist and are initialized, because a
    // change builds a panel straight away. The returned ids are kept for removal in onDestroy().
    if (_closetToggle) _closetListener = _closetToggle->onValueChanged.addListener([this](bool on) { onClosetToggle(on); });
    if (_makingToggle) _makingListener = _makingToggle->onValueChanged.addListener([this](bool on) { onMakingToggle(on); });
    if (_composeToggle)
        _composeListener = _composeToggle->onValueChanged.addListener([this](bool on) { onComposeToggle(on); });
}

void HueAgencyPopup::initLocale() {
    for (auto* t : {_titleText, _closetToggleText, _makingToggleText, _composeToggleText}) Locale::setFontByLocale(t);
    if (_titleText) _titleText->text = Locale::get("HUE_AGENCY_TITLE");
    if (_closetToggleText) _closetToggleText->text = Locale::get("HUE_AGENCY_CLOSET");
    if (_makingToggleText) _makingToggleText->text = Locale::get("HUE_AGENCY_MAKING");
    if (_composeToggleText) _composeToggleText->text = Locale::get("HUE_AGENCY_COMPOSE");
}

void HueAgencyPopup::build(const UIParam& param) {
    UI::build(param);
    init();
}

// Makes sure the closet panel is built on every opening. If another tab was left on, switching the
// closet toggle on reaches onClosetToggle(), and the toggle group turns the other tab off, which
// unloads its panel. If the closet is already on, no change would be raised, so the panel is built
// directly.
void HueAgencyPopup::afterActivate() {
    if (!_closetToggle) return;
    if (_closetToggle->isOn()) {
        if (_closetPanel) _closetPanel->build();
    } else {
        _closetToggle->setIsOn(true);
    }
}

// The closet panel is just hidden when its tab goes off, whereas the making and compose panels are
// put away through their own unload().
void HueAgencyPopup::onClosetToggle(bool isOn) {
    if (!_closetPanel) return;
    if (isOn)
        _closetPanel->build();
    else
        setShown(_closetPanel->gameObject(), false);
}

void HueAgencyPopup::onMakingToggle(bool isOn) {
    if (!_makingPanel) return;
    if (isOn)
        _makingPanel->build();
    else
        _makingPanel->unload();
}

void HueAgencyPopup::onComposeToggle(bool isOn) {
    if (!_composePanel) return;
    if (isOn)
        _composePanel->build();
    else
        _composePanel->unload();
}

// Shared by the close icon and the dimmed background.
void HueAgencyPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

void HueAgencyPopup::reloadLocale() {
    // Before init() there are no texts or panels to update, and init() applies the locale itself.
    if (!_onInit) return;
    initLocale();
    if (_closetPanel) _closetPanel->reloadLocale();
    // Has the same effect as reloadLocale() on this panel, which only forwards to initLocale().
    if (_makingPanel) _makingPanel->initLocale();
    if (_composePanel) _composePanel->reloadLocale();
}

void HueAgencyPopup::onDestroy() {
    // Without init() nothing was bound. Otherwise the listeners, which capture this popup, are
    // removed by the ids stored in init(), under the same null checks used when adding them.
    if (!_onInit) return;
    if (_closetToggle) _closetToggle->onValueChanged.removeListener(_closetListener);
    if (_makingToggle) _makingToggle->onValueChanged.removeListener(_makingListener);
    if (_composeToggle) _composeToggle->onValueChanged.removeListener(_composeListener);
    _closeBtn.release();
    _dimBtn.release();
}

}  // namespace game
