// The DNA shop popup.
#include "dmons/DmonDNAShopPopup.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "dmons/DMonLogic.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Lets the player trade a dmon's fragments for one of three eggs. Building the popup binds the
// layout once, then refreshes the texts and the dmon's picture. A buy click keeps the chosen egg
// in eggModel and asks for confirmation; a yes sends the exchange, whose callback fetches the
// dmon's record again, redraws it, announces the change and opens the hatch result. The dmon and
// eggModel fields carry the state between these steps.
const bool kDmonDNAShopPopupRegistered = UIRegistry::add<DmonDNAShopPopup>("DmonDNAShopPopup");

}  // namespace

UIParam DmonDNAShopPopup::makeParam(std::shared_ptr<Dmon> dmon) {
    auto p = newParam();
    (*p)["dmon"] = std::move(dmon);
    return p;
}

void DmonDNAShopPopup::init() {
    // build calls this each time, so the flag keeps the buttons from being bound twice.
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    dim_.bind(root, "dim", [this] { onClickClose(); });
    close_.bind(root, "Popup/btn_close", [this] { onClickClose(); });
    fragment_ = requireElement<Text>(root, "Popup/Dmon/Fragment");
    description_ = requireElement<Text>(root, "Popup/Description");
    phase_ = requireElement<platform::ui::Image>(root, "Popup/Dmon/Phase");
    if (auto o = root->find("Popup/Dmon/DemonIdle")) {
        idle_ = o->getComponent<DmonIdle>();
        if (!idle_) idle_ = o->addComponent<DmonIdle>();
    }
    for (size_t i = 0; i < kRows.size(); ++i) {
        const std::string row = std::string("Popup/List/") + kRows[i];
        names_[i] = requireElement<Text>(root, row + "/Name");
        descriptions_[i] = requireElement<Text>(root, row + "/Description");
        buyTexts_[i] = requireElement<Text>(root, row + "/btn_buy/Text");
        prices_[i] = requireElement<Text>(root, row + "/btn_buy/Price");
        // Index 0 becomes position 1. The index is captured by value because the loop variable is
        // gone by the time of a click.
        buy_[i].bind(root, row + "/btn_buy", [this, i] { onClickBuy(static_cast<int>(i) + 1); });
    }
    // Must be set before reloadLocale, which returns at once while the flag is false.
    onInit = true;
    reloadLocale();
}

void DmonDNAShopPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {fragment_, description_})
        if (t) Locale::setFontByLocale(t);
    if (description_) description_->text = Locale::get("DMON_EXCHANGE_FRAGMENT_DESC");
    for (size_t i = 0; i < kRows.size(); ++i) {
        for (auto* t : {names_[i], descriptions_[i], buyTexts_[i], prices_[i]})
            if (t) Locale::setFontByLocale(t);
        // The texts use the index plus 2, the price the list position index plus 1. For Patch,
        // index 0, that is text id 2 and position 1; position 0 of the egg list has no row in this
        // popup.
        const int id = static_cast<int>(i) + 2;
        if (names_[i]) names_[i]->text = Locale::getDmonEggName(id);
        if (descriptions_[i]) descriptions_[i]->text = Locale::get("DEMONHATCHERY_DESCRIPTION_" + std::to_string(id));
        if (buyTexts_[i]) buyTexts_[i]->text = Locale::get("BUY");
        const auto egg = DmonDataSet::getDmonEggModel(static_cast<int>(i) + 1);
        if (prices_[i]) prices_[i]->text = egg ? Util::digit(egg->fragment_price) : "";
    }
}

void DmonDNAShopPopup::build(const UIParam& param) {
    init();
    reloadLocale();
    dmon = paramOr<std::shared_ptr<Dmon>>(param, "dmon", nullptr);
    // Without a dmon the texts and prices are still filled, the dmon's own part is left as it was,
    // and a buy click stops with a warning.
    if (!dmon) Log::w("[DmonDNAShopPopup]", "opened without a dmon");
    buildDmonInfo();
}

void DmonDNAShopPopup::buildDmonInfo() {
    if (!dmon) return;
    if (idle_) idle_->setInfo(*dmon);
    if (phase_) {
        phase_->sprite = ResourceManager::getGradeStarBigSprite(dmon->phase);
        phase_->setNativeSize();
    }
    if (fragment_) fragment_->text = Util::digit(dmon->fragment);
}

void DmonDNAShopPopup::onClickBuy(int position) {
    SoundControl::playEffectBtn(1);
    eggModel = DmonDataSet::getDmonEggModel(position);
    if (!eggModel || !dmon) {
        Log::w("[DmonDNAShopPopup]", "no egg row or no dmon for", position);
        return;
    }
    const std::string text =
        Locale::getValue("DIALOG_BUY_DESCRIPTION", std::vector<std::string>{Locale::getDmonEggName(eggModel->id)})
            .value_or("");
    UIManager::loadYesNoCostPopup(text, RewardType::dmon_fragment, Util::digit(eggModel->fragment_price), false,
                                  [this](const ObjectArray*) {
                                      // Tested again at the yes, because the answer comes later
                                      // and the fields may have changed since the click.
                                      if (!dmon || !eggModel) return;
                                      DMonLogic::buyDmonEggFragment(dmon->dmon_type, eggModel->id,
                                                                    [this] { afterBuyEgg(); });
                                  });
}

void DmonDNAShopPopup::afterBuyEgg() {
    // Storing a dmon puts a new object into DmonDataSet, so the pointer held here still has the
    // old fragment count. Without fetching it again the popup would redraw the old number.
    if (dmon)
        if (auto stored = DmonDataSet::getDmon(dmon->dmon_type)) dmon = stored;
    buildDmonInfo();
    Updater::runCallback(Updater::CallbackKey::fragment_changed);
    UIManager::load(UI::Type::dmon_hatch_result);
}

void DmonDNAShopPopup::onClickClose() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_dna_shop, false);
}

void DmonDNAShopPopup::onDestroy() {
    dim_.release();
    close_.release();
    for (auto& b : buy_) b.release();
}

}  // namespace game
