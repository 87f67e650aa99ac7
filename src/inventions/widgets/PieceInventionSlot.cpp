// The reward icon of the piece bag and the soul-station products.
#include "inventions/widgets/PieceInventionSlot.h"

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "inventions/InventionDataSet.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

using platform::ui::setShown;
using PieceInventionSlotType = Reward::Type;

// Decides which branch buildReward takes. A type not listed here, other than invention itself, is
// drawn as a plain reward with its count as an amount, so a new random invention type has to be
// added to the list.
bool pieceSlotRandomInvention(PieceInventionSlotType t) {
    switch (t) {
        case PieceInventionSlotType::three_six_invention:
        case PieceInventionSlotType::four_four_invention:
        case PieceInventionSlotType::four_six_invention:
        case PieceInventionSlotType::five_five_invention:
        case PieceInventionSlotType::five_six_invention:
        case PieceInventionSlotType::six_six_invention: return true;
        default: return false;
    }
}

}  // namespace

UIParam PieceInventionSlot::makeParam(const Reward& reward, std::function<void()> callback) {
    auto p = newParam();
    (*p)["reward"] = reward;
    (*p)["click_cb"] = std::move(callback);
    return p;
}

void PieceInventionSlot::build(const UIParam& param) {
    // Safe to repeat for a reused slot, as InventionSlot::init returns early after its first run.
    InventionSlot::init();
    const Reward* r = paramOf<Reward>(param, "reward");
    // Without a reward in the parameters a default Reward is drawn, so nothing from the previous
    // build is reused.
    reward = r ? *r : Reward{};
    const auto* cb = paramOf<std::function<void()>>(param, "click_cb");
    clickCb = cb ? *cb : nullptr;
    // The branches of buildReward show different parts, so all of these are hidden first. An
    // amount shown for a plain reward would otherwise remain when the slot next shows an
    // invention.
    for (platform::GameObject* o : {bgNoObj, frameNoObj, frameRewardObj}) setShown(o, false);
    setShown(bgImage, false);
    setShown(amountText, false);
    setShown(frameImage, false);
    setShown(typeImage, false);
    buildReward();
    gameObject()->setActive(true);
}

void PieceInventionSlot::buildReward() {
    const auto type = reward.reward_type;
    im = nullptr;
    if (type == PieceInventionSlotType::invention) {
        // For inventions the count is a catalogue id and not a quantity: a count of 12 looks up
        // row 12.
        im = InventionDataSet::getInventionModel(static_cast<int>(reward.count));
        if (!im) Log::w("[PieceInventionSlot]", "no invention row for an invention");
        buildBG();
        buildFrame();
        buildInventionImage();
        if (amountText) amountText->text.clear();
    } else if (pieceSlotRandomInvention(type)) {
        // The row of the count gives the grade; without one the icon shows on no grade.
        im = InventionDataSet::getInventionModel(static_cast<int>(reward.count));
        if (!im) Log::w("[PieceInventionSlot]", "no invention row for a random invention");
        buildBG();
        buildFrame();
        if (inventionImage) {
            // The row lends only its grade here. buildInventionImage is not used because it would
            // draw the row's own picture and type icon.
            inventionImage->sprite = reward.getSprite(true);
            setShown(inventionImage, true);
        }
    } else {
        if (inventionImage) {
            inventionImage->sprite = reward.getSprite(false);
            setShown(inventionImage, true);
        }
        if (amountText) {
            // Only in this branch is the count a real amount. im stays null, and the fixed
            // background and reward frame stand in for the graded ones.
            amountText->text = ZUtil::getSimplifiedBigDouble(BigDouble(reward.count), 0, 2);
            setShown(amountText, true);
        }
        setShown(bgNoObj, true);
        setShown(frameRewardObj, true);
    }
    // Done last, so that it measures whichever sprite the branch above assigned.
    if (inventionImage) inventionImage->setNativeSize();
}

void PieceInventionSlot::onClickThisBtn() {
    if (clickCb) clickCb();
}

}  // namespace game
