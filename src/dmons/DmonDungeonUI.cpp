// The dmon dungeon screen.
#include "dmons/DmonDungeonUI.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonPreparationPopup.h"
#include "dmons/DmonDungeonSlot.h"
#include "dmons/DmonDungeonStarRewardPopup.h"
#include "dmons/DmonIdle.h"
#include "dmons/DmonInfoPopup.h"
#include "dungeons/ClearResultPopup.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianFigure.h"
#include "platform/ui/Find.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the dungeon screen: a scrollable tower of floors, details of the chosen floor, tickets,
// difficulty choice, search and sweeping. difficulty, currentStage and ddm together name the
// chosen floor, and resolveRow keeps the last two in step. Choosing a floor, by click or by
// search, goes through chooseFloor, which resolves it, redraws details and rows, and scrolls
// there. build expects init to have made the rows, while afterActivate does the first scroll.
// slotList runs from the lowest row upwards, and visibilityPass shows only rows whose pivot lies
// in the view.
constexpr const char* kDmonDungeonUITag = "[DmonDungeonUI]";
constexpr std::string_view kDmonDungeonUIMailOp = "onMailRecv";
using Key = Updater::CallbackKey;

const bool kDmonDungeonUIRegistered = UIRegistry::add<DmonDungeonUI>("DmonDungeonUI");

// Lower case, every space removed.
std::string dmonDungeonSearchKey(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The byte is held as unsigned char because isspace and tolower are undefined for negative
    // values, which a plain char can give for non-ASCII text. "Fire Dmon" becomes "firedmon".
    for (unsigned char c : text)
        if (!std::isspace(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// Only the haystack is normalised here. The needle must already have gone through
// dmonDungeonSearchKey, or capitals and spaces in it would never match.
bool dmonDungeonContains(const std::string& haystack, const std::string& needle) {
    return dmonDungeonSearchKey(haystack).find(needle) != std::string::npos;
}

// The pivot of a UI node in canvas units from the root rectangle's lower-left corner.
platform::ui::Vec2 dmonDungeonCanvasPoint(const platform::ui::RectTransform* rect) {
    platform::ui::Vec2 pos;
    const platform::ui::RectTransform* root = rect;
    // Local positions are summed up to the root but without the root's own, then the root's
    // lower-left corner is subtracted. With a root rectangle starting at (-400, -300), a summed
    // offset of (10, 20) becomes (410, 320). Scale and rotation of the parents are not taken into
    // account.
    for (auto* r = rect; r; r = r->parentRect()) {
        if (!r->parentRect()) {
            root = r;
            break;
        }
        pos = pos + r->localPosition();
    }
    return root ? pos - root->rect().min() : pos;
}

// Moves the node to the start (or the end) of its parent's children.
void dmonDungeonMoveSibling(platform::GameObject* go, bool toStart) {
    auto* parent = go ? go->parent() : nullptr;
    if (!parent) return;
    // This is a copy of the child list, and its shared pointers keep the nodes alive while they
    // are detached from the parent below.
    std::vector<std::shared_ptr<platform::GameObject>> order = parent->children();
    auto it = std::find_if(order.begin(), order.end(), [go](const auto& c) { return c.get() == go; });
    if (it == order.end()) return;
    auto self = *it;
    order.erase(it);
    if (toStart)
        order.insert(order.begin(), self);
    else
        order.push_back(self);
    // The order is changed by detaching all children and attaching them again in the new sequence,
    // so the moved node lands first or last and the others keep their relative order.
    for (auto& c : order) c->setParent(nullptr, false);
    for (auto& c : order) parent->attach(c);
}

int dmonDungeonFloorCount(int difficulty) {
    const auto it = DmonDataSet::dmon_dungeon_model_dict.find(difficulty);
    return it == DmonDataSet::dmon_dungeon_model_dict.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace

UIParam DmonDungeonUI::makeParam(bool isTutorial, std::shared_ptr<const DmonDungeonModel> ddm) {
    auto p = newParam();
    (*p)["is_tutorial"] = isTutorial;
    (*p)["dmon_dungeon_model"] = std::move(ddm);
    return p;
}

const std::shared_ptr<PlayerDmonDungeon>& DmonDungeonUI::playerDmonDungeon() {
    return DmonDataSet::player_dmon_dungeon;
}

// ---- set-up

void DmonDungeonUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    using platform::ui::Text;
    auto* root = gameObject();
    back_.bind(root, "Top/btn_back", [this] { onClickBack(); });
    tip_.bind(root, "Top/btn_tip", [this] { onClickTip(); });
    titleText_ = requireElement<Text>(root, "Info/Title");
    dmonNameText_ = requireElement<Text>(root, "Info/DmonName");
    dmonObj_ = requireObject(root, "Info/Dmon");
    if (dmonObj_) {
        dmonIdle_ = dmonObj_->getComponent<DmonIdle>();
        if (!dmonIdle_) dmonIdle_ = dmonObj_->addComponent<DmonIdle>();
    }
    dmon_.bind(root, "Info/Dmon", [this] { onClickDmon(); });
    guardObj_ = requireObject(root, "Info/Guard");
    guardText_ = requireElement<Text>(root, "Info/Guard/Text");
    guardianSD_ = bindFigure(root, "Info/Guard/SD");
    clear_.bind(root, "Info/btn_clear", [this] { onClickClear(); });
    battle_.bind(root, "Info/btn_battle", [this] { onClickBattle(); });
    clearGreyObj_ = requireObject(root, "Info/btn_clear_grey");
    battleGreyObj_ = requireObject(root, "Info/btn_battle_grey");
    clearText_ = requireElement<Text>(root, "Info/btn_clear/Text");
    clearGreyText_ = requireElement<Text>(root, "Info/btn_clear_grey/Text");
    battleText_ = requireElement<Text>(root, "Info/btn_battle/Text");
    battleGreyText_ = requireElement<Text>(root, "Info/btn_battle_grey/Text");
    ticketCountText_ = requireElement<Text>(root, "Info/Ticket/Count");
    ticketTimeText_ = requireElement<Text>(root, "Info/Ticket/Time");
    star_.bind(root, "Info/Star/btn_star", [this] { onClickStarReward(); });
    starBtnText_ = requireElement<Text>(root, "Info/Star/btn_star/Text");
    starCountText_ = requireElement<Text>(root, "Info/Star/Count");
    searchInput_ = requireElement<platform::ui::InputField>(root, "Info/Search/Input");
    searchGuideText_ = requireElement<Text>(root, "Info/Search/Input/Placeholder");
    // The listener captures this, so its id is kept for onDestroy to remove it; the scroll
    // listener further down is handled the same way.
    if (searchInput_)
        searchEndEdit_ = searchInput_->onEndEdit.addListener([this](const std::string& t) { search(t); });
    search_.bind(root, "Info/Search/btn_search", [this] { onClickSearch(); });
    searchBtnText_ = requireElement<Text>(root, "Info/Search/btn_search/Text");
    for (int i = 0; i < 3; ++i) {
        const std::string group = "Difficulty/Group" + std::to_string(i + 1);
        difficultyGroups[i] = requireObject(root, group);
        openObjs_[i] = requireObject(root, group + "/btn_open");
        closedObjs_[i] = requireObject(root, group + "/btn_closed");
        openTexts_[i] = requireElement<Text>(root, group + "/btn_open/Text");
        closedTexts_[i] = requireElement<Text>(root, group + "/btn_closed/Text");
        // The difficulty is captured by value as index plus one, so group 1 reports 1 and group 3
        // reports 3.
        openBtns_[i].bind(root, group + "/btn_open", [this, d = i + 1] { onClickDifficulty(d); });
        closedBtns_[i].bind(root, group + "/btn_closed", [this] { onClickClosedDifficulty(); });
    }
    scroll = requireElement<platform::ui::ScrollRect>(root, "Scroll");
    if (auto c = root->find("Scroll/Viewport/Content"))
        content = c.get();
    else
        Log::e(kDmonDungeonUITag, "no Scroll/Viewport/Content: no tower");
    if (scroll)
        scrollMoved_ = scroll->onValueChanged.addListener([this](platform::ui::Vec2) { visibilityPass(); });
    tutorialObj_ = requireObject(root, "tutorial");
    tutorial_.bind(root, "tutorial/Button", [this] { onClickTutorial(); });
    if (tutorialObj_) tutorialObj_->setActive(false);

    ticketTimer = std::make_unique<RemainTimer>();
    ticketTimer->setTickCallback([this] { buildTicketTime(); });
    // On completion the timer refills the tickets, and its ticks only rewrite the remaining time.
    ticketTimer->setCompleteCallback([this] { refillTicket(); });
    onInit = true;
    // The flag above must already be set, because reloadLocale does nothing before it.
    reloadLocale();

    // Rows for the stored dmons, and at least for the longest difficulty's floors.
    int rows = static_cast<int>(DmonDataSet::getDmonList().size()) / 3 + 1;
    // Adding 2 before dividing rounds up to whole rows. With 31 stored dmons and a longest
    // difficulty of 40 floors, the first estimate is 11 rows, this loop asks for 14, and 14 are
    // made.
    for (const auto& [d, floors] : DmonDataSet::dmon_dungeon_model_dict)
        rows = std::max(rows, (static_cast<int>(floors.size()) + 2) / 3);
    makeRows(rows);
}

// Brings the tower up to count rows and never removes any, so a call with a smaller count changes
// nothing. Both the first batch and later additions keep slotList ordered from the bottom row up,
// which buildScroll and scrollToFloor rely on.
void DmonDungeonUI::makeRows(int count) {
    if (!content || static_cast<int>(slotList.size()) >= count) return;
    auto layout = PrefabManager::getInstancePrefab("dmon_dungeon_slot");
    if (!layout) {
        Log::e(kDmonDungeonUITag, "no slot template dmon_dungeon_slot: no tower rows");
        return;
    }
    const bool first = slotList.empty();
    std::vector<DmonDungeonSlot*> made;
    for (int i = static_cast<int>(slotList.size()); i < count; ++i) {
        auto obj = layout->instantiate(content);
        obj->scale = {1, 1, 1};
        auto* slot = obj->getComponent<DmonDungeonSlot>();
        if (!slot) slot = obj->addComponent<DmonDungeonSlot>();
        slot->init();
        made.push_back(slot);
    }
    if (first) {
        // The grid draws its children top down: the last row made is the lowest.
        slotList.assign(made.rbegin(), made.rend());
        // The front of slotList is the lowest row. Rows added later go above it, so this
        // background choice is needed only once.
        slotList.front()->buildFirstBG();
    } else {
        // Rows added later stand above the tower, the last one added on top.
        for (auto* slot : made) dmonDungeonMoveSibling(slot->gameObject(), true);
        slotList.insert(slotList.end(), made.begin(), made.end());
    }
    setContentHeight();
}

void DmonDungeonUI::setContentHeight() {
    auto* rect = platform::ui::rectOf(content);
    if (!rect) return;
    const auto size = rect->size();
    // One and a half rows are added to the height as extra room: 14 rows give 15.5 times
    // ROW_HEIGHT. The grid is then laid out at once to place the rows within the new size.
    rect->setSize({size.x, (static_cast<float>(slotList.size()) + 1.5f) * ROW_HEIGHT});
    if (auto* grid = content->getComponent<platform::ui::GridLayoutGroup>()) grid->setLayout();
}

void DmonDungeonUI::reloadLocale() {
    if (!onInit) return;
    const std::pair<platform::ui::Text*, std::string> texts[] = {
        {guardText_, Locale::get("DMON_TYPE_GUARD")},
        {clearText_, Locale::get("DUNGEON_CLEAR")},
        {clearGreyText_, Locale::get("DUNGEON_CLEAR")},
        {battleText_, Locale::get("TREASURE_ISLAND_BATTLE_READY")},
        {battleGreyText_, Locale::get("TREASURE_ISLAND_BATTLE_READY")},
        {starBtnText_, Locale::get("DMON_STAR_REWARD")},
        {searchGuideText_, Locale::get("SEARCH")},
        {searchBtnText_, Locale::getDefault("GUILD_RAID_OK", "OK")},
    };
    // Null texts stay in the table and are passed over here, so one absent element does not stop
    // the others from being translated.
    for (const auto& [t, s] : texts)
        if (t) {
            Locale::setFontByLocale(t);
            t->text = s;
        }
    for (int i = 0; i < 3; ++i)
        for (auto* t : {openTexts_[i], closedTexts_[i]})
            if (t) {
                Locale::setFontByLocale(t);
                t->text = Locale::getDmonDifficulty(i + 1);
            }
    // Floor number and dmon name are translated too, but they belong to a chosen floor, so they
    // are redrawn only when the screen is loaded.
    if (isLoaded) buildFloor();
}

void DmonDungeonUI::linkCallback() {
    // The flag makes repeated calls harmless: the mail callback is added once, and unlinkCallback
    // removes it under the same key, owner and name.
    if (linked_) return;
    Updater::addCallback(Key::mail_recv, this, kDmonDungeonUIMailOp,
                         [this](const ObjectArray*) { onMailRecv(); });
    linked_ = true;
}

void DmonDungeonUI::unlinkCallback() {
    if (!linked_) return;
    Updater::removeCallback(Key::mail_recv, this, kDmonDungeonUIMailOp);
    linked_ = false;
}

void DmonDungeonUI::onDestroy() {
    unlinkCallback();
    // The bound handlers, listeners and timer callbacks capture this, so they are let go here,
    // before the screen disappears.
    for (auto* b : {&back_, &tip_, &clear_, &battle_, &star_, &dmon_, &search_, &tutorial_}) b->release();
    for (int i = 0; i < 3; ++i) {
        openBtns_[i].release();
        closedBtns_[i].release();
    }
    if (searchInput_ && searchEndEdit_) searchInput_->onEndEdit.removeListener(searchEndEdit_);
    if (scroll && scrollMoved_) scroll->onValueChanged.removeListener(scrollMoved_);
    // Zero stands for no listener, as the checks above read it, so a second call does not remove
    // them again.
    searchEndEdit_ = scrollMoved_ = 0;
    if (ticketTimer) ticketTimer->tickOff();
}

// ---- opening

void DmonDungeonUI::build(const UIParam& param) {
    init();
    isTutorial = paramOr<bool>(param, "is_tutorial", false);
    const auto row = paramOr<std::shared_ptr<const DmonDungeonModel>>(param, "dmon_dungeon_model", nullptr);
    // A given floor fixes difficulty and stage directly; without one the screen opens at the
    // player's progress.
    if (row) {
        difficulty = row->difficulty;
        currentStage = row->stage;
        ddm = row;
    } else {
        const auto& pdd = playerDmonDungeon();
        // The highest unlocked difficulty wins: hard is tested before medium, and easy is the
        // fallback, also when the player has no record.
        difficulty = pdd && pdd->stage_unlocked_hard >= 1     ? 3
                     : pdd && pdd->stage_unlocked_medium >= 1 ? 2
                                                              : 1;
        currentStage = pdd ? pdd->getStage(difficulty) : 1;
        // The player's stage can stand one past the last floor. With 30 floors and stage 31 the
        // screen opens on floor 30; resolveRow covers larger gaps.
        if (dmonDungeonFloorCount(difficulty) < currentStage) currentStage -= 1;
        resolveRow(currentStage);
    }
    buildTicket();
    buildFloor();
    buildScroll();
    buildDifficultyBtn();
    isDifficultyGroupOn = false;
    // Forgetting the last search makes the same text start again from its first match instead of
    // stepping to the next.
    searchStr.clear();
    searchModelList.clear();
    searchIdx = 0;
    gameObject()->setActive(true);
}

void DmonDungeonUI::resolveRow(int stage) {
    currentStage = stage;
    ddm = DmonDataSet::getDmonDungeonModel(difficulty, stage);
    if (ddm) return;
    // If the stage does not exist, the last floor of the difficulty takes its place and
    // currentStage moves with it. Asking for 40 among 30 floors selects the last floor's stage. In
    // a difficulty without floors ddm stays null, and currentStage keeps the requested number.
    const auto floors = DmonDataSet::getDmonDungeonModelList(difficulty);
    if (floors && !floors->empty()) {
        ddm = floors->back();
        currentStage = ddm->stage;
        Log::w(kDmonDungeonUITag, "no floor", stage, "in difficulty", difficulty, ": its last floor shown");
    } else {
        Log::w(kDmonDungeonUITag, "difficulty without floors", difficulty);
    }
}

void DmonDungeonUI::afterActivate() {
    scrollToFloor();
    if (isTutorial) Updater::runCallback(Key::tutorial_message);
    // Visibility is tested once more at the end of the frame, so rows are judged by where they
    // stand after the frame's other work.
    startRoutine(afterFrameVisibility());
}

platform::Routine DmonDungeonUI::afterFrameVisibility() {
    co_await platform::endOfFrame();
    visibilityPass();
}

void DmonDungeonUI::scrollToFloor() {
    auto* rect = platform::ui::rectOf(content);
    if (!rect) return;
    // Stages count from 1 and rows from 0, with three floors to a row: stages 1 to 3 give row 0,
    // and stage 7 gives row 2, which places the content at minus 2 times ROW_HEIGHT minus
    // SCROLL_BASE. The max keeps a stage below 1 on the lowest row.
    const int row = (std::max(currentStage, 1) - 1) / 3;
    rect->anchoredPosition.y = -(static_cast<float>(row) * ROW_HEIGHT) - SCROLL_BASE;
    // Momentum left from a drag would otherwise carry the content away from the chosen floor.
    if (scroll) scroll->stopMovement();
}

void DmonDungeonUI::visibilityPass() {
    auto* view = scroll ? scroll->viewRect() : nullptr;
    if (!view) return;
    const auto viewPivot = dmonDungeonCanvasPoint(view);
    const auto viewRect = view->rect();
    // View and rows are brought into the same canvas coordinates before they are compared. rect()
    // is relative to the pivot, so the pivot's position is added to both corners.
    const platform::ui::Vec2 lo = viewPivot + viewRect.min();
    const platform::ui::Vec2 hi = viewPivot + viewRect.max();
    for (auto* slot : slotList) {
        auto* rect = platform::ui::rectOf(slot->gameObject());
        if (!rect) continue;
        const auto p = dmonDungeonCanvasPoint(rect);
        // A row counts as visible by its pivot point alone, with the edges included. Places
        // without a floor stay hidden even in a visible row.
        slot->setSlotContentActive(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y);
    }
}

// ---- tickets

void DmonDungeonUI::buildTicket() {
    const auto& pdd = playerDmonDungeon();
    const auto& constants = DmonDataSet::dmonDungeonConstModel;
    const int count = pdd ? pdd->ticket_count : 0;
    const int max = constants ? constants->max_ticket : 0;
    if (ticketTimer) {
        // The countdown runs only below the maximum, so 2 of 5 tickets show a time and 5 of 5 stop
        // the timer and show the maximum text. Without constants the maximum is 0, which leads to
        // the second case for any count from 0 up.
        if (pdd && count < max) {
            ticketTimer->setTime(pdd->refresh_at);
            // The time is written at once, so the old text does not stay until the timer's first
            // tick.
            buildTicketTime();
        } else {
            ticketTimer->tickOff();
            if (ticketTimeText_) ticketTimeText_->text = Locale::get("MAX_ENG");
        }
    }
    if (ticketCountText_) ticketCountText_->text = std::to_string(count) + "/" + std::to_string(max);
}

void DmonDungeonUI::buildTicketTime() {
    const auto& pdd = playerDmonDungeon();
    const auto& constants = DmonDataSet::dmonDungeonConstModel;
    if (!ticketTimeText_ || !pdd || !constants || pdd->ticket_count >= constants->max_ticket) return;
    ticketTimeText_->text = "(" + TimeControl::getRemainTimeHourMinSecStr(pdd->refresh_at) + ")";
}

void DmonDungeonUI::refillTicket() {
    const auto& pdd = playerDmonDungeon();
    // Completion fills the count to the maximum in one go, not by a single ticket. buildTicket
    // then finds nothing left to wait for and stops the timer.
    if (pdd && DmonDataSet::dmonDungeonConstModel)
        pdd->ticket_count = DmonDataSet::dmonDungeonConstModel->max_ticket;
    buildTicket();
}

void DmonDungeonUI::onMailRecv() {
    buildTicket();
}

// ---- floor details

void DmonDungeonUI::buildFloor() {
    // The grey states are reset on each pass and the checks below only switch them on, so nothing
    // carries over from the floor shown before.
    if (clearGreyObj_) clearGreyObj_->setActive(false);
    if (battleGreyObj_) battleGreyObj_->setActive(false);
    if (guardObj_) guardObj_->setActive(true);
    const auto& pdd = playerDmonDungeon();
    if (starCountText_) {
        const int collected = pdd ? pdd->getStarCollect(difficulty) : 0;
        starCountText_->text =
            Util::digit(collected) + "/" + Util::digit(DmonDataSet::totalStarCount(difficulty));
    }
    if (!ddm) {
        // A difficulty without floors: nothing to show, nothing to start.
        if (titleText_) titleText_->text.clear();
        if (dmonNameText_) dmonNameText_->text.clear();
        if (guardObj_) guardObj_->setActive(false);
        if (dmonObj_) dmonObj_->setActive(false);
        if (clearGreyObj_) clearGreyObj_->setActive(true);
        if (battleGreyObj_) battleGreyObj_->setActive(true);
        return;
    }
    if (titleText_)
        titleText_->text =
            Locale::getValue("FLOOR", std::vector<std::string>{Util::digit(currentStage)}).value_or("");
    std::string name;
    if (ddm->dmon_type == "None") {
        name = Locale::get("NODATA_DEMON");
        if (guardObj_) guardObj_->setActive(false);
    } else {
        const auto model = DmonDataSet::getDmonModel(ddm->dmon_type);
        if (model) name = Locale::getDmonName(model->idx);
        const auto guardian = model ? GuardianDataSet::getGuardian(model->matching_guardian) : nullptr;
        if (guardian && guardianSD_) {
            showFigure(guardianSD_);
            SDManager::buildGuardianSD(guardianSD_, *guardian, SDManager::ANIM_IDLE, false, true, true);
            // With its tracks cleared the guardian has no animation left to play and stands still.
            if (auto* state = guardianSD_->animationState()) state->clearTracks();
        } else {
            // Without a guardian the figure is cleared, or the one from the previous floor would
            // remain.
            clearFigure(guardianSD_);
        }
    }
    if (dmonNameText_)
        dmonNameText_->text =
            Locale::getValue("DMON_DUNGEON_DMON_NAME", std::vector<std::string>{name}).value_or(name);
    // Battle is greyed beyond the player's progress: with stage 12 reached, floor 13 is grey and
    // floor 12 is not. No player record greys it on each floor.
    if (pdd && pdd->getStage(difficulty) < currentStage && battleGreyObj_) battleGreyObj_->setActive(true);
    if (!pdd && battleGreyObj_) battleGreyObj_->setActive(true);
    if (dmonIdle_) dmonIdle_->setInfo(*ddm);
    const auto pds = DmonDataSet::getPlayerDmonStage(*ddm);
    // Sweeping needs all three missions of the floor done; a missing record counts as none done.
    if ((!pds || !pds->mission1 || !pds->mission2 || !pds->mission3) && clearGreyObj_)
        clearGreyObj_->setActive(true);
}

// ---- tower

void DmonDungeonUI::buildScroll() {
    init();
    const auto floors = DmonDataSet::getDmonDungeonModelList(difficulty);
    const int count = floors ? static_cast<int>(floors->size()) : 0;
    // Rows normally suffice from init. They are extended here when a difficulty has more floors
    // than that: 43 floors with 14 rows, which hold 42, make a fifteenth.
    if (static_cast<int>(slotList.size()) * 3 < count) {
        Log::w(kDmonDungeonUITag, "difficulty", difficulty, "has", count, "floors: rows added");
        makeRows((count + 2) / 3);
    }
    auto cb = [this](int stage) { chooseFloor(stage); };
    for (size_t j = 0; j < slotList.size(); ++j) {
        DmonDungeonSlot::DdmArr arr{};
        // Place k of row j takes floor 3j + k in list order. With 10 floors, row 3 gets only index
        // 9 in its left place, and the other two stay null; rows above that are built empty.
        for (size_t k = 0; k < 3; ++k)
            if (const size_t at = 3 * j + k; at < static_cast<size_t>(count)) arr[k] = (*floors)[at];
        slotList[j]->build(DmonDungeonSlot::makeParam(std::move(arr), currentStage, cb));
    }
    // Building a row shows all its floors, wherever it stands, so those outside the view have to
    // be hidden again.
    visibilityPass();
}

void DmonDungeonUI::chooseFloor(int stage) {
    // resolveRow comes first because the steps after it read the stage and floor it settles on,
    // which may differ from the one asked for.
    resolveRow(stage);
    buildFloor();
    buildScroll();
    scrollToFloor();
    // The pass inside buildScroll ran at the old scroll position, so visibility is worked out
    // again after the jump.
    visibilityPass();
}

// ---- difficulty selector

void DmonDungeonUI::buildDifficultyBtn() {
    const auto& pdd = playerDmonDungeon();
    for (int i = 0; i < 3; ++i) {
        if (difficultyGroups[i]) difficultyGroups[i]->setActive(false);
        if (openObjs_[i]) openObjs_[i]->setActive(false);
        if (closedObjs_[i]) closedObjs_[i]->setActive(false);
    }
    if (openObjs_[0]) openObjs_[0]->setActive(true);
    // This array starts at medium, so group i reads entry i - 1. A value below 1 shows the closed
    // button, and easy is always open.
    const int unlocked[] = {pdd ? pdd->stage_unlocked_medium : 0, pdd ? pdd->stage_unlocked_hard : 0};
    for (int i = 1; i < 3; ++i) {
        auto* shown = unlocked[i - 1] < 1 ? closedObjs_[i] : openObjs_[i];
        if (shown) shown->setActive(true);
    }
    // Only the chosen difficulty's group stays visible, which is the folded form of the selector.
    if (difficulty >= 1 && difficulty <= 3 && difficultyGroups[difficulty - 1])
        difficultyGroups[difficulty - 1]->setActive(true);
}

void DmonDungeonUI::onClickDifficulty(int d) {
    SoundControl::playEffectBtn(1);
    // The selector takes two clicks: the first, on the single visible group, unfolds all three and
    // changes nothing else; the second chooses.
    if (!isDifficultyGroupOn) {
        isDifficultyGroupOn = true;
        // Moving each group to the start in turn reverses them to 3, 2, 1, and the chosen one then
        // goes to the end. With difficulty 2 the groups end up as 3, 1, 2.
        for (auto* g : difficultyGroups)
            if (g) {
                g->setActive(true);
                dmonDungeonMoveSibling(g, true);
            }
        if (difficulty >= 1 && difficulty <= 3)
            dmonDungeonMoveSibling(difficultyGroups[difficulty - 1], false);
        return;
    }
    if (d != difficulty) {
        const auto& pdd = playerDmonDungeon();
        // unlockDifficulty decides whether the switch happens. If it refuses, or there is no
        // player record, the selector just folds up with the old difficulty.
        if (pdd && pdd->unlockDifficulty(d)) {
            difficulty = d;
            // The stage number is kept across difficulties where it exists, and the same number
            // stands in the same row, so no scrolling is needed then.
            const int kept = currentStage;
            resolveRow(currentStage);
            buildScroll();
            buildFloor();
            if (currentStage != kept) scrollToFloor();  // the difficulty's last floor stands elsewhere
            visibilityPass();
        }
    }
    buildDifficultyBtn();
    isDifficultyGroupOn = false;
}

void DmonDungeonUI::onClickClosedDifficulty() {
    SoundControl::playEffectBtn(1);
    UIManager::playToast(Locale::get("DMON_NOT_OPEN_DIFFY"));
    // Redrawing folds the selector, and the flag below has to match it so that the next click
    // unfolds it again.
    buildDifficultyBtn();
    isDifficultyGroupOn = false;
}

// ---- search

bool DmonDungeonUI::matchSearch(const DmonDungeonModel& floor, const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number: "12" finds floor 12 but not floor 120, and "12a" is not
    // read as a number at all.
    if (auto [ptr, ec] = std::from_chars(text.data(), end, number);
        ec == std::errc() && ptr == end && number == floor.stage)
        return true;
    if (dmonDungeonContains(floor.dmon_type, text)) return true;
    // Floor 1 can be found by its number or its type text only; the dmon and guardian names are
    // compared from floor 2 on.
    if (floor.stage == 1) return false;
    const auto model = DmonDataSet::getDmonModel(floor.dmon_type);
    if (!model) return false;
    // Names are compared in the current language, while the guardian is also found by its
    // untranslated key.
    return dmonDungeonContains(Locale::getDmonName(model->idx), text) ||
           dmonDungeonContains(model->matching_guardian, text) ||
           dmonDungeonContains(Locale::getGuardianName(model->matching_guardian), text);
}

void DmonDungeonUI::search(const std::string& text) {
    if (text.empty()) return;
    // The same text again steps through the matches already found and wraps round: with three
    // matches, index 2 is followed by 0. A text that found nothing stays without effect until it
    // changes.
    if (text == searchStr) {
        if (searchModelList.empty()) return;
        searchIdx = (searchIdx + 1) % static_cast<int>(searchModelList.size());
        chooseFloor(searchModelList[searchIdx]->stage);
        return;
    }
    searchStr = text;
    searchModelList.clear();
    searchIdx = 0;
    // The raw text is kept for the repeat test above, while matching uses the normalised key that
    // matchSearch expects.
    const std::string key = dmonDungeonSearchKey(text);
    if (const auto floors = DmonDataSet::getDmonDungeonModelList(difficulty))
        for (const auto& f : *floors)
            if (f && matchSearch(*f, key)) searchModelList.push_back(f);
    if (searchModelList.empty()) return;
    chooseFloor(searchModelList.front()->stage);
}

void DmonDungeonUI::onClickSearch() {
    if (searchInput_) search(searchInput_->text());
}

// ---- buttons

void DmonDungeonUI::onClickBack() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_world);
}

void DmonDungeonUI::onClickTip() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_dungeon_tooltip);
}

void DmonDungeonUI::onClickClear() {
    SoundControl::playEffectBtn(1);
    UIManager::loadYesNoPopup(Locale::get("DMON_DUNGEON_CLEAR_INFO"),
                              [this](const ObjectArray*) { sweep(); });
}

void DmonDungeonUI::onClickBattle() {
    SoundControl::playEffectBtn(1);
    // A floor without a stage record for the player is locked, so the click ends here without
    // opening the preparation popup.
    if (!DmonDataSet::getPlayerDmonStage(difficulty, currentStage)) return;
    UIManager::load(UI::Type::dmon_dungeon_preparation,
                    DmonDungeonPreparationPopup::makeParam(DmonDataSet::getDmonDungeonModel(difficulty, currentStage)));
}

void DmonDungeonUI::onClickStarReward() {
    SoundControl::playEffectBtn(1);
    // The popup opens only when the quest request calls back, and it uses the difficulty captured
    // at the click, even if the selection has changed since.
    DmonDungeonLogic::dmonQuestPage([d = difficulty] {
        UIManager::load(UI::Type::dmon_dungeon_star_reward, DmonDungeonStarRewardPopup::makeParam(d));
    });
}

void DmonDungeonUI::onClickDmon() {
    // A floor of type "None" has no dmon to describe, so the click does nothing, not even a sound.
    if (!ddm || ddm->dmon_type == "None") return;
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_info, DmonInfoPopup::makeParam(DmonDataSet::getDmon(ddm->dmon_type)));
}

void DmonDungeonUI::onClickTutorial() {
    onClickBack();
    if (tutorialObj_) tutorialObj_->setActive(false);
    Updater::runCallback(Key::tutorial_message);
}

// ---- sweep

void DmonDungeonUI::sweep() {
    // The checks run from the floor to the means of paying: a stage record, entries left, then a
    // ticket, then a purchase with cash. The first one that fails ends the sweep.
    const auto pds = DmonDataSet::getPlayerDmonStage(difficulty, currentStage);
    if (!pds) return;
    if (pds->entries_left < 1) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_ENTRIES_LEFT"));
        return;
    }
    const auto& pdd = playerDmonDungeon();
    if (!pdd) return;
    // Difficulty and stage are copied because the cost popup answers later; its callback then
    // sweeps the floor that was asked about, not whichever is selected by then.
    const int d = difficulty, stage = currentStage;
    // A ticket is used whenever there is one; the false tells dmonClear that no cash is spent, and
    // the cash branch at the end passes true.
    if (pdd->ticket_count > 0) {
        DmonDungeonLogic::dmonClear(d, stage, false, [this] { afterClear(); });
        return;
    }
    const int maxCash = DmonDataSet::dmonDungeonConstModel ? DmonDataSet::dmonDungeonConstModel->max_cash : 0;
    if (pdd->cash_count < 1) {
        // This runs from the confirmation popup's own callback, so that popup is unloaded first
        // and the notice opens at the end of the frame.
        UIManager::unload(UI::Type::yes_no_popup);
        startRoutine(openExcessPopup(Locale::getValue("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT",
                                                      std::vector<std::string>{Util::digit(maxCash)})
                                         .value_or("")));
        return;
    }
    const std::string text =
        Locale::getValue("DIALOG_NOT_ENOUGH_DUNGEON_TICKET",
                         std::vector<std::string>{Util::digit(pdd->cash_count), Util::digit(maxCash)})
            .value_or("");
    // Cash is spent only after this second confirmation, which shows the cost along with the
    // purchases left and their maximum.
    UIManager::loadYesNoCostPopup(text, RewardType::cash, Util::digit(DmonDataSet::cash_cost), false,
                                  [this, d, stage](const ObjectArray*) {
                                      DmonDungeonLogic::dmonClear(d, stage, true, [this] { afterClear(); });
                                  });
}

// The text is taken by value so that the routine owns it across the wait; a reference to the
// caller's temporary string would be gone by then.
platform::Routine DmonDungeonUI::openExcessPopup(std::string text) {
    co_await platform::endOfFrame();
    UIManager::openYesPopup(text, nullptr);
}

void DmonDungeonUI::afterClear() {
    UIManager::load(UI::Type::clear_result);
    // The popup must be loaded before it can be fetched and filled. If the reward dmon or the
    // floor is missing, a warning is logged and the popup stays unfilled.
    auto* popup = dynamic_cast<ClearResultPopup*>(UIManager::getUI(UI::Type::clear_result));
    if (popup && DmonDataSet::dungeonClearRewardDmon && ddm)
        popup->buildDemonDungeon(*DmonDataSet::dungeonClearRewardDmon, *ddm);
    else
        Log::w(kDmonDungeonUITag, "sweep result without its dmon or floor");
    // Cash and ticket displays are refreshed after either kind of sweep, whichever one was spent.
    Updater::runCallback(Key::resource_change_cash);
    buildTicket();
}

// ---- tutorial

bool DmonDungeonUI::startTutorialRoutine(const std::string& routine, int stepId) {
    // Only the routine named here belongs to this screen; false tells the caller that nothing was
    // started.
    if (routine != "DIM12") return false;
    startRoutine(DIM12(stepId));
    return true;
}

platform::Routine DmonDungeonUI::DIM12(int scriptId) {
    co_await platform::nextFrame();
    // Step 1409 alone brings up the tutorial object; with other steps the routine waits a frame
    // and ends.
    if (scriptId == 1409 && tutorialObj_) TutorialHost::activeTutorialObj(tutorialObj_);
}

}  // namespace game
