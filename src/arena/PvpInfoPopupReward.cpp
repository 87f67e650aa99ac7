// The arena's battle-count reward tab and its rows.
#include "arena/PvpInfoPopupReward.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/ArenaLogic.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
constexpr const char* kPvpInfoPopupRewardTag = "[PvpInfoPopupReward]";

void pvpRewardSet(platform::ui::Text* t, const std::string& text) {
    if (t) t->text = text;
}

}  // namespace

// ---- row ----

UIParam PvPRewardSlot::makeParam(std::shared_ptr<const ArenaBattleCountRewardModel> row) {
    // The key and the exact pointer type, including const, must match what build asks paramOf for;
    // otherwise the row ends up without a model.
    auto p = newParam();
    (*p)["reward_model"] = std::move(row);
    return p;
}

platform::ui::RectTransform* PvPRewardSlot::rectTransform() const {
    // Looked up on first use and kept; rect_ is mutable so that this const getter can fill it.
    if (!rect_) rect_ = gameObject()->getComponent<platform::ui::RectTransform>();
    return rect_;
}

void PvPRewardSlot::init() {
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    countText = requireElement<platform::ui::Text>(root, "Text_count");
    rewardText = requireElement<platform::ui::Text>(root, "Reward_trip/Text");
    beforeObj = platform::ui::requireObject(root, "Btn_before");
    okObj = platform::ui::requireObject(root, "Btn_ok");
    receivedObj = platform::ui::requireObject(root, "Btn_received");
    beforeLabel_ = requireElement<platform::ui::Text>(root, "Btn_before/text");
    okLabel_ = requireElement<platform::ui::Text>(root, "Btn_ok/text");
    receivedLabel_ = requireElement<platform::ui::Text>(root, "Btn_received/text");
    // The handler holds a bare this, which is why onDestroy releases the button.
    getBtn_.bind(root, "Btn_ok", [this] { onClickGetBtn(); });
    initLocale();
}

void PvPRewardSlot::initLocale() {
    for (auto* t : {countText, rewardText, beforeLabel_, okLabel_, receivedLabel_})
        if (t) Locale::setFontByLocale(t);
    pvpRewardSet(beforeLabel_, Locale::get("PVP_BATTLE_COUNT_REWARD_GET"));
    pvpRewardSet(okLabel_, Locale::get("PVP_BATTLE_COUNT_REWARD_GET"));
    pvpRewardSet(receivedLabel_, Locale::get("PVP_BATTLE_COUNT_REWARD_ALREADY_GET"));
    // On the first init there is no model yet and build writes this text. The branch matters on a
    // later language change, when the row already holds a reward and its condition must be written
    // again.
    if (abcrm)
        pvpRewardSet(countText, Locale::getValueDataDefault("PVP_BATTLE_COUNT_REWARD_CONDITION", "",
                                                            {Util::digit(abcrm->battle_count)}));
}

void PvPRewardSlot::reloadLocale() {
    if (!onInit) {
        // A row that was never built gets its first setup here; init ends in initLocale, so there
        // is nothing left to do.
        init();
        return;
    }
    initLocale();
}

void PvPRewardSlot::build(const UIParam& param) {
    init();
    // Rows are reused through the pool, so the previous reward must go first; a parameter without
    // a model would otherwise leave the old one in place.
    abcrm = nullptr;
    if (const auto* row = paramOf<std::shared_ptr<const ArenaBattleCountRewardModel>>(param, "reward_model"))
        abcrm = *row;
    // Done before the model check, so a row without a reward shows none of the three state objects
    // instead of the last user's.
    hideStates();
    if (!abcrm) {
        Log::w(kPvpInfoPopupRewardTag, "reward row without a battle-count reward");
        return;
    }
    pvpRewardSet(countText, Locale::getValueDataDefault("PVP_BATTLE_COUNT_REWARD_CONDITION", "",
                                                        {Util::digit(abcrm->battle_count)}));
    pvpRewardSet(rewardText, abcrm->reward ? ZUtil::getSimplifiedBigDouble(abcrm->reward->count, 0, 2) : "0");
    buildState();
    gameObject()->setActive(true);
}

void PvPRewardSlot::hideStates() {
    setShown(beforeObj, false);
    setShown(okObj, false);
    setShown(receivedObj, false);
}

// Only switches one object on and relies on the caller having run hideStates before it; without
// that, two states could show at once. For a reward at 10 battles, a count of 9 shows beforeObj,
// while 10 or more shows okObj, or receivedObj once the reward's id is in the received list.
void PvPRewardSlot::buildState() {
    if (!abcrm) return;
    const auto record = ArenaDataSet::getPlayerArena();
    // A player without an arena record counts as having fought 0 battles.
    const int count = record ? record->season_battle_count : 0;
    if (count < abcrm->battle_count) {
        setShown(beforeObj, true);
        return;
    }
    const auto& received = record->get_reward_arr;
    // An absent received list means that nothing was received yet, so the row falls through to
    // okObj.
    if (received && std::find(received->begin(), received->end(), abcrm->id) != received->end())
        setShown(receivedObj, true);
    else
        setShown(okObj, true);
}

// Reads the state back from the objects' active flags instead of a stored value, so it follows
// what buildState last switched on. It gives none after hideStates alone, as for a row without a
// model.
PvPRewardSlot::State PvPRewardSlot::state() const {
    const auto on = [](platform::GameObject* o) { return o && o->activeSelf(); };
    if (on(beforeObj)) return State::before;
    if (on(okObj)) return State::ok;
    if (on(receivedObj)) return State::received;
    return State::none;
}

void PvPRewardSlot::onClickGetBtn() {
    SoundControl::playEffectBtn(1);
    if (!abcrm) return;
    // The callback holds a bare this, so it first checks through the weak pointer that the row's
    // object still exists. afterGetReward then works on the model the row holds at that moment,
    // not on the id sent here.
    ArenaLogic::getBattleCountReward(abcrm->id, [self = gameObject()->weak_from_this(), this] {
        if (self.lock()) afterGetReward();
    });
}

void PvPRewardSlot::afterGetReward() {
    // Without a stored reward there is no toast and no resource callback, but the row's state is
    // still worked out again below.
    if (const auto& got = ArenaDataSet::battleCountReward) {
        UIManager::playToast(
            Locale::getValueDataDefault("PVP_BATTLE_COUNT_REWARD_GET_TOAST", "", {Reward::getMsg(*got, false)}));
        // Only cash and honor coins trigger a callback here; for other reward types the toast is
        // all that happens.
        if (got->reward_type == Reward::Type::cash) Updater::runCallback(Updater::CallbackKey::resource_change_cash);
        else if (got->reward_type == Reward::Type::honor_coin)
            Updater::runCallback(Updater::CallbackKey::resource_change_honor);
    }
    if (!abcrm) return;
    // Takes the table's present row for the same id; if the lookup finds none, the model already
    // held stays in use.
    if (auto row = ArenaDataSet::getBattleCountRewardModel(abcrm->id)) abcrm = row;
    hideStates();
    buildState();
}

void PvPRewardSlot::onDestroy() { getBtn_.release(); }

// ---- tab ----

void PvpInfoPopupReward::init() {
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    if (auto node = root->find("ScrollFrame"))
        scrollRect = RecycleScrollList::attachTo(node.get());
    else
        Log::w(kPvpInfoPopupRewardTag, "ScrollFrame missing");
    leftText = requireElement<platform::ui::Text>(root, "Desc_Reward/Text_left");
    middleText = requireElement<platform::ui::Text>(root, "Desc_Reward/Text_middle");
    rightText = requireElement<platform::ui::Text>(root, "Desc_Reward/Text_right");
    initLocale();
    // The pool makes its rows under the list's content, so it needs both the list and the content.
    // Without a pool, GetSlot returns null.
    if (scrollRect && scrollRect->content) {
        if (auto layout = PrefabManager::getInstancePrefab("pvp_info_reward_slot"))
            slotPool = std::make_unique<ObjectPool<PvPRewardSlot>>(
                [layout](platform::GameObject* parent) { return layout->instantiate(parent); },
                *scrollRect->content->gameObject(), kPoolSize);
        else
            Log::e(kPvpInfoPopupRewardTag, "no template pvp_info_reward_slot");
    }
}

void PvpInfoPopupReward::initLocale() {
    for (auto* t : {leftText, middleText, rightText})
        if (t) Locale::setFontByLocale(t);
    pvpRewardSet(leftText, Locale::get("PVP_BATTLE_COUNT_REWARD_COUNT"));
    pvpRewardSet(middleText, Locale::get("PVP_BATTLE_COUNT_REWARD_REWARD"));
    pvpRewardSet(rightText, Locale::get("PVP_BATTLE_COUNT_REWARD_GET"));
}

void PvpInfoPopupReward::build(const UIParam&) {
    init();
    ParamList rows;
    // Null table entries are left out here, so they take up no place in the list.
    for (const auto& row : ArenaDataSet::getBattleCountRewardModelList())
        if (row) rows.push_back(PvPRewardSlot::makeParam(row));
    // Passing this makes the tab the list's source of rows: they come from GetSlot and go back
    // through ReturnSlot.
    if (scrollRect) scrollRect->build(RecycleScrollList::makeParam(this, std::move(rows), 0, false, 0, 5000, false));
    gameObject()->setActive(true);
}

// Only hides the tab; the list and pool stay, and the next build fills the list afresh and shows
// it again.
void PvpInfoPopupReward::unLoad() { gameObject()->setActive(false); }

void PvpInfoPopupReward::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // Rows handed out to the list and the pool are refreshed separately, so a row reused later
    // does not come back in the old language.
    for (auto* row : shownRows()) row->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
}

ISlotUI* PvpInfoPopupReward::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void PvpInfoPopupReward::ReturnSlot(ISlotUI* slot) {
    // A slot of another type, or a missing pool, makes this do nothing.
    if (auto* row = dynamic_cast<PvPRewardSlot*>(slot); row && slotPool) slotPool->ReturnObj(row);
}

std::vector<PvPRewardSlot*> PvpInfoPopupReward::shownRows() const {
    std::vector<PvPRewardSlot*> out;
    if (!scrollRect) return out;
    for (auto* s : scrollRect->getISlotList())
        if (auto* row = dynamic_cast<PvPRewardSlot*>(s)) out.push_back(row);
    return out;
}

}  // namespace game
