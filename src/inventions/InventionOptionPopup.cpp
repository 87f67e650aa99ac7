// The option re-roll popup.
#include "inventions/InventionOptionPopup.h"

#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/InventionModelDetailPopup.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using Text = platform::ui::Text;

// Shows an invention's current options beside the drawn ones and lets the player settle on one
// set. build() binds the elements through init() on the first call, takes the record from the
// param and fills the texts. The keep and change buttons ask a yes/no question first and then send
// the choice through InventionLogic. Both paths end in afterSettle(), which runs the option-change
// listeners and then unloads the popup.
const bool kInventionOptionPopupRegistered = UIRegistry::add<InventionOptionPopup>("InventionOptionPopup");

void optionPopupSetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

// Id 0 stands for no option and gives an empty line without a lookup. An id without a row gives
// the same empty line.
std::string optionPopupLine(int id) {
    if (id == 0) return "";
    auto row = InventionDataSet::getInventionOptionModel(id);
    return row ? row->getOptionStr() : "";
}

}  // namespace

UIParam InventionOptionPopup::makeParam(std::shared_ptr<Invention> invention) {
    auto p = newParam();
    (*p)["invention"] = std::move(invention);
    return p;
}

void InventionOptionPopup::init() {
    // build() calls this every time; binding again would attach the handlers a second time.
    if (onInit_) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    materialText_ = requireElement<Text>(root, f + "ResourceBar_Grid/MicroChip/Text");
    shardText_ = requireElement<Text>(root, f + "ResourceBar_Grid/Flake/Text");
    cashText_ = requireElement<Text>(root, f + "ResourceBar_Grid/Diamond/Text");
    beforeTitle_ = requireElement<Text>(root, f + "before/Title/Text");
    afterTitle_ = requireElement<Text>(root, f + "after/Title/Text");
    // Element names count from 1 and the arrays from 0, so i = 0 binds before/text1 and i = 2
    // binds before/text3.
    for (int i = 0; i < 3; ++i) {
        beforeTexts_[i] = requireElement<Text>(root, f + "before/text" + std::to_string(i + 1));
        afterTexts_[i] = requireElement<Text>(root, f + "after/text" + std::to_string(i + 1));
    }
    keep_.bind(root, f + "before/Btn_keep", [this] { onClickKeepBtn(); });
    keepText_ = requireElement<Text>(root, f + "before/Btn_keep/Text");
    info_.bind(root, f + "before/Title/icon_info", [this] { onClickInfoBtn(); });
    change_.bind(root, f + "after/Btn_change", [this] { onClickChangeBtn(); });
    changeText_ = requireElement<Text>(root, f + "after/Btn_change/Text");
    // Must be set before initLocale(), which returns at once while the flag is false.
    onInit_ = true;
    initLocale();
}

void InventionOptionPopup::initLocale() {
    if (!onInit_) return;
    applyLocaleFont({materialText_, shardText_, cashText_, beforeTitle_, afterTitle_, keepText_, changeText_,
                     beforeTexts_[0], beforeTexts_[1], beforeTexts_[2], afterTexts_[0], afterTexts_[1], afterTexts_[2]});
    optionPopupSetText(beforeTitle_, Locale::get("INVENTION_CHANGE_OPTION_CURRENT_EFFECT"));
    optionPopupSetText(afterTitle_, Locale::get("INVENTION_CHANGE_OPTION_AFTER_EFFECT"));
    optionPopupSetText(keepText_, Locale::get("INVENTION_CHANGE_OPTION_KEEP"));
    optionPopupSetText(changeText_, Locale::get("INVENTION_CHANGE_OPTION_CHANGE"));
}

void InventionOptionPopup::reloadLocale() {
    initLocale();
    // The option lines come from the option rows and not from initLocale(), so they are written
    // again here to follow a language change.
    buildOptions();
}

void InventionOptionPopup::build(const UIParam& param) {
    init();
    // Without a record the popup still opens, with blank option lines and with keep and change
    // buttons that do nothing.
    currentInvention = paramOr<std::shared_ptr<Invention>>(param, "invention", nullptr);
    auto pi = InventionDataSet::getPlayerInvention();
    optionPopupSetText(materialText_, Util::digit(pi ? pi->material : 0));
    optionPopupSetText(shardText_, Util::digit(pi ? pi->shard : 0));
    optionPopupSetText(cashText_, Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0));
    buildOptions();
    auto model = currentInvention ? currentInvention->model() : nullptr;
    // The info button opens the option list of the model, so it is hidden when there is no model
    // or the model's options cannot change.
    setShown(info_.button ? info_.button->gameObject() : nullptr, model && model->canChangeOption());
    gameObject()->setActive(true);
}

void InventionOptionPopup::buildOptions() {
    const Invention* inv = currentInvention.get();
    // A missing record turns into zeros, which optionPopupLine() writes as blanks. Text left from
    // an earlier build is cleared this way.
    const int now[] = {inv ? inv->option1 : 0, inv ? inv->option2 : 0, inv ? inv->option3 : 0};
    const int drawn[] = {inv ? inv->changed_option1 : 0, inv ? inv->changed_option2 : 0,
                         inv ? inv->changed_option3 : 0};
    for (int i = 0; i < 3; ++i) {
        optionPopupSetText(beforeTexts_[i], optionPopupLine(now[i]));
        optionPopupSetText(afterTexts_[i], optionPopupLine(drawn[i]));
    }
}

void InventionOptionPopup::onClickKeepBtn() {
    if (!currentInvention) return;
    UIManager::loadYesNoPopup(Locale::get("DIALOG_KEEP_OPTION_CONFIRM"), [this](const ObjectArray*) {
        // The answer comes some time after the click, so currentInvention is checked again and its
        // id is read at that moment, not at the click.
        if (currentInvention) InventionLogic::changeOptionCancel(currentInvention->id, [this] { afterSettle(); });
    });
}

void InventionOptionPopup::onClickChangeBtn() {
    if (!currentInvention) return;
    UIManager::loadYesNoPopup(Locale::get("DIALOG_CHANGE_OPTION_CONFIRM"), [this](const ObjectArray*) {
        if (currentInvention) InventionLogic::changeOptionConfirm(currentInvention->id, [this] { afterSettle(); });
    });
}

void InventionOptionPopup::afterSettle() {
    // The listeners run while the popup is still loaded. Unloading stays the last step, so that
    // nothing here uses the popup after it.
    Updater::runCallback(Updater::CallbackKey::invention_option_change);
    UIManager::unload(UI::Type::invention_option);
}

void InventionOptionPopup::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    auto model = currentInvention ? currentInvention->model() : nullptr;
    if (model) UIManager::load(UI::Type::invention_option_list, InventionOptionListPopup::makeParam(model));
}

void InventionOptionPopup::onDestroy() {
    // The bound handlers capture this popup, so they are let go with it.
    for (auto* b : {&keep_, &change_, &info_}) b->release();
}

}  // namespace game
