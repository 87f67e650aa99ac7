// The equipment store screen.
#include "equipment/EquipmentShopUI.h"

#include <string>

#include "core/foundation/Util.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentSlot.h"
#include "market/MarketLogic.h"
#include "market/ShopDataSet.h"
#include "platform/ui/Find.h"
#include "player/GuideQuestModel.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Draws the equipment store as a list of kept rows: build() finds the layout once, writes the cash
// text and fills the rows from the current shop data. A row is made the first time its product id
// turns up and is reused on later redraws. The purchase itself runs in the row, which calls
// afterEquipBuy() so that cash and offers are read again.
const bool kEquipmentShopUIRegistered = UIRegistry::add<EquipmentShopUI>("EquipmentShopUI");

constexpr const char* kAutoBuyKey = "is_equip_auto_buy";

}  // namespace

bool EquipmentShopUI::isAutoBuy() {
    // Without a stored value the default 0 means off, and so does any stored number other than 1.
    return DataManager::GetInt(kAutoBuyKey, 0) == 1;
}

void EquipmentShopUI::setIsAutoBuy(bool on) {
    DataManager::SetInt(kAutoBuyKey, on ? 1 : 0);
}

void EquipmentShopUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    close_.bind(root, "PopUp/btn_close", [this] { onClickClose(); });
    scroll_ = platform::ui::requireElement<platform::ui::ScrollRect>(root, "PopUp/Scroll");
    cashText_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Resource/txt_cash");
    content_ = platform::ui::requireObject(root, "PopUp/Scroll/Viewport/Content");
    onInit_ = true;
}

void EquipmentShopUI::build(const UIParam&) {
    init();
    buildResource();
    buildRows();
    if (scroll_) scroll_->setVerticalNormalizedPosition(1);
}

void EquipmentShopUI::buildResource() {
    if (cashText_) cashText_->text = PlayerDataSet::player ? Util::digit(PlayerDataSet::player->cash) : "0";
}

void EquipmentShopUI::buildRows() {
    shopRows.clear();
    const auto shop = ShopDataSet::getPlayerShop(ShopDataSet::kEquipmentStore);
    if (!shop) return;
    // Hides the kept rows first, so that a product no longer offered stays hidden; the loop shows
    // the others again.
    for (auto& [id, row] : offerSlots) row->gameObject()->setActive(false);
    for (const auto& offer : shop->product_list) {
        shopRows[offer->id] = !offer->is_buy;
        auto it = offerSlots.find(offer->id);
        if (it == offerSlots.end()) {
            auto* row = EquipmentSlot::makeUnder(content_);
            if (!row) return;
            it = offerSlots.emplace(offer->id, row).first;
        }
        EquipmentSlot* row = it->second;
        // Has to come before the assignments below, because clear() also resets the piece, the
        // model and the index.
        row->clear();
        row->gameObject()->setActive(true);
        row->equipInfo = EquipmentDataSet::getEquipment(offer->equipment_type);
        // The row reads this model before the piece's own, so name, icon and price are there even
        // when equipInfo is null.
        row->equipModel = EquipmentDataSet::getEquipmentModel(offer->equipment_type);
        row->index = offer->id;
        row->buildShopSlot(!offer->is_buy);
    }
}

void EquipmentShopUI::afterEquipBuy(bool isScrollRefresh) {
    UIManager::playToast(Locale::get("PURCHASED"));
    buildResource();
    buildRows();
    if (isScrollRefresh && scroll_) scroll_->setVerticalNormalizedPosition(1);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::equipment_buy, "", true, 1);
}

void EquipmentShopUI::onClickClose() {
    UIManager::unload(UI::Type::equip_shop, false);
}

void EquipmentShopUI::onDestroy() {
    close_.release();
}

}  // namespace game
