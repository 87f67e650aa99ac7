// The hub's side of HubLinks: what the contents below it call of the main screen, the world map, the
// event screen and the mail.
#include "player/HubLinks.h"

#include "core/platform/PluginControl.h"
#include "hub/EventUI.h"
#include "hub/MainContinuations.h"
#include "hub/MainUI.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "hub/mail/MailDataSet.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// The request comes first; its reply supplies the six flags the world map is opened with.
const bool kHubLinksWorldMap =
    HubLinks::openWorldMap.provide([] { QuestLogic::questRecvAvail(MainContinuations::worldMap()); });

// The fade starts once the flags have arrived. They and the duration are captured by value, since
// the inner function may run after the reply's handler has returned.
const bool kHubLinksWorldMapAfterFade = HubLinks::openWorldMapAfterFade.provide([](float seconds) {
    QuestLogic::questRecvAvail([seconds](bool a, bool b, bool c, bool d, bool e, bool f) {
        UIManager::belowFadeOutIn([=] { MainContinuations::worldMap()(a, b, c, d, e, f); }, seconds);
    });
});

// The true makes the screen look for the point shop's tab; the main screen's own event button
// passes false.
const bool kHubLinksLimitedDungeonEvents = HubLinks::openLimitedDungeonEvents.provide([] {
    QuestLogic::eventPopupPage([] {
        UIManager::load(UI::Type::event_page, EventUI::makeParam(true));
        PluginControl::tracking("event_enter");
    });
});

// The cast gives null when the event screen is not loaded, and the refresh is then skipped.
const bool kHubLinksRefreshEvents = HubLinks::refreshEvents.provide([] {
    if (auto* events = dynamic_cast<EventUI*>(UIManager::getUI(UI::Type::event_page))) events->refreshSlot();
});

const bool kHubLinksEventPages = HubLinks::setEventPages.provide(
    [](const platform::json::Value& pages) { QuestDataSet::setEventPageViewList(pages); });

const bool kHubLinksNewMail = HubLinks::setNewMail.provide([](bool flag) { MailDataSet::new_mail_exist(flag); });

// The result tells the caller whether a main screen was there to take the link.
const bool kHubLinksLab = HubLinks::linkToLab.provide([] {
    auto* main = dynamic_cast<MainUI*>(UIManager::getUI(UI::Type::main));
    if (main) main->linkToLab();
    return main != nullptr;
});

}  // namespace
}  // namespace game
