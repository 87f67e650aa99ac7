// What the guild's screens take of the war: the war button's information request and entry check, and
// the all-guild chat's opening between the war's seasons.
#include <functional>
#include <utility>

#include "core/time/TimeControl.h"
#include "guild/GuildChatView.h"
#include "guild/GuildMainPanel.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"

namespace game {
namespace {

const bool kWarGuildScreensInfo =
    GuildMainPanel::requestWarInfo.provide([](std::function<void()> cb, std::function<void()> onFail) {
        WarDataSet::setTournyDataClear();
        WarLogic::reqWarInfo(std::move(cb), std::move(onFail));
    });

const bool kWarGuildScreensAvailable = GuildMainPanel::warAvailable.provide([] {
    const auto& info = WarDataSet::warInfo;
    return info && info->war_available;
});

const bool kWarGuildScreensAllChat = GuildChatView::allChatOpen.provide([] {
    const auto& info = WarDataSet::warInfo;
    return info && TimeControl::getRemainTimeSe(info->tourny_end_date) >= 1 && !info->isInSeason();
});

}  // namespace
}  // namespace game
