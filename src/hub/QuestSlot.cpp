// A quest row: what it shows for its quest and the claim.
#include "hub/QuestSlot.h"

#include <string>

#include "core/foundation/Log.h"
#include "hub/QuestLogic.h"
#include "hub/QuestUI.h"
#include "platform/ui/Find.h"
#include "player/RewardSlot.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
// Shows one quest in a row and claims its reward. The screen runs init once per row, then clear,
// setInfo and buildSlot for each fill; the build methods read nothing but questInfo and the pass
// rule. A claim goes out through QuestLogic::questReceive, which stores the new quest list before
// afterReward runs. That method takes the fresh quest from QuestDataSet and then tells the owner,
// which rebuilds its rows.
constexpr const char* kQuestSlotTag = "[QuestSlot]";

platform::GameObject* questSlotNode(platform::GameObject* root, std::string_view path) {
    auto found = platform::ui::findElement(root, path);
    if (!found) Log::e(kQuestSlotTag, "missing element", std::string(path));
    return found.get();
}

// Takes null, because questSlotNode only logs a missing element and the row goes on without it.
void setShown(platform::GameObject* obj, bool shown) {
    if (obj) obj->setActive(shown);
}

}  // namespace

void QuestSlot::init() {
    // Keeps a second call from looking everything up and binding the claim button again.
    if (onInit) return;
    auto* root = gameObject();
    eventObj = questSlotNode(root, "Event");
    rewardSlot = RewardSlot::attachTo(questSlotNode(root, "RewardSlot"));
    nameText = requireElement<Text>(root, "text_name");
    amountText = requireElement<Text>(root, "text_Amount");
    passPointObj = questSlotNode(root, "text_Amount/pass_Point_Num");
    passPointText = requireElement<Text>(root, "text_Amount/pass_Point_Num/Text");
    disabledBtn = questSlotNode(root, "btn_Disabled");
    getRewardBtnObj = questSlotNode(root, "btn_GetReward");
    finishedBtn = questSlotNode(root, "btn_Finished");
    disabledLabel = requireElement<Text>(root, "btn_Disabled/Text");
    getRewardLabel = requireElement<Text>(root, "btn_GetReward/Text");
    finishedLabel = requireElement<Text>(root, "btn_Finished/Text");
    getRewardBtn.bind(root, "btn_GetReward", [this] { onClickReward(); });
    onInit = true;
    initLocale();
}

void QuestSlot::initLocale() {
    for (Text* t : {nameText, amountText, passPointText, disabledLabel, getRewardLabel, finishedLabel})
        Locale::setFontByLocale(t);
    if (disabledLabel) disabledLabel->text = Locale::get("RECEIVE_REWARD");
    if (getRewardLabel) getRewardLabel->text = Locale::get("COMPLETE");
    if (finishedLabel) finishedLabel->text = Locale::get("RECEIVE_REWARD");
}

// The labels are set by init itself on a first call. Later calls also rebuild the quest, since its
// progress line is made from locale texts.
void QuestSlot::reloadLocale() {
    if (!onInit) return init();
    initLocale();
    if (questInfo) buildQuest();
}

void QuestSlot::clear() {
    questInfo.reset();
    setShown(eventObj, false);
    setShown(passPointObj, false);
    clearBtn();
}

void QuestSlot::clearBtn() {
    for (auto* b : {disabledBtn, getRewardBtnObj, finishedBtn}) setShown(b, false);
}

void QuestSlot::buildSlot() {
    buildQuest();
    buildBtn();
}

void QuestSlot::buildQuest() {
    if (!questInfo) return;
    const PlayerQuestView& q = *questInfo;
    setShown(eventObj, q.is_event);
    if (rewardSlot) {
        // Cleared first, so a reused row whose new quest has no reward does not keep the old one.
        rewardSlot->clear();
        rewardSlot->rewardInfo = q.reward;
        if (q.reward) rewardSlot->buildMailSlot(true);
    }
    if (nameText) nameText->text = q.body;
    // With count 3 of 5 the line gets the remainder "2"; from 5 of 5 on it shows the completed
    // text.
    if (amountText)
        amountText->text = q.count < q.max_count
                               ? Locale::getValueDataDefault("QUEST_REMAIN_COUNT", "QUEST_REMAIN_COUNT",
                                                             {std::to_string(q.max_count - q.count)})
                               : Locale::get("QUEST_COMPLETE");
    const auto rule = QuestDataSet::passRule();
    // The badge needs a quest pass, a score function and a score for this quest. The function is
    // tested before the call because a rule may come without one.
    const auto score = rule.hasQuestPass && rule.missionScore ? rule.missionScore(q.quest_id) : std::nullopt;
    setShown(passPointObj, score.has_value());
    if (score && passPointText) passPointText->text = std::to_string(*score);
}

// Shows one button at most, and is_done wins over the count: a claimed quest at 5 of 5 is
// finished, an unclaimed one can be claimed, and 3 of 5 is disabled.
void QuestSlot::buildBtn() {
    clearBtn();
    if (!questInfo) return;
    if (questInfo->is_done) setShown(finishedBtn, true);
    else if (questInfo->count < questInfo->max_count) setShown(disabledBtn, true);
    else setShown(getRewardBtnObj, true);
}

void QuestSlot::onClickReward() {
    if (!questInfo) return;
    // The weak pointer is checked before this is touched, since the reply can outlive the row.
    QuestLogic::questReceive(questInfo->quest_id, [this, alive = std::weak_ptr<char>(alive_)] {
        if (!alive.expired()) afterReward();
    });
}

void QuestSlot::afterReward() {
    if (!questInfo) return;
    const int id = questInfo->quest_id;
    // A quest that has left the list keeps its old look here and does not advance the guide quest,
    // but the owner is still told.
    if (auto quest = QuestDataSet::getQuest(id)) {
        setInfo(quest);
        buildBtn();
        StoryDataSet::updateGuideQuestCount(GuideQuestType::daily_quest, std::to_string(id), false, 1);
    }
    if (owner) owner->afterQuestRecv();
}

void QuestSlot::onDestroy() { getRewardBtn.release(); }

}  // namespace game
