// The battle deck popup of a content: the party or the waiting guardians, add and remove, the swap of a
// party member through the picker when the party is full, two saved decks, the waiting list's filter
// and a long press to a guardian's deck detail. The content keeps the lists and sends the changes; the
// popup reports them through its callbacks.
//
// layout elements (all required): PopUp/Title/Text, PopUp/Text_Desc (texts); PopUp/Tabs/Toggle_Party,
// PopUp/Tabs/Toggle_Standby (toggles, each a DeckTabUI: Frame_off/Frame_select, Text_off, Text_on);
// PopUp/DeckBtns (toggle group) with DeckBtns/Toggle_Deck1, DeckBtns/Toggle_Deck2 (toggles, DeckTabUI);
// PopUp/Scroll (recycling list with Viewport/Content); PopUp/Btn_Close, PopUp/Btn_Filter (buttons)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "guardians/data/IGuardianFilter.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/DeckTabUI.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class BattleDeckPopup : public UI, public ILoopScroll, public IGuardianFilter {
public:
    enum class DeckType : int {
        dungeon = 0,
        pyramid = 1,
        pvp = 2,
        invention_dungeon = 3,
        dispatch = 4,
        guildboss = 5,
        dmon_dungeon = 6,
    };
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;
    using PartyCb = std::function<void(bool)>;                                      // true: the party tab
    using DeckCb = std::function<void(int)>;                                        // deck 1 or 2
    using DeployCb = std::function<void(const std::string&, const std::string&)>;  // joining, leaving
    static constexpr int POOL_SIZE = 10;

    platform::ui::Text *titleText = nullptr, *contentText = nullptr;
    platform::ui::Text *partyTextOff = nullptr, *partyTextOn = nullptr;
    platform::ui::Text *standbyTextOff = nullptr, *standbyTextOn = nullptr;
    platform::ui::Toggle* partyToggle = nullptr;
    DeckTabUI* partyTab = nullptr;
    platform::ui::Toggle* standbyToggle = nullptr;
    DeckTabUI* standbyTab = nullptr;
    platform::GameObject* deckBtns = nullptr;
    platform::ui::ToggleGroup* deckToggleGroup = nullptr;
    platform::ui::Toggle* firstDeckToggle = nullptr;
    DeckTabUI* firstDeckTab = nullptr;
    platform::ui::Toggle* secondDeckToggle = nullptr;
    DeckTabUI* secondDeckTab = nullptr;
    RecycleScrollList* scroll = nullptr;
    platform::ui::Button* closeBtn = nullptr;
    platform::ui::Button* filterBtn = nullptr;
    bool onInit = false;
    std::unique_ptr<ObjectPool<BattleDeckSlot>> slotPool;
    DeckType deckType = DeckType::dungeon;
    bool isParty = true;
    std::string joinGuardianType, exitGuardianType;
    GuardianList partyList, standbyList;
    PartyCb partyToggleCb;
    DeckCb deckToggleCb;
    DeployCb deployCb;

    static UIParam makeParam(DeckType deckType, PartyCb partyCb, DeckCb deckCb, DeployCb deployCb);
    void build(const UIParam& param) override;
    // The content's lists and state; deck 1 or 2 selects that deck, any other value leaves the decks.
    void setInfo(const GuardianList& partyList, const GuardianList& standbyList, bool isParty, int deck,
                 bool isRefresh);
    // Closes the popup (not its layer); handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void ResetToggle();
    void addToggleListener();
    void removeToggleListener();
    void clearGuardianType();
    // Opens the picker of the deck type's party to choose the member to swap out.
    void buildSelectSwapGuardian();
    void afterSelectSwarGuardian(const std::string& gType);

    virtual void buildScroll(bool isRefresh);
    virtual void addParty(const std::string& gType);
    void removeParty(const std::string& gType);

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    void completeGuardianFilter() override;

    void onClickClose();
    void onClickFilter();

protected:
    void init();
    void buildTitle();
    // The guardian list under scrollNode: its recycling scroll and the pool of "guardian_list_slot" rows.
    void bindGuardianList(platform::GameObject* scrollNode);
    // The party and stand-by toggles at the two paths, with their tabs.
    void bindPartyTabs(platform::GameObject* root, const std::string& party, const std::string& standby);
    // The deck buttons at group (a toggle group), its two deck toggles at first and second, with their tabs.
    void bindDeckToggles(platform::GameObject* root, const std::string& group, const std::string& first,
                         const std::string& second);
    // Ends the binding of a popup that bound the parts from its own layout: the toggles' listeners and the
    // filter; the base's own binding is skipped from then on.
    void finishOwnBinding();
    // New texts for the tabs, the pooled rows and the rows shown.
    void reloadListLocale();

private:
    void onPartyToggle(bool on);
    void onStandbyToggle(bool on);
    void onFirstDeckToggle(bool on);
    void onSecondDeckToggle(bool on);

    PopupButton close_, filter_;
    struct Hook {
        platform::ui::Toggle* toggle = nullptr;
        std::weak_ptr<platform::GameObject> obj;
        int id = 0;
        bool on = false;
    };
    void hook(Hook& h, platform::ui::Toggle* toggle, void (BattleDeckPopup::*handler)(bool));
    void unhook(Hook& h);
    Hook partyHook_, standbyHook_, firstHook_, secondHook_;
};

}  // namespace game
