// A point-shop product slot.
#include "dungeons/LimitedDungeonShopSlot.h"

#include <string>

#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/util/ZUtil.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "platform/ui/Find.h"
#include "player/HubLinks.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {

// Looks up the elements once and ends with the fixed labels. buildSlot and buildBtn do not call
// it; they test each pointer, so before init they have nothing to fill.
void LimitedDungeonShopSlot::init() {
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    recvBtn.bind(root, "Btn_reward", [this] { onClickRecv(); });
    recvBtnText = requireElement<Text>(root, "Btn_reward/Text");
    doneBtnObj = requireObject(root, "Btn_complete");
    doneBtnText = requireElement<Text>(root, "Btn_complete/Text");
    lockedBtnObj = requireObject(root, "Btn_locked");
    lockBtnText = requireElement<Text>(root, "Btn_locked/Text");
    rewardIconImg = requireElement<Image>(root, "Reward/Item/ItemImage");
    rewardIconRect = rewardIconImg ? rectOf(rewardIconImg->gameObject()) : nullptr;
    rewardNameText = requireElement<Text>(root, "text_name");
    rewardCountText = requireElement<Text>(root, "Reward/Item/text");
    pointText = requireElement<Text>(root, "text_requiredpoint");
    dimObj = requireObject(root, "Dim");
    onInit = true;
    initLocale();
}

void LimitedDungeonShopSlot::initLocale() {
    for (auto* t : {recvBtnText, doneBtnText, lockBtnText, rewardNameText, rewardCountText, pointText})
        if (t) Locale::setFontByLocale(t);
    if (recvBtnText) recvBtnText->text = Locale::get("LIMITED_DUNGEON_PRODUCT_REWARD_OBTAIN");
    if (doneBtnText) doneBtnText->text = Locale::get("LIMITED_DUNGEON_PRODUCT_REWARD_DONE");
    if (lockBtnText) lockBtnText->text = Locale::get("PROGRESS_UNABLE");
}

void LimitedDungeonShopSlot::onDestroy() { recvBtn.release(); }

// Leaves the slot without an icon and without a button. The dim overlay is not touched here;
// buildBtn sets it together with the buttons.
void LimitedDungeonShopSlot::clear() {
    if (rewardIconImg) rewardIconImg->sprite.reset();
    if (recvBtn.button) recvBtn.button->gameObject()->setActive(false);
    if (doneBtnObj) doneBtnObj->setActive(false);
    if (lockedBtnObj) lockedBtnObj->setActive(false);
}

void LimitedDungeonShopSlot::buildSlot() {
    // Without a product the slot keeps whatever it showed before.
    if (!productInfo) return;
    const Reward& reward = productInfo->reward;
    if (rewardIconImg) {
        rewardIconImg->sprite = reward.getSprite(true);
        // The size follows the sprite, so its proportions are kept: a 100 by 80 sprite is shown at
        // 190 by 152. Without a sprite the previous size stays.
        if (rewardIconImg->sprite && rewardIconRect)
            rewardIconRect->setSize({rewardIconImg->sprite->width * 1.9f, rewardIconImg->sprite->height * 1.9f});
    }
    if (rewardNameText) {
        const std::string name = reward.getMsg(true);
        rewardNameText->text = productInfo->is_repeat
                                   ? CommUi::fill("{0} ({1})", {name, Locale::get("LIMITED_DUNGEON_REPEAT_PRODUCT")})
                                   : name;
    }
    if (rewardCountText) {
        // A reward_count of 1 or more takes precedence over the reward's own count. With
        // reward_count 0 and a reward count of 30 the slot shows 30; a flask goes through the
        // shortened big-number format instead.
        if (productInfo->reward_count >= 1)
            rewardCountText->text = Util::digit(productInfo->reward_count);
        else if (reward.reward_type == Reward::Type::flask)
            rewardCountText->text = ZUtil::getSimplifiedBigDouble(BigDouble(reward.count), 0, 2);
        else
            rewardCountText->text = Util::digit(static_cast<int>(reward.count));
    }
    if (pointText) pointText->text = Util::digit(productInfo->point);
    buildBtn();
}

// Products are claimed strictly in id order, shop_idx being the last one claimed. With shop_idx 3
// and 500 points, product 3 is done, product 4 at 400 points is claimable, and product 5 is locked
// however cheap it is. A missing record counts as index 0 with 0 points. Claimed and claimable
// exclude each other, so one of the three buttons is chosen.
void LimitedDungeonShopSlot::buildBtn() {
    if (!productInfo) return;
    const auto& record = LimitedDungeonDataSet::playerLimitedDungeon;
    const int shopIdx = record ? record->shop_idx : 0;
    const int points = record ? record->point : 0;
    const bool claimed = productInfo->id <= shopIdx;
    const bool claimable = productInfo->id == shopIdx + 1 && points >= productInfo->point;
    if (recvBtn.button) recvBtn.button->gameObject()->setActive(claimable);
    if (doneBtnObj) doneBtnObj->setActive(claimed);
    if (lockedBtnObj) lockedBtnObj->setActive(!claimed && !claimable);
    if (dimObj) dimObj->setActive(!claimed && !claimable);
}

// The request names no product. The callback captures nothing from the slot, so it does not matter
// whether the slot still exists when the reply comes.
void LimitedDungeonShopSlot::onClickRecv() { LimitedDungeonLogic::recv([] { onAfterRecv(); }); }

// Runs as the cb of LimitedDungeonLogic::recv, after the reply's event pages were handed to
// HubLinks, so the refresh works from the new list.
void LimitedDungeonShopSlot::onAfterRecv() {
    UIManager::playToast(Locale::get("REWARD_ACCEPT"));
    HubLinks::refreshEvents();
}

void LimitedDungeonShopSlot::reloadLocale() {
    // init applies the locale itself, so either branch sets the labels once.
    if (onInit) initLocale();
    else init();
}

}  // namespace game
