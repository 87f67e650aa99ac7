// One soul-station product slot and its picture.
#include "inventions/soulstation/SoulStationSlot.h"

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/SettingCatalogueSlot.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionModelDetailPopup.h"
#include "inventions/widgets/PieceInventionSlot.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;

// Draws one product slot that all three shop tabs share. A tab packs shop type, product and
// callback into a parameter with a make function, and build wipes the previous contents and picks
// the matching build method by shop type. That method fills in name, picture, price and limit and
// stores the tap action in okCb, which the buy button runs. The slot decides nothing about a
// purchase; it hands the product back to the tab's callback.
constexpr const char* kSoulStationLimitRed = "FD7474";
constexpr const char* kSoulStationLimitWhite = "FFFFFF";

template <class P, class Cb>
UIParam soulStationSlotParam(ShopType type, std::shared_ptr<P> product, Cb cb) {
    // The three keys are the contract with the build methods, which ask for the product as a
    // std::shared_ptr<P> and for the shop's own callback type. A changed key or type must be
    // changed on both sides.
    auto p = UI::newParam();
    (*p)["shop_type"] = type;
    (*p)["product"] = std::move(product);
    (*p)["cb"] = std::move(cb);
    return p;
}

void soulStationSetLimit(platform::ui::Text* text, const std::string& value, bool red) {
    if (!text) return;
    text->text = value;
    // The colour is set on every call, because a reused slot may still be red from its last
    // product.
    text->color = ZUtil::hexToColor(red ? kSoulStationLimitRed : kSoulStationLimitWhite);
}

}  // namespace

// ---- slot

UIParam SoulStationSlot::makeDisassembleParam(std::shared_ptr<InventionShopDisassembleProduct> product,
                                              DisassembleCb cb) {
    return soulStationSlotParam(ShopType::disassemble, std::move(product), std::move(cb));
}

UIParam SoulStationSlot::makeShardParam(std::shared_ptr<InventionShopShardProduct> product, ShardCb cb) {
    return soulStationSlotParam(ShopType::shard, std::move(product), std::move(cb));
}

UIParam SoulStationSlot::makeInventionParam(std::shared_ptr<InventionShopInventionProduct> product, InventionCb cb) {
    return soulStationSlotParam(ShopType::material, std::move(product), std::move(cb));
}

void SoulStationSlot::init() {
    // build comes through here each time; the guard keeps the lookups and the button binding to
    // one pass.
    if (onInit_) return;
    onInit_ = true;
    auto* root = gameObject();
    itemNameText = requireElement<platform::ui::Text>(root, "Title/Text");
    if (auto* obj = requireObject(root, "Grid/InventionSlot")) {
        inventionSlot = obj->getComponent<PieceInventionSlot>();
        if (!inventionSlot) inventionSlot = obj->addComponent<PieceInventionSlot>();
        inventionSlot->init();
    }
    if (auto* obj = requireObject(root, "Grid/GuardianListSlot")) {
        guardianSlot = obj->getComponent<SettingCatalogueSlot>();
        if (!guardianSlot) guardianSlot = obj->addComponent<SettingCatalogueSlot>();
        guardianSlot->init();
    }
    limitText = requireElement<platform::ui::Text>(root, "Grid/Text_limit");
    disabledObj = requireObject(root, "Btn_disabled");
    // This text sits below disabledObj, so it can be looked up only when that object was found.
    if (disabledObj) disabledObjText = requireElement<platform::ui::Text>(disabledObj, "text");
    okBtn.bind(root, "Btn_buy", [this] { onClickOkBtn(); });
    okBtnText = requireElement<platform::ui::Text>(root, "Btn_buy/text");
    priceText = requireElement<platform::ui::Text>(root, "Btn_buy/Grid/text");
    iconImage = requireElement<platform::ui::Image>(root, "Btn_buy/Grid/IconImage");
    // Comes last because it writes to the texts found above.
    initLocale();
}

void SoulStationSlot::initLocale() {
    for (auto* t : {itemNameText, limitText, disabledObjText, okBtnText, priceText})
        if (t) Locale::setFontByLocale(t);
    if (disabledObjText) disabledObjText->text = Locale::get("SOULSTATION_ALREADY_BUY");
    if (okBtnText) okBtnText->text = Locale::get("SOULSTATION_BUY_ITEM");
}

void SoulStationSlot::reloadLocale() {
    initLocale();
    if (inventionSlot) inventionSlot->reloadLocale();
    if (guardianSlot) guardianSlot->reloadLocale();
}

// The same slot may show a guardian in one tab and an invention in the next, so both pictures are
// hidden before either is filled. Dropping okCb matters when build then finds no product: a tap
// cannot act on the old one.
void SoulStationSlot::clear() {
    if (inventionSlot) inventionSlot->gameObject()->setActive(false);
    if (guardianSlot) guardianSlot->gameObject()->setActive(false);
    if (okBtn.button) okBtn.button->gameObject()->setActive(false);
    setShown(disabledObj, false);
    okCb = nullptr;
}

void SoulStationSlot::build(const UIParam& param) {
    // init must precede clear, which works on the parts it finds. Activation is needed because a
    // tab hides the slots it has no product for.
    init();
    gameObject()->setActive(true);
    clear();
    switch (paramOr<ShopType>(param, "shop_type", ShopType::init)) {
        case ShopType::disassemble: buildDisassemble(param); break;
        case ShopType::shard: buildShard(param); break;
        case ShopType::material: buildInvention(param); break;
        // Also the result when the parameter has no shop type: the slot stays active but cleared.
        case ShopType::init: break;
    }
}

void SoulStationSlot::setIcon(RewardType type) {
    if (!iconImage) return;
    iconImage->sprite = ResourceManager::getResourceSprite(type);
    // Must follow the sprite change, as the native size is taken from the current sprite.
    iconImage->setNativeSize();
}

// Swaps the two parts: a bought product shows the disabled label, another shows the buy button.
void SoulStationSlot::setPurchased(bool isPurchased) {
    setShown(disabledObj, isPurchased);
    if (okBtn.button) okBtn.button->gameObject()->setActive(!isPurchased);
}

void SoulStationSlot::buildDisassemble(const UIParam& param) {
    auto product = paramOr<std::shared_ptr<InventionShopDisassembleProduct>>(param, "product", nullptr);
    if (!product) return;
    auto cb = paramOr<DisassembleCb>(param, "cb", nullptr);
    if (itemNameText) itemNameText->text = Locale::getGuardianName(product->guardian_type);
    if (guardianSlot) {
        guardianSlot->build(
            SettingCatalogueSlot::makeParam(GuardianDataSet::getGuardian(product->guardian_type), true, nullptr, false));
        guardianSlot->unloadGrade();
        guardianSlot->gameObject()->setActive(true);
    }
    setIcon(RewardType::soul_stone);
    const auto& c = InventionDataSet::shop_disassemble_const_model;
    // The price comes from the shop's constants, not from the product, so every soulstone slot
    // shows the same cost; missing constants give 0.
    if (priceText) priceText->text = Util::digit(c ? c->soulstone_cost : 0);
    if (okBtnText) okBtnText->text = Locale::get("SOULSTATION_DISASSEMBLE");
    const auto shop = InventionDataSet::getPlayerInventionShop(ShopType::disassemble);
    // A missing shop record counts as none left and turns the limit red. With a count of 2 and a
    // daily_count of 3 the text gets 2 and 3 in white; with a count of 0 it gets 0 and 3 in red.
    const int left = shop ? shop->count : 0;
    soulStationSetLimit(limitText,
             Locale::getValueDataDefault("SOULSTATION_DISASSEMBLE_LIMIT", "SOULSTATION_DISASSEMBLE_LIMIT",
                                         {Util::digit(left), Util::digit(c ? c->daily_count : 0)}),
             left == 0);
    setPurchased(product->is_purchased);
    // The closure holds its own share of the product, so a later tap works even if the data set
    // has replaced its list.
    okCb = [cb, product] {
        if (cb) cb(product);
    };
}

void SoulStationSlot::buildShard(const UIParam& param) {
    auto product = paramOr<std::shared_ptr<InventionShopShardProduct>>(param, "product", nullptr);
    if (!product) return;
    auto cb = paramOr<ShardCb>(param, "cb", nullptr);
    if (itemNameText) itemNameText->text = product->product_info ? product->product_info->getMsg(true) : "";
    // Without product_info the picture is not built and stays hidden, as clear left it.
    if (inventionSlot && product->product_info)
        inventionSlot->build(PieceInventionSlot::makeParam(*product->product_info, nullptr));
    if (product->cost_type == "shard") setIcon(RewardType::shard);
    else if (product->cost_type == "cash") setIcon(RewardType::cash);
    if (priceText) priceText->text = Util::digit(product->cost);
    if (okBtnText) okBtnText->text = Locale::get("SOULSTATION_BUY_ITEM");
    // Limit and button follow different fields: left_count at 0 turns the text red, while
    // is_purchased decides whether the button is shown.
    soulStationSetLimit(limitText,
             Locale::getValueDataDefault("SOULSTATION_SHARD_LIMIT", "SOULSTATION_SHARD_LIMIT",
                                         {Util::digit(product->left_count), Util::digit(product->max_count)}),
             product->left_count == 0);
    setPurchased(product->is_purchased);
    okCb = [cb, product] {
        if (cb) cb(product);
    };
}

void SoulStationSlot::buildInvention(const UIParam& param) {
    auto product = paramOr<std::shared_ptr<InventionShopInventionProduct>>(param, "product", nullptr);
    if (!product) return;
    auto cb = paramOr<InventionCb>(param, "cb", nullptr);
    const auto model = InventionDataSet::getInventionModel(product->invention_id);
    if (itemNameText) itemNameText->text = model ? model->getName() : "";
    // The picture has its own tap action, which opens the invention's details and is separate from
    // buying. An unknown invention id leaves that tap without effect.
    if (inventionSlot)
        inventionSlot->build(PieceInventionSlot::makeParam(Reward(RewardType::invention, product->invention_id), [model] {
            if (model) UIManager::load(UI::Type::invention_model_detail, InventionModelDetailPopup::makeParam(model));
        }));
    if (product->cost_type == "material") setIcon(RewardType::material);
    else if (product->cost_type == "cash") setIcon(RewardType::cash);
    if (priceText) priceText->text = Util::digit(product->cost);
    if (okBtnText) okBtnText->text = Locale::get("SOULSTATION_BUY_ITEM");
    // This shop has no count to show, but clear does not touch limitText, so the call is needed to
    // replace what another tab wrote there.
    soulStationSetLimit(limitText, "", product->is_purchased);
    setPurchased(product->is_purchased);
    okCb = [cb, product] {
        if (cb) cb(product);
    };
}

void SoulStationSlot::onClickOkBtn() {
    SoundControl::playEffectBtn(1);
    // Empty after clear, or when build was given no product; the tap then just plays its sound.
    if (okCb) okCb();
}

// Undoes the binding made in init, whose handler points to this slot.
void SoulStationSlot::onDestroy() { okBtn.release(); }

}  // namespace game
