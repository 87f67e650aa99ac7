// The hatch result popup.
#include "dmons/DmonHatchResultPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "market/StampUI.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows what came out of a bought egg. The dmon and whether it is a duplicate come from the static
// fields of DmonDataSet, so a purchase must have filled them before the popup opens; the
// parameters carry just the stamp flag. build binds the elements once, hides the optional panels,
// locks the back key, starts the opening and has buildInfo fill in the dmon. onClickConfirm is the
// way out: it ignores taps until the opening is done, then unlocks the back key and closes.
const bool kDmonHatchResultPopupRegistered = UIRegistry::add<DmonHatchResultPopup>("DmonHatchResultPopup");

}  // namespace

UIParam DmonHatchResultPopup::makeParam(bool isAd) {
    auto p = newParam();
    (*p)["is_ad"] = isAd;
    return p;
}

void DmonHatchResultPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    animator_ = root->getComponent<platform::Animator>();
    // The dimmed background and the OK button share one handler, so both wait for the opening.
    dim_.bind(root, "dim", [this] { onClickConfirm(); });
    ok_.bind(root, "Popup/btn_ok", [this] { onClickConfirm(); });
    title_ = requireElement<Text>(root, "Popup/Title/Text");
    name_ = requireElement<Text>(root, "Popup/Name");
    okText_ = requireElement<Text>(root, "Popup/btn_ok/Text");
    dnaText_ = requireElement<Text>(root, "Popup/DNA/Description");
    dnaLabel_ = requireElement<Text>(root, "Popup/DNA/Label");
    if (auto o = root->find("Popup/NewIcon")) newIcon_ = o.get();
    if (auto o = root->find("Popup/DNA")) dna_ = o.get();
    if (auto o = root->find("Popup/DemonIdle")) {
        idle_ = o->getComponent<DmonIdle>();
        if (!idle_) idle_ = o->addComponent<DmonIdle>();
    }
    // Must be set before reloadLocale, which returns at once while the flag is false.
    onInit = true;
    reloadLocale();
}

void DmonHatchResultPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {title_, name_, okText_, dnaText_, dnaLabel_})
        if (t) Locale::setFontByLocale(t);
    if (title_) title_->text = Locale::get("INCUBATION_SUCCESS");
    if (dnaLabel_) dnaLabel_->text = Locale::get("INCUBATING_DUPLICATED_DETAIL_DESCRIPTION");
    if (okText_) okText_->text = Locale::get("GUILD_RAID_OK");
}

void DmonHatchResultPopup::build(const UIParam& param) {
    init();
    isAd = paramOr<bool>(param, "is_ad", false);
    // Both start hidden because buildInfo turns on at most one of them and hides neither; a second
    // build would otherwise keep the earlier panel.
    if (newIcon_) newIcon_->setActive(false);
    if (dna_) dna_->setActive(false);
    SoundControl::playEffect("recruit_success");
    // The lock is static and outlives this popup, so it stays on until onClickConfirm clears it.
    UIManager::lockBackBtn = true;
    // The opening plays from its start; taps wait for its end.
    if (animator_ && !animator_->clips.empty()) animator_->play(animator_->clips.front().name, 0, 0);
    buildInfo();
}

void DmonHatchResultPopup::buildInfo() {
    const auto& dmon = DmonDataSet::buy_egg_dmon;
    if (!dmon) {
        // An egg reward whose reply named no dmon: the no-data picture, no name, no panel.
        Log::w("[DmonHatchResultPopup]", "opened without a newly got dmon");
        if (idle_) idle_->setInfo(Dmon("None"));
        if (name_) name_->text.clear();
        return;
    }
    if (DmonDataSet::buy_already_have_dmon) {
        if (dna_) dna_->setActive(true);
        // The fragment count is a game constant, not part of the purchase; it reads 0 while the
        // constants are not loaded.
        const int fragments =
            DmonDataSet::dmonDungeonConstModel ? DmonDataSet::dmonDungeonConstModel->fragment_count_on_duplicate : 0;
        if (dnaText_)
            dnaText_->text =
                Locale::getValue("INCUBATING_DUPLICATED_DESCRIPTION", std::vector<std::string>{Util::digit(fragments)})
                    .value_or("");
    } else if (newIcon_) {
        newIcon_->setActive(true);
    }
    if (idle_) idle_->setInfo(*dmon);
    const auto model = DmonDataSet::getDmonModel(dmon->dmon_type);
    if (name_) name_->text = model ? Locale::getDmonName(model->idx) : "";
}

void DmonHatchResultPopup::onClickConfirm() {
    // Without an animator or clips there is no opening to wait for, so the tap counts at once.
    if (animator_ && !animator_->clips.empty() && !animator_->isStateDone()) return;
    SoundControl::playEffectBtn(1);
    UIManager::lockBackBtn = false;
    // Read before the unload, so that the code after it does not depend on this popup's own
    // members.
    const bool stamped = isAd;
    UIManager::unload(UI::Type::dmon_hatch_result, true);
    if (stamped) UIManager::load(UI::Type::stamp, StampUI::makeParam(true));
}

void DmonHatchResultPopup::onDestroy() {
    dim_.release();
    ok_.release();
}

}  // namespace game
