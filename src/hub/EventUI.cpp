// The event screen: its tabs, the page of the current tab and the refresh after a claim.
#include "hub/EventUI.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonShopSlot.h"
#include "hub/EventBannerSlot.h"
#include "hub/EventQuestSlot.h"
#include "hub/QuestDataSet.h"
#include "platform/ui/Layout.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;
using Key = Updater::CallbackKey;
using PageType = EventPageView::EventPageType;
constexpr const char* kEventUITag = "[EventUI]";
// The initializer performs the registration under the name "EventUI"; the constant exists to give
// that call a place to run.
const bool kEventUIRegistered = UIRegistry::add<EventUI>("EventUI");

const platform::ui::Color kTabSelected{1, 1, 1, 1};
const platform::ui::Color kTabNotSelected{0.62f, 0.55f, 0.48f, 1};

// Finds an element that is used as a bare object. A missing path is logged and gives null, so the
// code that uses these nodes tests them first.
platform::GameObject* eventNode(platform::ui::Root root, std::string_view path) {
    auto found = platform::ui::findElement(root, path);
    if (!found) Log::e(kEventUITag, "missing element", std::string(path));
    return found.get();
}

}  // namespace

// The key written here has to stay the one build() reads; under another key build() would fall
// back to false and open on tab 1.
UIParam EventUI::makeParam(bool isLimitedDungeon) {
    auto p = newParam();
    (*p)["is_limited_dungeon"] = isLimitedDungeon;
    return p;
}

// Numbers the available pages without gaps, so a tab number is not a position in the list. With
// six pages of which the second is unavailable, pages 1, 3, 4 and 5 become tabs 1 to 4 and page 6
// is left out. Null entries are skipped, so the table holds no null page.
EventUI::TabTable EventUI::makeTabTable(const std::vector<PagePtr>& pages) {
    TabTable table;
    int next = 1;
    for (const auto& page : pages) {
        if (next > kTabCount) break;
        if (page && page->isAvail()) table[next++] = page;
    }
    return table;
}

// A product counts as taken when its id is at most shopIdx, so progress in the shop is one number
// and not a set. For ids 4, 2, 1, 3 and shopIdx 2 the result is 3, 4, 1, 2. The list comes by
// value, so the caller's own order is untouched.
std::vector<int> EventUI::shopOrder(std::vector<int> productIds, int shopIdx) {
    std::stable_sort(productIds.begin(), productIds.end(), [shopIdx](int a, int b) {
        const bool aTaken = a <= shopIdx, bTaken = b <= shopIdx;
        if (aTaken != bTaken) return !aTaken;
        return a < b;
    });
    return productIds;
}

// Looks up the elements and templates once per screen object. The onInit guard matters because
// build() calls this on every opening, and a second pass would add a second listener to each
// toggle.
void EventUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    titleText = platform::ui::requireElement<Text>(root, "PopUP/Title/Text");
    tipText = platform::ui::requireElement<Text>(root, "PopUP/frame/Text_Tip");
    noticePanel = eventNode(root, "PopUP/frame/EventNotice");
    noticeText = platform::ui::requireElement<Text>(root, "PopUP/frame/EventNotice/Upper/text");
    belowPanel = eventNode(root, "PopUP/frame/Below");
    pointCaption = platform::ui::requireElement<Text>(root, "PopUP/frame/Below/Grid layout/text_Point");
    pointText = platform::ui::requireElement<Text>(root, "PopUP/frame/Below/Grid layout/text_UserPoint");
    scroll = platform::ui::requireElement<platform::ui::ScrollRect>(root, "PopUP/frame/scroll/Scroll View");
    content = eventNode(root, "PopUP/frame/scroll/Scroll View/Viewport/Content");
    grid = platform::ui::requireElement<platform::ui::GridLayoutGroup>(root,
                                                                       "PopUP/frame/scroll/Scroll View/Viewport/Content");
    questSlotTemplate = PrefabManager::getInstancePrefab("event_quest_slot");
    bannerSlotTemplate = PrefabManager::getInstancePrefab("event_banner_slot");
    shopSlotTemplate = PrefabManager::getInstancePrefab("limited_dungeon_shop_slot");
    for (int i = 0; i < kTabCount; ++i) {
        const std::string path = "PopUP/frame/Tab/Tab_Menu/" + std::to_string(i + 1);
        Tab& tab = tabs[i];
        tab.toggle = platform::ui::requireElement<platform::ui::Toggle>(root, path);
        tab.label = platform::ui::requireElement<Text>(root, path + "/Label");
        if (!tab.toggle) continue;
        // The toggle is kept as a bare pointer; this weak reference lets onDestroy() find out
        // whether its object still exists before touching it.
        tab.obj = tab.toggle->gameObject()->weak_from_this();
        // The index is captured by value and turned into the 1-based tab number. The listener also
        // captures this, so it must be removed when the screen is destroyed.
        tab.listener = tab.toggle->onValueChanged.addListener([this, i](bool on) { onTabChanged(i + 1, on); });
    }
    closeBtn.bind(root, "PopUP/close_icon", [this] { exitUI(); });
    onInit = true;
    reloadLocale();
}

// Prepares the tabs and picks the one to open, but builds no page: that happens when
// afterActivate() selects curTab. The tab table has to be made before buildTabs() and before the
// search for the shop tab, as both read it.
void EventUI::build(const UIParam& param) {
    init();
    isLimitedDungeon = paramOr<bool>(param, "is_limited_dungeon", false);
    tabToEventPageDict = makeTabTable(QuestDataSet::event_page_view_list);
    buildTabs();
    // Rows of the last opening stay hidden until a page is built, also when none is.
    hideAllSlots();
    fitContent();
    curTab = 1;
    if (isLimitedDungeon) {
        // Stays 0 when no page is a point shop, and afterActivate() then selects nothing.
        // Otherwise the lowest matching tab wins, because the map is walked in key order: a shop
        // that is the third available page gives curTab 3.
        curTab = 0;
        for (auto& [tab, page] : tabToEventPageDict)
            if (page->type == PageType::limited_dungeon_shop) {
                curTab = tab;
                break;
            }
    }
}

// First hides the tabs and greys their labels, then shows those with a page, so a tab left over
// from a longer list disappears. Table keys start at 1 and the array at 0: page 3 uses tabs[2].
void EventUI::buildTabs() {
    for (auto& tab : tabs) {
        if (tab.toggle) tab.toggle->gameObject()->setActive(false);
        if (tab.label) tab.label->color = kTabNotSelected;
    }
    for (auto& [number, page] : tabToEventPageDict) {
        Tab& tab = tabs[number - 1];
        if (tab.toggle) tab.toggle->gameObject()->setActive(true);
        if (tab.label) tab.label->text = page->tab;
    }
    // Without this the next selection of a tab equal to curTab would return early in
    // onTabChanged() and leave its page unbuilt.
    isBuild = true;
}

// Switching the toggle on reaches onTabChanged() through the listener added in init(), so both
// branches below end in the same handler.
void EventUI::afterActivate() {
    if (curTab < 1 || curTab > kTabCount) return;
    auto* toggle = tabs[curTab - 1].toggle;
    if (!toggle) return;
    // A toggle left on by the last opening cannot be switched on again: its handler runs directly.
    if (toggle->isOn()) onTabChanged(curTab, true);
    else toggle->setIsOn(true);
}

// Called for the tab that goes off as well as for the one that goes on. The off call just greys
// its own label and leaves curTab alone, so the two calls may come in either order.
void EventUI::onTabChanged(int tab, bool selected) {
    if (tab < 1 || tab > kTabCount) return;
    Text* label = tabs[tab - 1].label;
    if (!selected) {
        if (label) label->color = kTabNotSelected;
        return;
    }
    // A repeated selection of the shown tab is ignored, which keeps its rows and scroll position.
    // After buildTabs() the flag is set and the same tab goes through once.
    if (!isBuild && tab == curTab) return;
    curTab = tab;
    buildEvent(true);
    isBuild = false;
    if (label) label->color = kTabSelected;
}

// Shows the page of curTab: first the panels around the list, then the rows by page type. A tab
// without a page returns before anything changes. The shop puts the page's text in the notice
// panel and shows the points; the other types put it in the tip line.
void EventUI::buildEvent(bool isResetScroll) {
    auto it = tabToEventPageDict.find(curTab);
    if (it == tabToEventPageDict.end() || !it->second) return;
    const EventPageView& page = *it->second;
    const bool isShop = page.type == PageType::limited_dungeon_shop;
    if (noticePanel) noticePanel->setActive(isShop);
    if (belowPanel) belowPanel->setActive(isShop);
    if (tipText) tipText->gameObject()->setActive(!isShop);
    if (isShop) {
        if (noticeText) noticeText->text = page.content;
        const auto& record = LimitedDungeonDataSet::playerLimitedDungeon;
        // Without a player record the points are shown as 0.
        if (pointText) pointText->text = Util::digit(record ? record->point : 0);
    } else if (tipText) {
        tipText->text = page.content;
    }
    switch (page.type) {
        case PageType::limited_dungeon_shop: buildLimitedDungeonShop(isResetScroll); break;
        case PageType::event_banner: buildBannerRows(page, isResetScroll); break;
        case PageType::event_quest: buildQuestRows(page, isResetScroll); break;
    }
    if (page.id == 3) PluginControl::tracking("event_ongoing_enter");
    else if (page.id == 2) PluginControl::tracking("event_quest_enter");
}

// The three kinds of row share one content object, so each row builder calls this first; otherwise
// rows of the previous page would stay among the new ones. Rows are only hidden, to be reused by
// rowAt().
void EventUI::hideAllSlots() {
    for (auto* dict : {&curQuestDict, &curBannerDict, &curLimitedDungeonDict})
        for (auto& [key, row] : *dict) row->setActive(false);
}

// One grid serves all page types, so a row builder has to set its own cell size before the content
// is fitted: the height is computed from it.
void EventUI::setCellSize(float width, float height) {
    if (grid) grid->cellSize = {width, height};
}

void EventUI::fitContent() {
    // The content takes the height of its shown rows, so that the scroll view moves over them.
    if (!grid) return;
    // The layout has to run before the preferred size is read, so that the height matches the rows
    // shown now.
    grid->setLayout();
    if (auto* rect = platform::ui::rectOf(content)) rect->sizeDelta.y = grid->preferredSize().y;
}

// Fits the height first, since the normalized position is relative to the content's size; 1 is the
// top. With false the position is not set, as in a refresh after a claim.
void EventUI::scrollToTop(bool isResetScroll) {
    fitContent();
    if (isResetScroll && scroll) scroll->setVerticalNormalizedPosition(1);
}

// Returns the row kept under the key, or makes one under the content and remembers it. Null means
// that the template or the content is missing or that instantiation failed; nothing is stored
// then, so a later call tries again. The dictionary holds bare pointers and does not own the rows.
platform::GameObject* EventUI::rowAt(std::map<int, platform::GameObject*>& dict, int key,
                                     const std::shared_ptr<const platform::ui::Layout>& templ) {
    if (auto it = dict.find(key); it != dict.end()) return it->second;
    if (!templ || !content) return nullptr;
    auto row = templ->instantiate(content);
    if (!row) return nullptr;
    row->scale = {1, 1, 1};
    dict[key] = row.get();
    return row.get();
}

// Rows are reused by position, so row 1 may have shown another quest before. After a page of five
// quests, a page of three refills rows 1 to 3, and rows 4 and 5 stay hidden.
void EventUI::buildQuestRows(const EventPageView& page, bool isResetScroll) {
    hideAllSlots();
    setCellSize(530, 122);
    if (!page.event_quest_view_list || page.event_quest_view_list->empty()) return fitContent();
    const auto& quests = *page.event_quest_view_list;
    bool anyClaimable = false;
    for (size_t k = 0; k < quests.size(); ++k) {
        auto* row = rowAt(curQuestDict, static_cast<int>(k) + 1, questSlotTemplate);
        if (!row) {
            Log::e(kEventUITag, "no event quest row template");
            break;
        }
        row->setName("EventQuestSlot" + std::to_string(k + 1));
        row->setActive(true);
        auto* slot = row->getComponent<EventQuestSlot>();
        if (!slot) slot = row->addComponent<EventQuestSlot>();
        slot->init();
        // Clearing comes before setInfo(), as a reused slot still carries its former quest.
        slot->clear();
        slot->setInfo(quests[k], page.id);
        slot->buildSlot();
    }
    // Runs over the whole list apart from the row loop, so the mark is right even when that loop
    // stopped at a missing template. State 1 counts as claimable.
    for (const auto& q : quests) anyClaimable = anyClaimable || q->state == 1;
    scrollToTop(isResetScroll);
    // Set before the callback runs, so that its receivers read the new value.
    QuestMarks::eventQuestAval = anyClaimable;
    Updater::runCallback(Key::event_quest_aval);
}

// Works as the quest rows do, with taller cells and a dictionary of its own: a banner row carries
// a different slot component and cannot stand in for a quest row.
void EventUI::buildBannerRows(const EventPageView& page, bool isResetScroll) {
    hideAllSlots();
    setCellSize(530, 155);
    if (!page.event_banner_view_list || page.event_banner_view_list->empty()) return fitContent();
    const auto& banners = *page.event_banner_view_list;
    for (size_t k = 0; k < banners.size(); ++k) {
        auto* row = rowAt(curBannerDict, static_cast<int>(k) + 1, bannerSlotTemplate);
        if (!row) {
            Log::e(kEventUITag, "no event banner row template");
            break;
        }
        row->setName("EventBannerSlot" + std::to_string(k + 1));
        row->setActive(true);
        auto* slot = row->getComponent<EventBannerSlot>();
        if (!slot) slot = row->addComponent<EventBannerSlot>();
        slot->init();
        slot->clear();
        slot->setInfo(banners[k]);
        slot->buildSlot();
    }
    scrollToTop(isResetScroll);
}

// Rows are kept by product id, not by position, so a product keeps its row when a purchase moves
// it down the list. With ids 1, 2, 3 and a shop_idx going from 0 to 1, the order changes from 1,
// 2, 3 to 2, 3, 1.
void EventUI::buildLimitedDungeonShop(bool isResetScroll) {
    hideAllSlots();
    setCellSize(530, 122);
    const auto& products = LimitedDungeonDataSet::getLimitedDungeonProductList();
    if (products.empty()) return fitContent();
    const auto& record = LimitedDungeonDataSet::playerLimitedDungeon;
    std::map<int, LimitedDungeonDataSet::ProductPtr> byId;
    std::vector<int> ids;
    for (const auto& p : products) {
        // For a repeated id the first product wins and the id is listed once; a second entry would
        // fill the same row again.
        if (!byId.emplace(p->id, p).second) continue;
        ids.push_back(p->id);
    }
    for (int id : shopOrder(ids, record ? record->shop_idx : 0)) {
        // A kept slot goes to the content's end, so the rows follow the order.
        const bool kept = curLimitedDungeonDict.count(id) > 0;
        auto* row = rowAt(curLimitedDungeonDict, id, shopSlotTemplate);
        if (!row) {
            Log::e(kEventUITag, "no limited dungeon shop row template");
            break;
        }
        if (kept && content) row->setParent(content, false);
        row->setName("LimitedDungeonShopSlot" + std::to_string(id));
        auto* slot = row->getComponent<LimitedDungeonShopSlot>();
        if (!slot) slot = row->addComponent<LimitedDungeonShopSlot>();
        slot->init();
        slot->clear();
        row->setActive(true);
        slot->setInfo(byId[id]);
        slot->buildSlot();
    }
    scrollToTop(isResetScroll);
}

// Pages count as the same when the tab count and the page id under each tab agree; pages 2, 3
// turning into 3, 2 is a change. The comparison has to come before the move, which replaces the
// old table.
void EventUI::refreshSlot() {
    TabTable fresh = makeTabTable(QuestDataSet::event_page_view_list);
    bool same = fresh.size() == tabToEventPageDict.size();
    for (auto& [tab, page] : fresh) {
        if (!same) break;
        auto it = tabToEventPageDict.find(tab);
        same = it != tabToEventPageDict.end() && it->second && it->second->id == page->id;
    }
    // Done even when the ids match, because the new page objects carry the current states and
    // buildEvent() reads them from this table.
    tabToEventPageDict = std::move(fresh);
    if (same) {
        buildEvent(false);
        return;
    }
    buildTabs();
    curTab = 1;
    afterActivate();
}

void EventUI::exitUI() { UIManager::unload(UI::Type::event_page); }

void EventUI::exitUIParam(const ObjectArray* param) {
    (void)param;
    exitUI();
}

void EventUI::linkCallback() {
    Updater::addCallbackNoParam(Key::banner_link_hq, this, &EventUI::exitUI);
    Updater::addCallbackNoParam(Key::banner_link_worldmap, this, &EventUI::exitUI);
    Updater::addCallback(Key::banner_link_market, this, &EventUI::exitUIParam);
}

// Mirrors linkCallback(): a callback added there needs its removal here with the same key, object
// and method.
void EventUI::unlinkCallback() {
    Updater::removeCallback(Key::banner_link_hq, this, &EventUI::exitUI);
    Updater::removeCallback(Key::banner_link_worldmap, this, &EventUI::exitUI);
    Updater::removeCallback(Key::banner_link_market, this, &EventUI::exitUIParam);
}

// Also run at the end of init(). Tab labels, tip, notice and points get just their font here, as
// buildTabs() and buildEvent() write their texts. Hidden rows are included, so they are up to date
// when reused.
void EventUI::reloadLocale() {
    if (titleText) titleText->text = Locale::get("SETTING_NAME_10");
    if (pointCaption) pointCaption->text = Locale::get("LIMITED_DUNGEON_POSSESSED_POINT");
    for (Text* t : {titleText, noticeText, pointCaption, pointText, tipText}) Locale::setFontByLocale(t);
    for (auto& tab : tabs) Locale::setFontByLocale(tab.label);
    for (auto& [k, row] : curQuestDict)
        if (auto* slot = row->getComponent<EventQuestSlot>()) slot->reloadLocale();
    for (auto& [k, row] : curBannerDict)
        if (auto* slot = row->getComponent<EventBannerSlot>()) slot->reloadLocale();
    for (auto& [k, row] : curLimitedDungeonDict)
        if (auto* slot = row->getComponent<LimitedDungeonShopSlot>()) slot->reloadLocale();
}

void EventUI::onDestroy() {
    closeBtn.release();
    for (auto& tab : tabs) {
        // The weak reference is tested first because the toggle's object may already be gone,
        // which would leave the bare pointer dangling.
        if (tab.toggle && tab.obj.lock()) tab.toggle->onValueChanged.removeListener(tab.listener);
        tab.toggle = nullptr;
    }
}

}  // namespace game
