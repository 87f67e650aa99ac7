// One product of the soul station: name, picture (a reward or a guardian), limit text and its colour,
// the currency icon and price on the buy button, or the sold-out mark.
//
// layout elements (required): Title/Text (text); Grid/InventionSlot (an invention slot); Grid/GuardianListSlot
// (a guardian list slot); Grid/Text_limit (text); Btn_disabled with its text (sold-out mark); Btn_buy
// (button) with its text, Grid/text (price) and Grid/IconImage (currency icon).
#pragma once

#include <functional>
#include <memory>

#include "inventions/soulstation/InventionShop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class SettingCatalogueSlot;
class PieceInventionSlot;

class SoulStationSlot : public UI {
  public:
    using DisassembleCb = std::function<void(std::shared_ptr<InventionShopDisassembleProduct>)>;
    using ShardCb = std::function<void(std::shared_ptr<InventionShopShardProduct>)>;
    using InventionCb = std::function<void(std::shared_ptr<InventionShopInventionProduct>)>;

    // {"shop_type", "product", "cb"}
    static UIParam makeDisassembleParam(std::shared_ptr<InventionShopDisassembleProduct> product, DisassembleCb cb);
    static UIParam makeShardParam(std::shared_ptr<InventionShopShardProduct> product, ShardCb cb);
    static UIParam makeInventionParam(std::shared_ptr<InventionShopInventionProduct> product, InventionCb cb);

    platform::ui::Text* itemNameText = nullptr;
    PieceInventionSlot* inventionSlot = nullptr;
    SettingCatalogueSlot* guardianSlot = nullptr;
    platform::ui::Text* limitText = nullptr;
    platform::GameObject* disabledObj = nullptr;
    platform::ui::Text* disabledObjText = nullptr;
    platform::ui::Text* okBtnText = nullptr;
    platform::ui::Text* priceText = nullptr;
    platform::ui::Image* iconImage = nullptr;
    PopupButton okBtn;
    std::function<void()> okCb;

    // Fills the slot by "shop_type"; shows it.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    void init();
    void initLocale();
    void onClickOkBtn();

  private:
    void clear();
    void setIcon(RewardType type);
    void setPurchased(bool isPurchased);
    void buildDisassemble(const UIParam& param);
    void buildShard(const UIParam& param);
    void buildInvention(const UIParam& param);
    bool onInit_ = false;
};

}  // namespace game
