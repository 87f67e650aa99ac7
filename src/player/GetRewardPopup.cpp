// The reward popup: parts, fill by kind, and the confirm.
#include "player/GetRewardPopup.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Image;
using platform::ui::Text;
using PopupKind = GetRewardPopup::GetRewardType;

// Shows one received reward and runs a follow-up once the player confirms. makeParam packs the
// kind, the reward and the callback; build unpacks them and lets fill choose the heading and the
// look of the slot by kind. The slot is cleared and given its reward before one of its build calls
// draws it. The confirm button and the dimmed background share one handler, which closes the popup
// and then either asks for the attendance page or runs the callback.
const bool kGetRewardPopupRegistered = UIRegistry::add<GetRewardPopup>("GetRewardPopup");

constexpr const char* kGetRewardPopupTag = "[GetRewardPopup]";

// Truncated toward zero, held within the int range.
int truncatedAmount(float v) {
    // NaN fails both range tests below, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(v)) return 0;
    // The float literal rounds up to 2147483648, so each float that passes this test fits an int.
    if (v >= 2147483647.0f) return 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int before the minus sign is
    // applied.
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}

std::string rewardValueText(const char* key, const std::string& value) {
    return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
}

}  // namespace

UIParam GetRewardPopup::makeParam(GetRewardType type, const Reward& reward, std::function<void()> callback) {
    // The keys and the value types stored here must match those build asks for.
    auto p = newParam();
    (*p)["type"] = type;
    (*p)["reward"] = reward;
    (*p)["callback"] = std::move(callback);
    return p;
}

void GetRewardPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    titleText = platform::ui::requireElement<Text>(root, "PopUP/Text_title");
    tipText = platform::ui::requireElement<Text>(root, "PopUP/Text_tip");
    rewardText = platform::ui::requireElement<Text>(root, "PopUP/Text_Reward");
    if (auto slotObj = platform::ui::findElement(root, "PopUP/RewardSlot")) {
        rewardSlot = RewardSlot::attachTo(slotObj.get());
    } else {
        // The popup still works without the slot: rewardSlot stays null and each later use tests
        // for it.
        platform::ui::detail::warnMissing(root, "PopUP/RewardSlot", false);
    }
    if (auto* piece = platform::ui::requireElement<Image>(root, "PopUP/RewardSlot/Portrait/PieceImage"))
        pieceObj = piece->gameObject();
    confirmBtnText = platform::ui::requireElement<Text>(root, "PopUP/Btn_yellow/Text");
    confirm_.bind(root, "PopUP/Btn_yellow", [this] { onClickConfirmBtn(); });
    dim_.bind(root, "dim", [this] { onClickConfirmBtn(); });
    confirmBtn = confirm_.button;
    dimBtn = dim_.button;
    onInit = true;
    reloadLocale();
}

void GetRewardPopup::reloadLocale() {
    applyLocaleFont({titleText, tipText, rewardText, confirmBtnText});
    if (confirmBtnText) confirmBtnText->text = Locale::get("GUILD_RAID_OK");
}

void GetRewardPopup::build(const UIParam& param) {
    init();
    // Only a dispatch piece turns this mark on, so it is hidden first in case an earlier opening
    // left it shown.
    if (pieceObj) pieceObj->setActive(false);
    SoundControl::playEffect("get_reward_1");

    const Reward* given = paramOf<Reward>(param, "reward");
    // A missing reward empties the member, so the one from an earlier opening can't show again.
    reward = given ? std::optional<Reward>(*given) : std::nullopt;
    popupType = paramOr<GetRewardType>(param, "type", GetRewardType::daily);
    callback = paramOr<std::function<void()>>(param, "callback", nullptr);

    fill();
    gameObject()->setActive(true);
}

void GetRewardPopup::fill() {
    struct Heading {
        const char* title;
        bool withTip;
    };
    // These values stand for a popupType outside the listed kinds.
    Heading h{"OBTAIN_REWARD", false};
    switch (popupType) {
        case PopupKind::pyramid:
            h = {"OBTAIN_REWARD", true};
            break;
        case PopupKind::mail:
            h = {"OBTAIN_REWARD", false};
            break;
        case PopupKind::daily:
            h = {"OBTAIN_DAILY_REWARD_2", true};
            break;
        case PopupKind::tutorial:
            h = {"OBTAIN_REWARD", true};
            break;
        case PopupKind::dispatch:
        case PopupKind::disassemble:
            h = {"DISPATCH_REWARD_POPUP", false};
            break;
        case PopupKind::soulstationShard:
            h = {"SOULSTATION_BUY_RESULT_TITLE", false};
            break;
    }
    if (titleText) titleText->text = Locale::get(h.title);
    if (tipText) tipText->text = h.withTip ? Locale::get("DAILY_REWARD_DESCRIPTION_2") : "";

    // The heading is already set by now; the slot and text are emptied so that nothing of an
    // earlier reward remains.
    if (!reward) {
        Log::w(kGetRewardPopupTag, "built without a reward");
        if (rewardSlot) rewardSlot->clear();
        if (rewardText) rewardText->text = "";
        return;
    }
    const Reward& r = *reward;
    switch (popupType) {
        case PopupKind::pyramid:
            standardReward(r, false);
            // Runs after the daily look that standardReward has just built, so the order matters.
            if (rewardSlot) rewardSlot->buildPyramidReward();
            break;
        case PopupKind::mail:
            standardReward(r, true);
            break;
        case PopupKind::daily:
            standardReward(r, false);
            // Replaces the getMsg(false) text that standardReward has set.
            if (rewardText) rewardText->text = r.getMsg(true);
            break;
        case PopupKind::tutorial:
            standardReward(r, false);
            break;
        case PopupKind::dispatch:
            fillDispatch(r);
            break;
        case PopupKind::disassemble:
            standardReward(r, false);
            // Overwrites the text from standardReward, while the slot keeps its daily look.
            shardText(r);
            break;
        case PopupKind::soulstationShard:
            resetSlot(r);
            if (rewardSlot) rewardSlot->buildMailSlot(false);
            shardText(r);
            break;
    }
}

void GetRewardPopup::resetSlot(const Reward& r) {
    if (!rewardSlot) return;
    // The clear comes before the new reward is stored, and callers draw the slot only afterwards.
    rewardSlot->clear();
    rewardSlot->rewardInfo = r;
}

void GetRewardPopup::standardReward(const Reward& r, bool asMail) {
    resetSlot(r);
    if (rewardSlot) {
        if (asMail)
            rewardSlot->buildMailSlot(false);
        else
            rewardSlot->buildDailyPopup();
    }
    if (rewardText) rewardText->text = r.getMsg(false);
}

void GetRewardPopup::fillDispatch(const Reward& r) {
    std::optional<Reward> granted;
    if (r.reward_type == Reward::Type::piece) {
        // Stays empty for a piece without a known row, which then takes the plain path below, as
        // other reward kinds do.
        granted = pieceReward(r.pieceId);
        if (!granted)
            Log::e(kGetRewardPopupTag, "no piece row for piece", r.pieceId, "shown as a plain reward");
    }
    if (!granted) {
        resetSlot(r);
        if (rewardSlot) rewardSlot->buildMailSlot(false);
        if (rewardText) rewardText->text = r.getMsg(false);
        return;
    }
    // A piece shows what assembling it grants, marked as a piece, with the piece count.
    resetSlot(*granted);
    if (rewardSlot) {
        rewardSlot->buildMailSlot(true);
        // The count comes from the piece reward r, not from granted, since the slot now shows what
        // the piece assembles into.
        rewardSlot->setCountText(Locale::floatText(r.count));
    }
    if (pieceObj) pieceObj->setActive(true);
    if (rewardText) rewardText->text = rewardValueText("PIECE_SLOT_ITEM_NAME", granted->getMsg(true));
}

void GetRewardPopup::shardText(const Reward& r) {
    if (!rewardText) return;
    // A shard count of 12.7 is shown as 12, because the amount is cut and not rounded.
    rewardText->text =
        r.reward_type == Reward::Type::shard
            ? rewardValueText("SOULSTATION_DISASSEMBLE_RESULT", Util::digit(truncatedAmount(r.count)))
            : r.getMsg(false);
}

void GetRewardPopup::onClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::get_reward);
    // attendanceOpen is asked only for a tutorial reward; when it is true the callback is not run.
    if (popupType == PopupKind::tutorial && attendanceOpen()) {
        askAttendance();
        return;
    }
    // The callback is moved out and the member emptied before the call, so it runs at most once
    // and may itself set a new callback on this popup.
    auto cb = std::move(callback);
    callback = nullptr;
    if (cb) cb();
}

void GetRewardPopup::afterAttendPage() {
    openAttendance();
}

void GetRewardPopup::onDestroy() {
    confirm_.release();
    dim_.release();
    // These are plain copies of the pointers held by the two PopupButtons, so they are dropped
    // along with the release.
    confirmBtn = dimBtn = nullptr;
}

}  // namespace game
