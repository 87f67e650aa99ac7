// The headquarters screen.
#include "headquarters/HqUI.h"

#include <cstdio>
#include <utility>

#include "battle/ui/DragCheck.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "core/time/TickTimeControl.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
using platform::ui::Toggle;
using Key = Updater::CallbackKey;
// Runs the three headquarters tabs over one recycled scroll list and the headquarters scene. build
// stores the wanted tab in curMenu and sets isBuild; afterActivate then selects the toggle, whose
// handler fills the list and loads the room. The list asks this screen for rows through GetSlot
// and hands them back through ReturnSlot, with one pool for the mine and one for both labs. Once
// linkCallback has run, events on the bus refresh the rows now in the list instead of rebuilding
// it. update moves the five-second gauge on every tab and the scroll arrows on the mine tab.
constexpr const char* kHqUITag = "[HqUI]";
const bool kHqUIRegistered = UIRegistry::add<HqUI>("HqUI");
constexpr platform::ui::Color kHqTabOn{253 / 255.0f, 252 / 255.0f, 183 / 255.0f, 1};
constexpr platform::ui::Color kHqTabOff{136 / 255.0f, 113 / 255.0f, 106 / 255.0f, 1};

void hqShow(platform::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

// Reads argument i of a bus event, or fallback when the list is null, too short or holds another
// type there. With one argument, i = 1 gives the fallback. The type must match exactly: a const
// char* is not found as std::string, and the pointer form of any_cast gives null instead of
// throwing.
template <class T>
T hqArg(const ObjectArray* a, size_t i, T fallback) {
    if (!a || a->size() <= i) return fallback;
    const T* v = std::any_cast<T>(&(*a)[i]);
    return v ? *v : fallback;
}

// Picks a row from a pool and gives it back when done; a pool that cannot make one gives none.
template <class T>
std::unique_ptr<ObjectPool<T>> hqPool(const char* slot, platform::GameObject& parent, int size) {
    auto layout = PrefabManager::getInstancePrefab(slot);
    if (!layout) Log::w(kHqUITag, "no row template", slot);
    return std::make_unique<ObjectPool<T>>(
        [layout](platform::GameObject* p) -> std::shared_ptr<platform::GameObject> {
            // The factory returns an object even without a template, one named missing_slot in
            // place of a row.
            return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
        },
        parent, size);
}

}  // namespace

// tab is 1 for the mine, 2 for the lab and 3 for the second lab. build reads it back as an int, so
// it must be stored as one.
UIParam HqUI::makeParam(int tab) {
    auto p = newParam();
    (*p)["tab"] = tab;
    return p;
}

// ---- set-up

void HqUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    mineTabText = requireElement<Text>(root, "Tab/menu/mine_toggle/Label");
    labTabText = requireElement<Text>(root, "Tab/menu/lab_toggle/Label");
    lab2TabText = requireElement<Text>(root, "Tab/menu/lab2_toggle/Label");
    mineTabToggle = requireElement<Toggle>(root, "Tab/menu/mine_toggle");
    labTabToggle = requireElement<Toggle>(root, "Tab/menu/lab_toggle");
    lab2TabToggle = requireElement<Toggle>(root, "Tab/menu/lab2_toggle");
    lab2LockObj = platform::ui::requireObject(root, "Tab/menu/lab2_toggle/Disabled");
    labTutorialObj = platform::ui::requireObject(root, "Tab/menu/lab_toggle/Tutorial");
    if (labTutorialObj) labTutorialBtn.bind(labTutorialObj, "frame", [this] { onClickLabTutorialBtn(); });
    mineTopObj = platform::ui::requireObject(root, "Content_Mine");
    labTopObj = platform::ui::requireObject(root, "Content_Lab");
    // Each pair joins a member's address to its layout path, so the loop writes the found
    // component straight into the member.
    for (auto [field, path] : {std::pair{&mineRawImage, "Content_Mine/mask/RawImage"},
                               std::pair{&labRawImage, "Content_Lab/mask/RawImage"}}) {
        if (auto* go = platform::ui::requireObject(root, path)) {
            *field = go->getComponent<HqSceneImage>();
            // Added when the layout lacks it, so a picture stays null only if its object is
            // missing.
            if (!*field) *field = go->addComponent<HqSceneImage>();
        }
    }
    mineHarvestBtn.bind(root, "Content_Mine/btn_gold_harvest", [this] { onClickHarvest(); });
    mineHarvestCountText = requireElement<Text>(root, "Content_Mine/btn_gold_harvest/Text");
    mineHarvestEffectObj = platform::ui::requireObject(root, "Content_Mine/btn_gold_harvest/GoldHarvest_VFX");
    mineWorkforceText = requireElement<Text>(root, "Content_Mine/gold_gauge/gold/Text");
    mineTimerText = requireElement<Text>(root, "Content_Mine/gold_gauge/Gauge/Text");
    mineGuageImg = requireElement<platform::ui::Image>(root, "Content_Mine/gold_gauge/Gauge/bar");
    // Without this node scrollRect stays null and no row pools are made; the code that uses them
    // tests for that, and the tabs open without rows.
    if (auto node = platform::ui::findElement(root, "loop_scroll")) {
        scrollRect = RecycleScrollList::attachTo(node.get());
        scrollDragChecker = node->getComponent<DragCheck>();
        if (!scrollDragChecker) scrollDragChecker = node->addComponent<DragCheck>();
        scrollDragChecker->bind();
    } else {
        platform::ui::detail::warnMissing(root, "loop_scroll", false);
    }
    arrowUp.bind(root, "scroll_arrow_top", [this] { onClickArrowUp(); });
    arrowDown.bind(root, "scroll_arrow_bottom", [this] { onClickArrowDown(); });
    // The pools put their rows under the list's content, so the list must be attached first. The
    // mine pool serves both the level-up-all row and the miner rows.
    if (scrollRect && scrollRect->content) {
        auto& parent = *scrollRect->content->gameObject();
        mineSlotPool = hqPool<MineLevelUpAllSlot>("mine_slot", parent, POOL_SIZE);
        labSlotPool = hqPool<LabSlot>("lab_slot", parent, POOL_SIZE);
    }
    multiBtnHideTimer.setCompleteCallback([this] { multiBtnHide(); });
    harvestTimer.setCompleteCallback([this] { buildHarvest(); });
    arrowHideTimer.setCompleteCallback([this] { hideArrow(); });
    // Both tables are in tab order, so entry i belongs to curMenu i + 1. The lambda copies its
    // handler because the tables are gone when init returns.
    Toggle* toggles[3] = {mineTabToggle, labTabToggle, lab2TabToggle};
    void (HqUI::*handlers[3])(bool) = {&HqUI::mineTabChanged, &HqUI::labTabChanged, &HqUI::lab2TabChanged};
    for (int i = 0; i < 3; ++i)
        if (toggles[i])
            toggleListeners_[i] =
                toggles[i]->onValueChanged.addListener([this, h = handlers[i]](bool on) { (this->*h)(on); });
    // The scene's camera renders into the two pictures.
    auto* cc = CommandCenterManager::instance;
    // Read only once, behind the onInit guard, so the scene and its camera must exist before this
    // screen is first built.
    auto texture = cc && cc->commandCenterCam ? cc->commandCenterCam->targetTexture : nullptr;
    if (!texture) Log::w(kHqUITag, "no headquarters scene: the scene pictures stay empty");
    for (HqSceneImage* img : {mineRawImage, labRawImage})
        if (img) img->texture = texture;
    onInit = true;
    initLocale();
}

void HqUI::initLocale() {
    for (Text* t : {mineTabText, labTabText, lab2TabText, mineHarvestCountText, mineWorkforceText, mineTimerText})
        if (t) Locale::setFontByLocale(t);
    if (mineTabText) mineTabText->text = Locale::get("MINE");
    if (labTabText) labTabText->text = Locale::get("LAB");
    if (lab2TabText) lab2TabText->text = Locale::get("LAB2");
}

void HqUI::reloadLocale() {
    initLocale();
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    // Idle rows waiting in the pools: taken out, reloaded, put back.
    if (mineSlotPool)
        for (int n = mineSlotPool->queueCount(); n > 0; --n) {
            auto* slot = mineSlotPool->GetObj();
            if (!slot) break;
            slot->reloadLocale();
            mineSlotPool->ReturnObj(slot);
        }
    if (labSlotPool)
        for (int n = labSlotPool->queueCount(); n > 0; --n) {
            auto* slot = labSlotPool->GetObj();
            if (!slot) break;
            slot->reloadLocale();
            labSlotPool->ReturnObj(slot);
        }
}

void HqUI::onDestroy() {
    multiBtnHideTimer.tickOff();
    harvestTimer.tickOff();
    arrowHideTimer.tickOff();
    // The timers and the bus hold this, so they are dropped even if init never ran; the buttons
    // below are bound only by init.
    unlinkCallback();
    if (!onInit) return;
    // The toggles are on child objects, destroyed before this screen: their listeners went with them.
    for (PopupButton* b : {&labTutorialBtn, &mineHarvestBtn, &arrowUp, &arrowDown}) b->release();
}

// ---- opening

bool HqUI::heroBelowLab2() const {
    // A missing player counts as below the level, so the second lab stays locked until there is
    // player data.
    const auto& p = PlayerDataSet::player;
    return !p || p->level < LAB2_HERO_LEVEL;
}

void HqUI::build(const UIParam& param) {
    init();
    // Makes the tab handler build even when curMenu already names that tab; without it, reopening
    // on the same tab would keep the old rows. The handler clears it.
    isBuild = true;
    // Comes before curMenu changes, so it clears the rows of the tab shown until now.
    initHideTimer();
    // Without a "tab" value the screen opens on the tab it last showed.
    curMenu = paramOr<int>(param, "tab", curMenu);
    hqShow(lab2LockObj, heroBelowLab2());
}

void HqUI::afterActivate() { buildMenuTab(); }

void HqUI::buildMenuTab() {
    Toggle* toggle = curMenu == 1 ? mineTabToggle : curMenu == 2 ? labTabToggle : curMenu == 3 ? lab2TabToggle : nullptr;
    if (!toggle) return;
    // The group keeps one tab on: a selected tab reports itself selected again.
    if (toggle->isOn()) {
        if (curMenu == 1) mineTabChanged(true);
        if (curMenu == 2) labTabChanged(true);
        if (curMenu == 3) lab2TabChanged(true);
    } else {
        // The toggle's change event calls the tab handler, which does the actual building.
        toggle->setIsOn(true);
    }
}

// The countdown stops on any tab, but the row flags are cleared only while curMenu is still 1. A
// cleared flag makes multiBtnHide pass over the row.
void HqUI::initHideTimer() {
    multiBtnHideTimer.tickOff();
    if (curMenu != 1) return;
    for (auto* row : mineRows()) row->isMultiBtnAvailable = false;
}

void HqUI::offTimers() {
    arrowHideTimer.tickOff();
    multiBtnHideTimer.tickOff();
}

void HqUI::linkCallback() {
    // A second call must not register the handlers again. Whatever is added below needs the same
    // key and method in unlinkCallback.
    if (linked_) return;
    linked_ = true;
    Updater::addCallback(Key::miner_levelup, this, &HqUI::updateMinerLevelupEnable);
    Updater::addCallback(Key::miner_transcend, this, &HqUI::minerTranscendCallback);
    Updater::addCallback(Key::research_upgrade, this, &HqUI::updateResearchEnable);
    Updater::addCallbackNoParam(Key::resource_change_gold, this, &HqUI::refreshGuageTimer);
    Updater::addCallbackNoParam(Key::exit_hero, this, &HqUI::updateSlots);
    Updater::addCallbackNoParam(Key::miner_updateSlots, this, &HqUI::updateAllSlots);
}

void HqUI::unlinkCallback() {
    if (linked_) {
        Updater::removeCallback(Key::miner_levelup, this, &HqUI::updateMinerLevelupEnable);
        Updater::removeCallback(Key::miner_transcend, this, &HqUI::minerTranscendCallback);
        Updater::removeCallback(Key::research_upgrade, this, &HqUI::updateResearchEnable);
        Updater::removeCallback(Key::resource_change_gold, this, &HqUI::refreshGuageTimer);
        Updater::removeCallback(Key::exit_hero, this, &HqUI::updateSlots);
        Updater::removeCallback(Key::miner_updateSlots, this, &HqUI::updateAllSlots);
        linked_ = false;
    }
    // Outside the linked_ test on purpose of order: the scene is unloaded on every call after
    // init, also when no handler was linked.
    if (onInit && CommandCenterManager::instance) CommandCenterManager::instance->unload();
}

// ---- tabs

void HqUI::colourTabs(int selected) {
    Text* texts[3] = {mineTabText, labTabText, lab2TabText};
    for (int i = 0; i < 3; ++i)
        if (texts[i]) texts[i]->color = i + 1 == selected ? kHqTabOn : kHqTabOff;
}

void HqUI::mineTabChanged(bool selected) {
    if (!selected) {
        initHideTimer();
        return;
    }
    // A repeated event for the tab already shown is ignored, which saves the rows and scroll
    // position, unless build asked for a fresh one.
    if (!isBuild && curMenu == 1) return;
    // Set before the build, since GetSlot picks the pool by curMenu while the list fills.
    curMenu = 1;
    buildMineTab();
    isBuild = false;
    colourTabs(1);
}

void HqUI::labTabChanged(bool selected) {
    if (!selected || (!isBuild && curMenu == 2)) return;
    curMenu = 2;
    buildLabTab(1);
    isBuild = false;
    colourTabs(2);
}

void HqUI::lab2TabChanged(bool selected) {
    if (!selected || (!isBuild && curMenu == 3)) return;
    // Tested before curMenu changes, so a refusal leaves the state of the shown tab as it was.
    if (heroBelowLab2()) {
        UIManager::playToast(Locale::getValue("REQUIRE_MECAGIC_REBIRTH_HERO_LEVEL_DESCIPRION",
                                              std::vector<std::string>{std::to_string(LAB2_HERO_LEVEL)})
                                 .value_or(""));
        // curMenu still names the tab shown before. Coming from 2, the lab toggle goes on again
        // and labTabChanged returns at once, as nothing changed. If build itself asked for tab 3,
        // the mine opens instead.
        Toggle* back = curMenu == 2 ? labTabToggle : mineTabToggle;
        if (back) back->setIsOn(true);
        return;
    }
    curMenu = 3;
    buildLabTab(2);
    isBuild = false;
    colourTabs(3);
}

// tab is numbered as curMenu is, not as the lab's own tabs: 1 mine, 2 lab, any other value the
// work room.
void HqUI::loadRoom(int tab) {
    auto* cc = CommandCenterManager::instance;
    if (!cc) {
        Log::w(kHqUITag, "no headquarters scene: no room loaded");
        return;
    }
    if (tab == 1)
        cc->loadMine();
    else if (tab == 2)
        cc->loadLab();
    else
        cc->loadWorkRoom();
}

// ---- the mine tab

void HqUI::buildMineTab() {
    hqShow(mineTopObj, true);
    hqShow(labTopObj, false);
    buildMine();
    buildMineSlot();
    loadRoom(1);
}

void HqUI::setWorkforceText() {
    if (mineWorkforceText) mineWorkforceText->text = ZUtil::getSimplifiedBigDouble(CommandCenterDataSet::getWorkforce(), 0, 2);
}

void HqUI::buildMine() {
    setWorkforceText();
    // Starts the gauge at the tick already running in TickTimeControl instead of at zero.
    fiveSecTick = TickTimeControl::getCurTick(5);
    buildHarvest();
}

// Also called by HarvestUI after a harvest and by harvestTimer when a box is due. It starts the
// timer again through setTimer, so the countdown goes on from box to box.
void HqUI::buildHarvest() {
    const auto& mine = CommandCenterDataSet::player_mine;
    const int n = mine ? mine->getHarvestCount() : 0;
    hqShow(mineHarvestEffectObj, n > 0);
    if (mineHarvestCountText)
        mineHarvestCountText->text = std::to_string(n) + "/" + std::to_string(CommandCenterDataSet::getHarvestMaxCount());
    setTimer();
}

void HqUI::setTimer() {
    const auto& mine = CommandCenterDataSet::player_mine;
    const int64_t at = mine ? mine->getHarvestUpdateAt() : 0;
    // A time of 0 means there is no next box to wait for, so an earlier countdown is stopped
    // rather than left to fire.
    if (at > 0)
        harvestTimer.setTime(at);
    else
        harvestTimer.tickOff();
}

void HqUI::setArrows(bool shown) {
    for (auto* b : {arrowUp.button, arrowDown.button})
        if (b) b->gameObject()->setActive(shown);
}

void HqUI::hideArrow() { setArrows(false); }

void HqUI::buildMineSlot() {
    if (scrollRect) scrollRect->clearCells();
    setArrows(false);
    arrowHideTimer.tickOff();
    // Forgets a drag from before the rebuild, so the next one counts as new and brings up the
    // arrows.
    prevDragCheck = false;
    ParamList items;
    // Item 0 is the level-up-all row and carries no miner type; the miners follow from index 1.
    items.push_back(MineLevelUpAllSlot::makeParam("", 0));
    int idx = 1;
    for (const auto& m : CommandCenterDataSet::getMineWorkerList(true)) items.push_back(MineSlot::makeParam(m->worker_type, idx++));
    const int cur = CommandCenterDataSet::getCurWorkerIdx();
    const int last = CommandCenterDataSet::getLastWorkerIdx();
    // Near the end of the list it is filled from the end. With last = 10, cur = 2 gives offset 3
    // from the start, while cur = 8 gives 9 > 8, so offset 8 and fromEnd. onClickArrowDown applies
    // the same rule.
    const bool fromEnd = cur + 1 > last - 2;
    const int offset = fromEnd ? last - 2 : cur + 1;
    if (scrollRect)
        scrollRect->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, offset, 5000, fromEnd));
}

// ---- the lab tabs

void HqUI::buildLabTab(int tab) {
    hqShow(mineTopObj, false);
    hqShow(labTopObj, true);
    buildLabSlot(tab);
    // The lab's tabs are 1 and 2 but loadRoom counts the mine first: lab tab 2 becomes 3, the work
    // room.
    loadRoom(tab + 1);
}

void HqUI::buildLabSlot(int tab) {
    if (scrollRect) scrollRect->clearCells();
    setArrows(false);
    arrowHideTimer.tickOff();
    ParamList items;
    int idx = 0;
    for (const auto& r : CommandCenterDataSet::getPlayerRearchList()) {
        const auto model = r->model();
        // Skips research without a model or of the other tab. idx grows only for kept rows, so it
        // has no gaps: tabs 1, 2, 1 give indexes 0 and 1 on tab 1.
        if (!model || model->tab != tab) continue;
        items.push_back(LabSlot::makeParam(r->research_type, idx++));
    }
    if (scrollRect) scrollRect->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
}

// ---- rows

ISlotUI* HqUI::GetSlot() {
    // Relies on curMenu being set before the list is built. Tabs 2 and 3 share the lab pool.
    if (curMenu == 1) return mineSlotPool ? mineSlotPool->GetObj() : nullptr;
    return labSlotPool ? labSlotPool->GetObj() : nullptr;
}

// Goes by the row's type, not by curMenu: on a tab change curMenu already names the new tab while
// the old tab's rows are being cleared.
void HqUI::ReturnSlot(ISlotUI* slot) {
    if (auto* mine = dynamic_cast<MineLevelUpAllSlot*>(slot)) {
        if (mineSlotPool) mineSlotPool->ReturnObj(mine);
    } else if (auto* lab = dynamic_cast<LabSlot*>(slot)) {
        if (labSlotPool) labSlotPool->ReturnObj(lab);
    }
}

// Gives only the rows now in the scroll list. Lab rows fail the cast, so the result is empty while
// a lab tab is shown.
std::vector<MineLevelUpAllSlot*> HqUI::mineRows() const {
    std::vector<MineLevelUpAllSlot*> out;
    if (!scrollRect) return out;
    for (auto* s : scrollRect->getISlotList())
        if (auto* row = dynamic_cast<MineLevelUpAllSlot*>(s)) out.push_back(row);
    return out;
}

std::vector<LabSlot*> HqUI::labRows() const {
    std::vector<LabSlot*> out;
    if (!scrollRect) return out;
    for (auto* s : scrollRect->getISlotList())
        if (auto* row = dynamic_cast<LabSlot*>(s)) out.push_back(row);
    return out;
}

// ---- every frame

void HqUI::update(double dt) {
    if (!onInit) return;
    const float t = fiveSecTick + static_cast<float>(dt);
    fiveSecTick = t;
    if (mineGuageImg) mineGuageImg->setFillAmount(t / 5);
    if (mineTimerText) {
        char buf[16];
        // Counts down in whole seconds, rounded up: at t = 2.3, 5 - t is 2.7, cut to 2, plus 1
        // shows "00:03", with the bar at 0.46.
        std::snprintf(buf, sizeof buf, "00:%02d", static_cast<int>(5 - t) + 1);
        mineTimerText->text = buf;
    }
    // Drops what ran over 5 instead of carrying it on; refreshGuageTimer sets the gauge by
    // TickTimeControl again when gold changes.
    if (t > 5) fiveSecTick = 0;
    if (curMenu != 1) return;
    const bool drag = scrollDragChecker && scrollDragChecker->isDrag;
    // Acts only on the frame where the drag state changes. The start of a drag shows the arrows
    // and cancels a pending hide; its end starts the hide countdown. Without prevDragCheck the
    // countdown would start again every frame.
    if (drag && !prevDragCheck) {
        arrowHideTimer.tickOff();
        setArrows(true);
    } else if (!drag && prevDragCheck) {
        arrowHideTimer.setCount(ARROW_HIDE_TIMER);
    }
    prevDragCheck = drag;
}

// ---- presses

void HqUI::onClickHarvest() { UIManager::load(UI::Type::harvest); }

void HqUI::onClickArrowUp() {
    if (scrollRect) scrollRect->refreshIndex(0);
    updateAllSlots();
}

void HqUI::onClickArrowDown() {
    const int cur = CommandCenterDataSet::getCurWorkerIdx();
    const int last = CommandCenterDataSet::getLastWorkerIdx();
    if (scrollRect) {
        // With last = 10, cur = 8 gives 8 < 9 and fills from the end; cur = 7 gives 8 < 8, which
        // is false, and starts at item 8.
        if (last - 2 < cur + 1)
            scrollRect->refillCellsFromEnd();
        else
            scrollRect->refillCells(cur + 1);
    }
    updateAllSlots();
}

void HqUI::onClickLabTutorialBtn() {
    // Selects the lab tab before tutorial_message runs, so its listeners find the screen already
    // switched.
    if (labTabToggle) labTabToggle->setIsOn(true);
    hqShow(labTutorialObj, false);
    Updater::runCallback(Key::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_lab_1");
}

// ---- event-bus handlers

void HqUI::updateMinerLevelupEnable(const ObjectArray* param) {
    if (curMenu != 1) return;
    // The event carries the miner's type, whether to start the multi-button countdown, and whether
    // the miner was just hired. A missing flag counts as false.
    const std::string type = hqArg<std::string>(param, 0, "");
    const bool shown = hqArg<bool>(param, 1, false);
    const bool hire = hqArg<bool>(param, 2, false);
    CommandCenterDataSet::refreshWorkforceMiner(type);
    // A hire takes the lower miners along: their part of the workforce changed too.
    if (const auto hired = hire ? CommandCenterDataSet::getMineWorkerByType(type) : nullptr)
        for (int i = 0; i < hired->index; ++i)
            if (const auto lower = CommandCenterDataSet::getMineWorkerByIdx(i))
                CommandCenterDataSet::refreshWorkforceMiner(lower->worker_type);
    // Must follow the refreshes above, which update the miners' parts of the total shown here. For
    // a hired miner of index 3 those include miners 0, 1 and 2.
    setWorkforceText();
    for (auto* row : mineRows()) {
        // The miner's own row and rows without a miner are left out; the others check their
        // level-up state again, in the unlock form after a hire.
        if (!row->minerInfo || row->minerInfo->worker_type == type) continue;
        if (hire)
            row->refreshLevelupEnableUnlock();
        else
            row->refreshLevelupEnable();
    }
    // Sets the countdown anew at such a level-up; multiBtnHide runs when it ends.
    if (shown) multiBtnHideTimer.setCount(MULTI_BTN_HIDE_TIMER);
}

void HqUI::multiBtnHide() {
    if (curMenu != 1) return;
    for (auto* row : mineRows())
        if (row->minerInfo && row->isMultiBtnAvailable) row->multiBtnHide();
}

void HqUI::minerTranscendCallback(const ObjectArray* param) {
    if (curMenu != 1) return;
    const std::string type = hqArg<std::string>(param, 0, "");
    CommandCenterDataSet::refreshWorkforceMiner(type);
    setWorkforceText();
    const auto rows = mineRows();
    MineLevelUpAllSlot* shownRow = nullptr;
    for (auto* row : rows)
        if (row->minerInfo && row->minerInfo->worker_type == type) shownRow = row;
    // The workforce text is already right by now, so when the miner's row is scrolled out of the
    // list there is nothing more to refresh.
    if (!shownRow) return;
    shownRow->refreshTranscend();
    if (!shownRow->minerInfo) return;
    // The transcended miner's follower by index has its transcend state checked too: after miner
    // 4, the row of miner 5 if it is in the list.
    const auto next = CommandCenterDataSet::getMineWorkerByIdx(shownRow->minerInfo->index + 1);
    if (!next) return;
    for (auto* row : rows)
        if (row->minerInfo && row->minerInfo->worker_type == next->worker_type) row->refreshTranscendEnable();
}

void HqUI::updateResearchEnable(const ObjectArray* param) {
    if (curMenu != 2 && curMenu != 3) return;
    const std::string type = hqArg<std::string>(param, 0, "");
    // The row of the upgraded research is passed over; the others, also rows without a research,
    // check their level-up state again.
    for (auto* row : labRows())
        if (!row->researchInfo || row->researchInfo->research_type != type) row->refreshLevelupEnable();
}

// Answers a change of gold: the gauge is set by the tick again on any tab, while rows are
// rechecked only on the mine tab.
void HqUI::refreshGuageTimer() {
    fiveSecTick = TickTimeControl::getCurTick(5);
    if (curMenu != 1) return;
    for (auto* row : mineRows()) row->refreshLevelupEnable();
}

void HqUI::updateSlots() {
    if (curMenu != 1) return;
    for (auto* row : mineRows()) {
        row->clearBtn();
        row->buildChangeable();
    }
}

void HqUI::updateAllSlots() {
    if (curMenu != 1) return;
    for (auto* row : mineRows()) {
        // Rebind comes first, and minerInfo is tested only after it, so a row without a miner gets
        // its buttons cleared but no rebuilt content.
        row->Rebind();
        row->clearBtn();
        if (row->minerInfo) row->buildChangeable();
    }
}

// ---- tutorial

bool HqUI::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine == "DIM2") {
        startRoutine(DIM2(stepId));
        return true;
    }
    if (routine == "DIM3") {
        startRoutine(DIM3(stepId));
        return true;
    }
    // Tells the caller that this screen has no routine of that name and nothing was started.
    return false;
}

platform::Routine HqUI::DIM2(int scriptId) {
    co_await platform::nextFrame();
    if (!scrollRect || scrollRect->getISlotList().empty()) co_return;
    ISlotUI* first = scrollRect->getISlotList().front();
    platform::GameObject* obj = nullptr;
    // The step id decides which kind of row the first one must be. If it is of another type, obj
    // stays null and nothing is highlighted.
    if (scriptId == 307) {
        if (auto* lab = dynamic_cast<LabSlot*>(first)) obj = lab->tutorialObj;
    } else if (scriptId == 206) {
        if (auto* mine = dynamic_cast<MineSlot*>(first)) obj = mine->tutorialObj;
    }
    if (obj) TutorialHost::activeTutorialObj(obj);
}

platform::Routine HqUI::DIM3(int) {
    co_await platform::nextFrame();
    // The highlight is a fixed part of the layout, so neither the step id nor the list's rows are
    // needed here.
    if (labTutorialObj) TutorialHost::activeTutorialObj(labTutorialObj);
}

}  // namespace game
