// The clothes ticket purchase popup.
#include "recruit/HueAgencyPurchasePopup.h"

#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
using Key = Updater::CallbackKey;
// Sells ticket packs from a fixed table of three offers. init reads each price into _priceDic and
// binds the buy buttons; a click checks price and cash, then asks for confirmation. The confirmed
// purchase goes through GuardianClothesLogic::ticketBuy, whose callback redraws both counts and
// notifies other listeners through Updater. The chosen pack is held in _ticketBuyType between the
// click and the confirmation.
constexpr const char* kHueAgencyPurchasePopupTag = "[HueAgencyPurchasePopup]";

const bool kHueAgencyPurchasePopupRegistered = UIRegistry::add<HueAgencyPurchasePopup>("HueAgencyPurchasePopup");

// One pack: its type, the root of its layout elements, the locale key of its title and the code
// its price is looked up by.
struct HueAgencyOffer {
    GuardianClothesLogic::TicketBuyType type;
    const char* path;
    const char* titleKey;
    const char* cashCode;
};
// The order matters: init pairs entry i with element i of its title, price and button arrays.
const HueAgencyOffer kHueAgencyOffers[] = {
    {GuardianClothesLogic::TicketBuyType::One, "PopUP/Offer1", "HUE_AGENCY_BUY_TICKET_1", "GUARDIAN_CLOTHES_TICKET_BUY_1"},
    {GuardianClothesLogic::TicketBuyType::Ten, "PopUP/Offer10", "HUE_AGENCY_BUY_TICKET_10", "GUARDIAN_CLOTHES_TICKET_BUY_10"},
    {GuardianClothesLogic::TicketBuyType::Thirty, "PopUP/Offer30", "HUE_AGENCY_BUY_TICKET_30",
     "GUARDIAN_CLOTHES_TICKET_BUY_30"},
};

// Puts the localized ticket name into the message of the given key, or gives an empty text when
// the message has no value.
std::string hueAgencyTicketText(const char* key) {
    return Locale::getValue(key, std::vector<std::string>{Locale::get("GUARDIAN_CLOTHES_TICKET")}).value_or("");
}

}  // namespace

void HueAgencyPurchasePopup::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _ticketCountText = requireElement<Text>(root, "PopUP/Resource/Ticket/Text");
    _cashText = requireElement<Text>(root, "PopUP/Resource/Cash/Text");
    // These three arrays run parallel to kHueAgencyOffers, so a new pack needs an entry in each of
    // them at the same position.
    Text** titles[] = {&_buyOneText, &_buyTenText, &_buyThirtyText};
    Text** prices[] = {&_buyOnePriceText, &_buyTenPriceText, &_buyThirtyPriceText};
    PopupButton* buttons[] = {&_buyOneBtn, &_buyTenBtn, &_buyThirtyBtn};
    for (size_t i = 0; i < std::size(kHueAgencyOffers); ++i) {
        const auto& offer = kHueAgencyOffers[i];
        const std::string path = offer.path;
        *titles[i] = requireElement<Text>(root, path + "/Title");
        *prices[i] = requireElement<Text>(root, path + "/btn_buy/Text");
        // The prices are read once, for the life of the popup.
        const int price = CashDataSet::getCashCost(offer.cashCode);
        // Stored even when negative; onClickBuyBtn is where such a pack is refused.
        _priceDic[offer.type] = price;
        if (Text* t = *titles[i]) {
            Locale::setFontByLocale(t);
            t->text = Locale::get(offer.titleKey);
        }
        if (Text* t = *prices[i]) {
            Locale::setFontByLocale(t);
            t->text = Util::digit(price);
        }
        // Copied into the handler, so each button keeps its own pack after the loop has moved on.
        const auto type = offer.type;
        buttons[i]->bind(root, path + "/btn_buy", [this, type] { onClickBuyBtn(type); });
    }
    Locale::setFontByLocale(_ticketCountText);
    Locale::setFontByLocale(_cashText);
    _dimBtn.bind(root, "dim", [this] { onClickDimBtn(); });
}

void HueAgencyPurchasePopup::build(const UIParam& param) {
    UI::build(param);
    init();
    buildTicket();
    buildCash();
}

// Shows 0 while there is no ticket record. Called on opening and again after a purchase.
void HueAgencyPurchasePopup::buildTicket() {
    const auto& tickets = GuardianClothesDataSet::playerGuardianClothes;
    if (_ticketCountText) _ticketCountText->text = Util::digit(tickets ? tickets->ticket_count : 0);
}

void HueAgencyPurchasePopup::buildCash() {
    const auto& player = PlayerDataSet::player;
    if (_cashText) _cashText->text = Util::digit(player ? player->cash : 0);
}

void HueAgencyPurchasePopup::onClickBuyBtn(TicketBuyType ticketBuyType) {
    SoundControl::playEffectBtn(1);
    // Kept in a member because the confirmation callback passes no pack type on to ticketBuyCb.
    _ticketBuyType = ticketBuyType;
    auto it = _priceDic.find(ticketBuyType);
    // A pack missing from the map gets -1, so it falls under the same refusal as one with a
    // negative price.
    const int price = it != _priceDic.end() ? it->second : -1;
    if (price < 0) {
        Log::w(kHueAgencyPurchasePopupTag, "a ticket pack without a price, not sold", static_cast<int>(ticketBuyType));
        return;
    }
    const auto& player = PlayerDataSet::player;
    // Cash equal to the price is enough: with a price of 300, a player with 300 goes on to the
    // confirmation and one with 299 gets the toast. No player record counts as not enough.
    if (!player || player->cash < price) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_CASH"));
        return;
    }
    UIManager::loadYesNoCostPopup(hueAgencyTicketText("DIALOG_BUY_SOMETHING"), RewardType::cash, Util::digit(price), false,
                                  [this](const ObjectArray* p) { ticketBuyCb(p); });
}

// Reached from the confirmation popup. The counts are redrawn only when ticketBuy calls back, not
// at this point.
void HueAgencyPurchasePopup::ticketBuyCb(const ObjectArray*) {
    GuardianClothesLogic::ticketBuy(_ticketBuyType, [this] { afterTicketBuy(); });
}

// Redraws this popup's own counts first, then tells the listeners for tickets and for cash. The
// popup is not unloaded here, so another pack can be bought.
void HueAgencyPurchasePopup::afterTicketBuy() {
    buildTicket();
    buildCash();
    UIManager::playToast(hueAgencyTicketText("PVP_BATTLE_COUNT_REWARD_GET_TOAST"));
    Updater::runCallback(Key::hue_agency_ticket_buy);
    Updater::runCallback(Key::resource_change_cash);
}

void HueAgencyPurchasePopup::onClickDimBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

// Releases the handlers bound in init, which capture this.
void HueAgencyPurchasePopup::onDestroy() {
    _dimBtn.release();
    _buyOneBtn.release();
    _buyTenBtn.release();
    _buyThirtyBtn.release();
}

}  // namespace game
