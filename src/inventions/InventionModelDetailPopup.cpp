// The invention catalogue popup and the option-pool list.
#include "inventions/InventionModelDetailPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "inventions/InventionDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using Key = Updater::CallbackKey;
using Text = platform::ui::Text;
constexpr const char* kInventionModelDetailPopupTag = "[InventionOptionListPopup]";

// Both popups register themselves by name as these constants are initialized; the values
// themselves are not read in this file.
const bool kInventionModelDetailPopupRegistered =
    UIRegistry::add<InventionModelDetailPopup>("InventionModelDetailPopup");
const bool kInventionOptionListPopupRegistered = UIRegistry::add<InventionOptionListPopup>("InventionOptionListPopup");

// Shared by both makeParam() functions, so the key and the held pointer type stay the same as the
// ones each build() asks for.
UIParam catalogueParam(std::shared_ptr<const InventionModel> model) {
    auto p = UI::newParam();
    (*p)["invention_model"] = std::move(model);
    return p;
}

}  // namespace

// ---- catalogue popup

UIParam InventionModelDetailPopup::makeParam(std::shared_ptr<const InventionModel> model) {
    return catalogueParam(std::move(model));
}

// Does its work once per popup: build() calls it every time, but after the first run the flag
// returns early, so elements are looked up and click handlers bound a single time.
void InventionModelDetailPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    counters.bind(root, f, InventionCounters::Material | InventionCounters::Shard | InventionCounters::Cash);
    equipEffectTitleText = requireElement<Text>(root, f + "Info/Grid/Equip/text_name");
    equipEffectDescText = requireElement<Text>(root, f + "Info/Grid/Equip/text1");
    randomEffectTitleText = requireElement<Text>(root, f + "Info/Grid/Random/text_name");
    optionListBtn.bind(root, f + "Info/Grid/Random/text_name/icon_info", [this] { onClickOptionListBtn(); });
    if (auto* node = requireObject(root, f + "InventionBigSlot")) {
        // Takes the slot component from the layout if there is one and adds it otherwise. It is
        // initialized here, ahead of the buildBase() call in build().
        inventionSlot = node->getComponent<InventionBigSlot>();
        if (!inventionSlot) inventionSlot = node->addComponent<InventionBigSlot>();
        inventionSlot->init();
    }
    gradeImage = requireElement<platform::ui::Image>(root, f + "GradeImage");
    inventionNameText = requireElement<Text>(root, f + "NameText");
    closeBtn.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dimBtn.bind(root, "dim", [this] { onClickCloseBtn(); });
    // Must be set before initLocale(), which returns at once while the flag is false; in the other
    // order the titles would stay without font and text until the next locale change.
    onInit = true;
    initLocale();
}

// Sets the fonts and the two fixed titles only. Texts that depend on the shown row are written by
// build() and reloadLocale().
void InventionModelDetailPopup::initLocale() {
    if (!onInit) return;
    counters.applyFont();
    applyLocaleFont({equipEffectTitleText, equipEffectDescText, randomEffectTitleText, inventionNameText});
    invention_ui::setText(equipEffectTitleText, Locale::get("INVENTION_EQUIP_EFFECT"));
    invention_ui::setText(randomEffectTitleText, Locale::get("INVENTION_RANDOM_EFFECT"));
}

void InventionModelDetailPopup::reloadLocale() {
    initLocale();
    // The locale can change before a row has been set; then there is no name or effect text to
    // translate.
    if (!im) return;
    invention_ui::setText(inventionNameText, im->getName());
    invention_ui::setText(equipEffectDescText, im->getOption());
}

void InventionModelDetailPopup::build(const UIParam& param) {
    init();
    // A missing parameter leaves im null, which the rest of the method accepts: name and effect
    // become empty, the option button is hidden and the grade image keeps its sprite.
    im = paramOr<std::shared_ptr<const InventionModel>>(param, "invention_model", nullptr);
    counters.buildMaterial();
    counters.buildShard();
    counters.buildCash();
    if (inventionSlot) inventionSlot->buildBase(im);
    if (gradeImage && im) {
        gradeImage->sprite = ResourceManager::getGradeStarBigSprite(im->grade);
        // Follows the sprite assignment because the native size is taken from the current sprite.
        gradeImage->setNativeSize();
    }
    invention_ui::setText(inventionNameText, im ? im->getName() : "");
    invention_ui::setText(equipEffectDescText, im ? im->getOption() : "");
    // The option list button is shown only for a row whose option can be changed, as only such a
    // row has a pool worth listing.
    setShown(optionListBtn.button ? optionListBtn.button->gameObject() : nullptr, im && im->canChangeOption());
    gameObject()->setActive(true);
}

void InventionModelDetailPopup::buildCash() { counters.buildCash(); }
void InventionModelDetailPopup::buildMaterial() { counters.buildMaterial(); }

void InventionModelDetailPopup::onClickOptionListBtn() {
    SoundControl::playEffectBtn(1);
    // Passes the shared pointer on, so the list popup keeps the row alive by itself even after
    // this popup closes. Without a row the click only plays its sound.
    if (im) UIManager::load(UI::Type::invention_option_list, InventionOptionListPopup::makeParam(im));
}

void InventionModelDetailPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_model_detail);
}

// Keeps the cash and material counters current while the popup is linked. The shard counter has no
// callback here and is drawn only by build().
void InventionModelDetailPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionModelDetailPopup::buildCash);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &InventionModelDetailPopup::buildMaterial);
}

void InventionModelDetailPopup::unlinkCallback() {
    // Removal names the same key, object and method as linkCallback(); a callback added there
    // needs its counterpart here.
    Updater::removeCallback(Key::resource_change_cash, this, &InventionModelDetailPopup::buildCash);
    Updater::removeCallback(Key::resource_change_material, this, &InventionModelDetailPopup::buildMaterial);
}

void InventionModelDetailPopup::onDestroy() {
    // The click handlers capture this popup, so the buttons let go of them before it is gone.
    for (auto* b : {&dimBtn, &closeBtn, &optionListBtn}) b->release();
}

// ---- option list

UIParam InventionOptionListPopup::makeParam(std::shared_ptr<const InventionModel> model) {
    return catalogueParam(std::move(model));
}

void InventionOptionListPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    counters.bind(root, f, InventionCounters::Material | InventionCounters::Shard | InventionCounters::Cash);
    titleText = requireElement<Text>(root, f + "optionlist/subject/Text");
    scroll = requireElement<platform::ui::ScrollRect>(root, f + "optionlist/List");
    if (auto* content = requireObject(root, f + "optionlist/List/Viewport/Content")) {
        contentRect = platform::ui::rectOf(content);
        gridLayoutGroup = content->getComponent<platform::ui::GridLayoutGroup>();
        // Collects the layout's own rows in child order, skipping children without a text. Index i
        // in this array later shows line i, and the last entry is the pattern for added rows.
        for (auto& child : content->children())
            if (auto* t = child->getComponent<Text>()) optionListTextArr.push_back(t);
    }
    // These handlers capture nothing and unload by type, so they do not depend on this object's
    // state.
    closeBtn.bind(root, "PopUp/close_icon", [] {
        SoundControl::playEffectBtn(1);
        UIManager::unload(UI::Type::invention_option_list);
    });
    dimBtn.bind(root, "dim", [] {
        SoundControl::playEffectBtn(1);
        UIManager::unload(UI::Type::invention_option_list);
    });
    onInit = true;
    initLocale();
}

void InventionOptionListPopup::initLocale() {
    if (!onInit) return;
    counters.applyFont();
    applyLocaleFont(titleText);
    for (auto* t : optionListTextArr) Locale::setFontByLocale(t);
    invention_ui::setText(titleText, Locale::get("INVENTION_CHANGE_OPTION_LIST"));
}

void InventionOptionListPopup::reloadLocale() {
    initLocale();
    if (inventionModel) {
        // Only rewrites the text of the rows. Which rows are shown and how tall the content is
        // stay as build() left them.
        const auto lines = inventionModel->getChangeOptionListStr();
        for (size_t i = 0; i < lines.size() && i < optionListTextArr.size(); ++i) optionListTextArr[i]->text = lines[i];
    }
}

void InventionOptionListPopup::growRows(size_t count) {
    // A new row needs an existing one to copy and a parent to hang under. Without them the list is
    // left as it is, and build() fills only as many lines as there are rows.
    if (optionListTextArr.empty() || !contentRect) {
        Log::w(kInventionModelDetailPopupTag, "no option row to copy for", count, "lines");
        return;
    }
    // With 3 rows and 5 lines this adds "option4" and "option5". Rows are never removed, so a
    // later, shorter list reuses them and leaves the surplus hidden.
    while (optionListTextArr.size() < count) {
        // Points at the text component and not at the vector's element, so the push_back below
        // cannot invalidate it. From the second pass on it is the copy just made.
        const Text* last = optionListTextArr.back();
        auto row = contentRect->gameObject()->addChild("option" + std::to_string(optionListTextArr.size() + 1));
        auto* rect = row->addComponent<platform::ui::RectTransform>();
        // Size, font, color, font size and rich text are all that is carried over. Any other
        // property given to the layout's rows has to be copied here too, or added rows will look
        // different.
        if (const auto* from = platform::ui::rectOf(last->gameObject())) rect->sizeDelta = from->sizeDelta;
        auto* t = row->addComponent<Text>();
        t->font = last->font;
        t->color = last->color;
        t->fontSize = last->fontSize;
        t->richText = last->richText;
        optionListTextArr.push_back(t);
    }
}

void InventionOptionListPopup::build(const UIParam& param) {
    init();
    inventionModel = paramOr<std::shared_ptr<const InventionModel>>(param, "invention_model", nullptr);
    counters.buildMaterial();
    counters.buildShard();
    counters.buildCash();
    // Hides every row first, so that going from 8 lines to 5 does not leave rows 6 to 8 showing
    // old text.
    for (auto* t : optionListTextArr) setShown(t->gameObject(), false);
    const auto lines = inventionModel ? inventionModel->getChangeOptionListStr() : std::vector<std::string>{};
    // Has to come before the fill loop, which stops at the number of rows and would otherwise cut
    // off the remaining lines.
    growRows(lines.size());
    // Sizes the scrolled content to one cell height per line: cells 40 high and 12 lines give 480.
    // This counts on the grid having a single column.
    if (contentRect && gridLayoutGroup)
        contentRect->sizeDelta.y = gridLayoutGroup->cellSize.y * static_cast<float>(lines.size());
    for (size_t i = 0; i < lines.size() && i < optionListTextArr.size(); ++i) {
        optionListTextArr[i]->text = lines[i];
        setShown(optionListTextArr[i]->gameObject(), true);
    }
    gameObject()->setActive(true);
}

void InventionOptionListPopup::afterActivate() {
    // A vertical position of 1 is the top and 0 the bottom. It is set here, after build() has
    // fixed the content height that the position is relative to.
    if (scroll) scroll->setVerticalNormalizedPosition(1);
}

void InventionOptionListPopup::buildCash() { counters.buildCash(); }

// Only cash is followed while this list is linked; material and shard keep the values drawn by
// build().
void InventionOptionListPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionOptionListPopup::buildCash);
}

void InventionOptionListPopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &InventionOptionListPopup::buildCash);
}

void InventionOptionListPopup::onDestroy() {
    for (auto* b : {&closeBtn, &dimBtn}) b->release();
}

}  // namespace game
