// The attendance popup and its day slots.
#include "hub/DailyBonusPopup.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "hub/EtcDataSet.h"
#include "hub/EtcLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "player/GetRewardPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;
// Shows the attendance calendars and fills their day slots from EtcDataSet. build only resets the
// paging state; buildPage, run after activation, picks an extra page or the monthly one, starts
// its timers and has buildSlots fill pooled slots and find today's day. Closing an extra page
// calls buildPage again, and closing the monthly page unloads the popup and may open the reward
// popup. When a timer completes, renewAttend requests the attendance again and restarts the
// sequence from the first page.
constexpr const char* kDailyBonusPopupTag = "[DailyBonusPopup]";
constexpr float kRowHeight = 261;
const bool kDailyBonusPopupRegistered = UIRegistry::add<DailyBonusPopup>("DailyBonusPopup");

std::string textWithValue(const char* key, const std::string& value) {
    // The key is also passed as the default text.
    return Locale::getValueDataDefault(key, key, std::vector<std::string>{value});
}

platform::GameObject* popupNode(platform::ui::Root root, std::string_view path) {
    auto found = platform::ui::findElement(root, path);
    // A missing node is logged and not fatal, so users of the result test it for null.
    if (!found) Log::e(kDailyBonusPopupTag, "missing element", std::string(path));
    return found.get();
}

bool isTicket(const Reward& r) {
    using T = Reward::Type;
    return r.reward_type == T::four_star_recruit || r.reward_type == T::four_five_star_recruit ||
           r.reward_type == T::five_star_recruit || r.isPickable();
}

}  // namespace

// ---- day slot

UIParam DailyBonusSlot::makeParam(std::shared_ptr<AttendSlotView> asv, bool isNewOpen, bool isDaily) {
    // The keys and value types must match what build reads with paramOr, which is given a default
    // for each.
    auto p = newParam();
    (*p)["attend_slot_view"] = std::move(asv);
    (*p)["is_new_open"] = isNewOpen;
    (*p)["is_daily"] = isDaily;
    return p;
}

void DailyBonusSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    title = platform::ui::requireElement<Text>(root, "Title/Text");
    titleToday = popupNode(root, "Title/Title_today");
    effect = popupNode(root, "Item_effect");
    ticketFrame = popupNode(root, "Frame_blue/Frame_yellow");
    icon = platform::ui::requireElement<platform::ui::Image>(root, "Frame_blue/Icon_Item");
    amount = platform::ui::requireElement<Text>(root, "Frame_blue/Text");
    name = platform::ui::requireElement<Text>(root, "Text");
    stamp = popupNode(root, "DailyStamp");
    stampText = platform::ui::requireElement<Text>(root, "DailyStamp/Get/Text");
    onInit = true;
    reloadLocale();
}

void DailyBonusSlot::build(const UIParam& param) {
    init();
    attendView = paramOr<std::shared_ptr<AttendSlotView>>(param, "attend_slot_view", nullptr);
    isNewOpen = paramOr<bool>(param, "is_new_open", false);
    isDaily = paramOr<bool>(param, "is_daily", false);
    // Slots come from a pool and may still show another day's parts, so these are hidden and the
    // stamp state cleared before anything is decided.
    for (auto* obj : {effect, titleToday, ticketFrame, stamp})
        if (obj) obj->setActive(false);
    stampState.clear();
    // Without a view the slot stays in this bare state and the texts are not touched.
    if (!attendView) return;
    const Reward& r = attendView->reward;
    if (title) title->text = textWithValue("DAILY_REWARD_DAY", ZUtil::commaInt(attendView->day));
    if (ticketFrame) ticketFrame->setActive(isTicket(r));
    if (icon) {
        icon->sprite = r.getSprite(true);
        icon->setNativeSize();
    }
    if (amount) amount->text = ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(attendView->reward_count)), 0, 2);
    if (name) name->text = r.getMsg(true);
    // Today takes precedence over received. Today's slot always gets a stamp, but the animation
    // and sound play only when the day is marked show and the popup is a new opening; reopening it
    // later gives "StampClear". Other received days get "StampDefault", and the remaining days no
    // stamp.
    if (isDaily) {
        if (effect) effect->setActive(true);
        if (titleToday) titleToday->setActive(true);
        if (title) title->color = platform::ui::Color{253 / 255.f, 252 / 255.f, 183 / 255.f, 1};
        if (stamp) stamp->setActive(true);
        if (attendView->show && isNewOpen) {
            stampState = "StampAni";
            SoundControl::playEffect("stamp_impact");
        } else {
            stampState = "StampClear";
        }
    } else if (attendView->received) {
        if (title) title->color = platform::ui::Color{226 / 255.f, 162 / 255.f, 116 / 255.f, 1};
        if (stamp) stamp->setActive(true);
        stampState = "StampDefault";
    }
}

void DailyBonusSlot::reloadLocale() {
    if (stampText) stampText->text = Locale::get("OBTAINED");
    for (auto* t : {title, amount, name, stampText})
        if (t) Locale::setFontByLocale(t);
}

// ---- popup

UIParam DailyBonusPopup::makeParam(bool isNewOpen) {
    auto p = newParam();
    (*p)["new_open"] = isNewOpen;
    return p;
}

void DailyBonusPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    titlePanel = popupNode(root, "DailyBonus/PopUP/frame/Title");
    timePanel = popupNode(root, "DailyBonus/PopUP/frame/Time");
    title2Panel = popupNode(root, "DailyBonus/PopUP/frame/Title2");
    time2Panel = popupNode(root, "DailyBonus/PopUP/frame/Time2");
    titleText = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Title/Text");
    timeText = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Time/Text");
    title2Text = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Title2/Text");
    endText = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Time2/Text1");
    time2Text = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Time2/Text2");
    descText = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Text");
    tipText = platform::ui::requireElement<Text>(root, "DailyBonus/PopUP/frame/Tip/Text");
    scrollContent = popupNode(root, "DailyBonus/PopUP/frame/FrameScroll/Scroll View/Viewport/Content");
    closeBtn.bind(root, "DailyBonus/PopUP/close_icon", [this] { onClickClose(); });
    dimBtn.bind(root, "dim", [this] { onClickClose(); });
    // Without the layout or the content node slotPool stays null; buildSlots then draws nothing
    // but still finds today's day, so the reward on closing does not depend on the slots.
    if (auto layout = PrefabManager::getInstancePrefab("daily_bonus_slot"); layout && scrollContent)
        slotPool = std::make_unique<ObjectPool<DailyBonusSlot>>(
            [layout](platform::GameObject* parent) { return layout->instantiate(parent); }, *scrollContent, 10);
    else
        Log::e(kDailyBonusPopupTag, "no slot layout daily_bonus_slot");
    // The callbacks are set once here, while buildPage decides which timers run. Each tick
    // rewrites the times, and the completion of any of the three renews the attendance.
    for (RemainTimer* t : {&basicTimer, &eventTimer, &eventLimitTimer}) {
        t->setTickCallback([this] { writeTimes(); });
        t->setCompleteCallback([this] { renewAttend(); });
    }
    onInit = true;
    reloadLocale();
}

void DailyBonusPopup::build(const UIParam& param) {
    init();
    // Starts again at the first extra page; the page itself is drawn by buildPage, which must
    // follow.
    extraPageIdx = 0;
    isNewOpen = paramOr<bool>(param, "new_open", false);
    gameObject()->setActive(true);
}

void DailyBonusPopup::buildPage() {
    for (auto* p : {titlePanel, timePanel, title2Panel, time2Panel})
        if (p) p->setActive(false);
    // Stops the timers of the page being left, so that they neither tick nor trigger a renewal
    // behind the new one.
    for (RemainTimer* t : {&basicTimer, &eventTimer, &eventLimitTimer}) t->tickOff();
    const auto& extras = EtcDataSet::extraAttendList;
    // Extra pages appear only on a new opening. With two of them the index runs 0, 1, 2: the first
    // two calls show extras, and the third finds 2 outside the list and shows the monthly page.
    const bool extra = isNewOpen && extraPageIdx >= 0 && extraPageIdx < static_cast<int>(extras.size());
    ++popupAniPlays;
    if (!extra) {
        isBasic = true;
        // writeTimes takes a null extraPage as the sign that only the monthly countdown is shown.
        extraPage = nullptr;
        if (titlePanel) titlePanel->setActive(true);
        if (timePanel) timePanel->setActive(true);
        if (descText) descText->text = Locale::get("DAILY_REWARD_DESCRIPTION");
        // Copies the list of shared pointers, so the page keeps its days when a later attendance
        // reply replaces the list in EtcDataSet.
        slotViewList = EtcDataSet::attendViewList;
        basicTimer.setTime(EtcDataSet::attendTargetTime);
        basicTimer.tickOn();
    } else {
        isBasic = false;
        // Holds shared ownership, so the page outlives a replacement of extraAttendList.
        extraPage = extras[extraPageIdx];
        if (title2Panel) title2Panel->setActive(true);
        if (time2Panel) time2Panel->setActive(true);
        if (title2Text) title2Text->text = extraPage->title;
        if (descText) descText->text = extraPage->desc;
        slotViewList = extraPage->attend_slot_list;
        eventTimer.setTime(extraPage->attend_target_time);
        eventTimer.tickOn();
        eventLimitTimer.setTime(extraPage->attend_limit_time);
        eventLimitTimer.tickOn();
        // Already points at the next page, which the following close will show.
        ++extraPageIdx;
    }
    writeTimes();
    buildSlots();
}

void DailyBonusPopup::writeTimes() {
    // Clamped at zero, so a target that has just passed does not give a negative time.
    auto left = [](int64_t target) { return std::max<int64_t>(0, TimeControl::getRemainTime(target)); };
    if (timeText)
        timeText->text =
            textWithValue("NETX_DAILY_REWARD_IN", ZUtil::toTimeStr(left(EtcDataSet::attendTargetTime)));
    if (!extraPage) return;
    if (time2Text)
        time2Text->text =
            textWithValue("NETX_DAILY_REWARD_IN", ZUtil::toTimeStr(left(extraPage->attend_target_time)));
    // The end of the event is written as a UTC calendar date, not as a countdown.
    if (endText)
        endText->text = textWithValue(
            "NEXT_DAILY_EVENT_REWARD_IN",
            DateTime::fromUnixSeconds(static_cast<double>(extraPage->attend_limit_time), DateTime::Kind::Utc)
                .format("yy.MM.dd"));
}

void DailyBonusPopup::buildSlots() {
    // The old slots go back to the pool before new ones are taken, so that page turns reuse them.
    if (slotPool)
        for (auto* slot : slotList) slotPool->ReturnObj(slot);
    slotList.clear();
    // Today is found on this page alone: a page without one has no today's reward.
    dailyAttend = nullptr;
    for (size_t i = 0; i < slotViewList.size(); ++i) {
        const bool today = EtcDataSet::isToday(slotViewList, i);
        // Set before the pool is checked, as onClickClose takes the reward from here. If several
        // days qualify the last one wins, as in findToday.
        if (today) dailyAttend = slotViewList[i];
        if (!slotPool) continue;
        DailyBonusSlot* slot = slotPool->GetObj();
        if (!slot) continue;
        slot->build(DailyBonusSlot::makeParam(slotViewList[i], isNewOpen, today));
        slotList.push_back(slot);
    }
    // Four days make a row: day 9 gives (9 - 1) / 4 = row 2. The max keeps a day below 1 on row 0.
    if (dailyAttend) startRoutine(scrollToToday((std::max(dailyAttend->day, 1) - 1) / 4));
}

platform::Routine DailyBonusPopup::scrollToToday(int row) {
    // Moves the content only at the end of the frame, after the slots of this page have been
    // built.
    co_await platform::endOfFrame();
    if (!scrollContent) co_return;
    // The offset is the row times the row height, so row 2 moves the content by 522.
    if (auto* rect = scrollContent->getComponent<platform::ui::RectTransform>())
        rect->anchoredPosition = {0, row * kRowHeight};
}

void DailyBonusPopup::onClickClose() {
    SoundControl::playEffectBtn(1);
    // An extra page is never the last one: closing it turns to the next page, and only the monthly
    // page closes the popup.
    if (!isBasic) {
        buildPage();
        return;
    }
    for (RemainTimer* t : {&basicTimer, &eventTimer, &eventLimitTimer}) t->tickOff();
    // Both values are copied into locals before unload, so nothing of this popup is needed
    // afterwards. The reward is that of the monthly page, the last one built, and is shown only on
    // a new opening that found today's day.
    const bool giveReward = isNewOpen && dailyAttend;
    const Reward reward = dailyAttend ? dailyAttend->reward : Reward{};
    UIManager::unload(UI::Type::daily_bonus);
    if (giveReward)
        UIManager::load(UI::Type::get_reward,
                        GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::daily, reward,
                                                  [] { AdsPlugIn::openCommunityBanner(); }));
}

void DailyBonusPopup::renewAttend() {
    // Runs when attendPage calls back. Passing true brings back the extra pages, the stamp
    // animation and the reward; buildPage is called directly because build does not draw a page.
    EtcLogic::attendPage([this] {
        build(makeParam(true));
        buildPage();
    });
}

void DailyBonusPopup::reloadLocale() {
    if (titleText) titleText->text = Locale::get("DAILY_REWARD_EVENT");
    if (tipText) tipText->text = Locale::get("DAILY_REWARD_DESCRIPTION_2");
    for (auto* t : {titleText, timeText, title2Text, endText, time2Text, descText, tipText})
        if (t) Locale::setFontByLocale(t);
    // init sets onInit before it calls this, so the times are written on the first pass too.
    if (onInit) writeTimes();
    for (auto* slot : slotList) slot->reloadLocale();
}

void DailyBonusPopup::onDestroy() {
    // The bound callbacks capture this popup, so they are released with it.
    closeBtn.release();
    dimBtn.release();
}

}  // namespace game
