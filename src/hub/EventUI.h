// The event screen: up to four event pages as tabs; a page lists event quests, event banners or the
// limited dungeon's point shop.
//
// layout elements (all required): PopUP/Title/Text (text), PopUP/frame/Text_Tip (text),
// PopUP/frame/EventNotice (panel) with Upper/text (text), PopUP/frame/Below (panel) with
// "Grid layout/text_Point" and "Grid layout/text_UserPoint" (texts), PopUP/frame/Tab/Tab_Menu/1 to 4
// (toggles of one group, each with Label (text)), "PopUP/frame/scroll/Scroll View" (scroll view) with
// Viewport/Content (grid layout), PopUP/close_icon (button)
// row templates: "event_quest_slot", "event_banner_slot", "limited_dungeon_shop_slot"
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "hub/EventRecords.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EventUI : public UI {
public:
    using PagePtr = std::shared_ptr<EventPageView>;
    using TabTable = std::map<int, PagePtr>;
    static constexpr int kTabCount = 4;

    int curTab = 1;  // 1 to 4; 0: no tab
    // Set by a build, so that the next selection of the current tab builds its page again.
    bool isBuild = false;
    bool isLimitedDungeon = false;
    TabTable tabToEventPageDict;
    // Rows made once and kept for the life of the screen: row position (from 1) to its row, and the
    // point-shop rows by product id.
    std::map<int, platform::GameObject*> curQuestDict, curBannerDict, curLimitedDungeonDict;
    bool onInit = false;

    // Key "is_limited_dungeon": open on the point shop's tab.
    static UIParam makeParam(bool isLimitedDungeon);

    void build(const UIParam& param) override;
    // Selects the current tab, which builds its page.
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    // After an event quest claim or a point-shop purchase: the same pages rebuild the current page in
    // place; any other page list rebuilds the tabs from tab 1.
    void refreshSlot();
    // Closes the screen (a banner link, the close button).
    void exitUI();
    void exitUIParam(const ObjectArray* param);
    // The change handler of tab `tab`'s toggle.
    void onTabChanged(int tab, bool selected);
    void buildEvent(bool isResetScroll);

    // The tab table of the event page list: the available pages in list order as tabs 1 to 4.
    static TabTable makeTabTable(const std::vector<PagePtr>& pages);
    // The point shop's product order: those not taken yet (id above shopIdx), then those taken, each
    // by id ascending, equal ids in list order.
    static std::vector<int> shopOrder(std::vector<int> productIds, int shopIdx);

private:
    struct Tab {
        platform::ui::Toggle* toggle = nullptr;
        platform::ui::Text* label = nullptr;
        std::weak_ptr<platform::GameObject> obj;
        int listener = 0;
    };

    void init();
    void buildTabs();
    void hideAllSlots();
    void setCellSize(float width, float height);
    void fitContent();
    void scrollToTop(bool isResetScroll);
    platform::GameObject* rowAt(std::map<int, platform::GameObject*>& dict, int key,
                                const std::shared_ptr<const platform::ui::Layout>& templ);
    void buildQuestRows(const EventPageView& page, bool isResetScroll);
    void buildBannerRows(const EventPageView& page, bool isResetScroll);
    void buildLimitedDungeonShop(bool isResetScroll);

    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* tipText = nullptr;
    platform::GameObject* noticePanel = nullptr;
    platform::ui::Text* noticeText = nullptr;
    platform::GameObject* belowPanel = nullptr;
    platform::ui::Text* pointCaption = nullptr;
    platform::ui::Text* pointText = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    platform::GameObject* content = nullptr;
    platform::ui::GridLayoutGroup* grid = nullptr;
    std::array<Tab, kTabCount> tabs;
    PopupButton closeBtn;
    std::shared_ptr<const platform::ui::Layout> questSlotTemplate, bannerSlotTemplate, shopSlotTemplate;
};

}  // namespace game
