// An event quest row and its claim.
#include "hub/EventQuestSlot.h"

#include <cmath>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "hub/EventUI.h"
#include "hub/QuestLogic.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
constexpr const char* kEventQuestSlotTag = "[EventQuestSlot]";
// Compared with the page id handed to setInfo; only claims made on this page are tracked.
constexpr int kNewbiePage = 2;

platform::GameObject* eventSlotNode(platform::GameObject* root, std::string_view path) {
    auto found = platform::ui::findElement(root, path);
    if (!found) Log::e(kEventQuestSlotTag, "missing element", std::string(path));
    return found.get();
}

}  // namespace

// The names are string literals, so the returned pointer stays valid for the whole run. An id
// outside the list gives null, which the caller must test before tracking.
const char* EventQuestSlot::newbieEvent(int questId) {
    switch (questId) {
        case 1: return "event_newbie_1_done";
        case 2: return "event_newbie_2_done";
        case 3: return "event_newbie_3_done";
        case 5: return "event_newbie_5_done";
        case 7: return "event_newbie_7_done";
        case 10: return "event_newbie_10_done";
        case 14: return "event_newbie_14_done";
        case 21: return "event_newbie_21_done";
        case 25: return "event_quest_entire_done";
        default: return nullptr;
    }
}

// The guard makes repeated calls harmless: elements are looked up and the claim button is bound
// once. onInit is set before initLocale, and from then on reloadLocale only refreshes fonts and
// captions.
void EventQuestSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    recvBtn.bind(root, "Btn_reward", [this] { onClickRecv(); });
    ongoingBtn = eventSlotNode(root, "Btn_ongoing");
    disabledBtn = eventSlotNode(root, "Btn_disabled");
    completeBtn = eventSlotNode(root, "Btn_complete");
    rewardLabel = requireElement<Text>(root, "Btn_reward/Text");
    ongoingLabel = requireElement<Text>(root, "Btn_ongoing/Text");
    disabledLabel = requireElement<Text>(root, "Btn_disabled/Text");
    completeLabel = requireElement<Text>(root, "Btn_complete/Text");
    rewardIcon = requireElement<platform::ui::Image>(root, "Reward/Item/ItemImage");
    rewardIconRect = rewardIcon ? platform::ui::rectOf(rewardIcon->gameObject()) : nullptr;
    rewardCountText = requireElement<Text>(root, "Reward/Item/text");
    nameText = requireElement<Text>(root, "text_name");
    descText = requireElement<Text>(root, "text_desc");
    onInit = true;
    initLocale();
}

void EventQuestSlot::initLocale() {
    for (Text* t : {rewardCountText, nameText, descText, rewardLabel, ongoingLabel, disabledLabel, completeLabel})
        Locale::setFontByLocale(t);
    // Only the four button captions are fixed texts. The name, progress and reward count come from
    // the quest record, so buildSlot writes them and a locale change leaves their content alone.
    if (rewardLabel) rewardLabel->text = Locale::get("RECEIVE_REWARD");
    if (ongoingLabel) ongoingLabel->text = Locale::get("PROGRESSING");
    if (disabledLabel) disabledLabel->text = Locale::get("PROGRESS_UNABLE");
    if (completeLabel) completeLabel->text = Locale::get("COMPLETE");
}

void EventQuestSlot::reloadLocale() {
    if (onInit) initLocale();
    else init();
}

// Needed before buildSlot on a reused row, since buildSlot only activates a button. Without it, a
// quest going from state 1 to 4 would show the claim and the complete button together. The record
// and the texts stay.
void EventQuestSlot::clear() {
    if (rewardIcon) rewardIcon->sprite.reset();
    if (recvBtn.button) recvBtn.button->gameObject()->setActive(false);
    for (auto* b : {ongoingBtn, disabledBtn, completeBtn})
        if (b) b->setActive(false);
}

// The page id is stored beside the record because the quest itself does not carry it, and the
// claim's reply needs it to decide on tracking.
void EventQuestSlot::setInfo(std::shared_ptr<const EventQuestView> view, int page) {
    questInfo = std::move(view);
    pageId = page;
}

void EventQuestSlot::buildSlot() {
    if (!questInfo) return;
    const EventQuestView& q = *questInfo;
    if (q.reward && rewardIcon) {
        // The icon takes the sprite's own size times 1.9, so a 100 by 80 sprite is drawn at 190 by
        // 152. A quest without a reward, or a reward without a sprite, leaves the size as it was.
        rewardIcon->sprite = q.reward->getSprite(false);
        if (rewardIcon->sprite && rewardIconRect)
            rewardIconRect->setSize({rewardIcon->sprite->width * 1.9f, rewardIcon->sprite->height * 1.9f});
    }
    if (rewardCountText) {
        // Zero counts as a given number and is printed. Only a negative value falls back to the
        // reward's count, cut to a whole number: -1 with a count of 2.9 prints 2, and -1 without a
        // reward prints 0.
        const double count = q.reward_count_text >= 0 ? q.reward_count_text : (q.reward ? std::trunc(q.reward->count) : 0);
        rewardCountText->text = Util::digit(static_cast<int>(count));
    }
    if (nameText) nameText->text = q.body;
    // A locked quest reads as not begun whatever its count: 4 of 10 in state 3 shows "0/10", in
    // state 2 "4/10".
    if (descText) descText->text = std::to_string(q.state == 3 ? 0 : q.count) + "/" + std::to_string(q.max_count);
    platform::GameObject* shown = nullptr;
    // The states are those set by EventPageView::read. A record that never went through it still
    // has state 0 and shows no button.
    switch (q.state) {
        case 1: shown = recvBtn.button ? recvBtn.button->gameObject() : nullptr; break;
        case 2: shown = ongoingBtn; break;
        case 3: shown = disabledBtn; break;
        case 4: shown = completeBtn; break;
        default: break;
    }
    if (shown) shown->setActive(true);
}

void EventQuestSlot::onClickRecv() {
    if (!questInfo) return;
    const int questId = questInfo->quest_id;
    const int page = pageId;
    // The refresh may rebuild this row for another quest: the reply keeps the ids, not the row.
    QuestLogic::eventQuestReceive(questId, [questId, page] { onAfterRecv(questId, page); });
}

// Static on purpose of lifetime: it works from the two ids alone, so it can run after the row has
// been rebuilt or destroyed. If the event screen is not found the cast gives null, the refresh is
// skipped and tracking still goes on.
void EventQuestSlot::onAfterRecv(int questId, int page) {
    if (auto* ui = dynamic_cast<EventUI*>(UIManager::getUI(UI::Type::event_page))) ui->refreshSlot();
    if (page != kNewbiePage) return;
    PluginControl::tracking("event_quest_done");
    // Claiming quest 7 on the beginners' page sends both "event_quest_done" and
    // "event_newbie_7_done"; quest 4 has no name of its own and sends just the first.
    if (const char* name = newbieEvent(questId)) PluginControl::tracking(name);
}

void EventQuestSlot::onDestroy() { recvBtn.release(); }

}  // namespace game
