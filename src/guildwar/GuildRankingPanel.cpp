// The guild war's league rankings of the guild information popup.
#include "guildwar/GuildRankingPanel.h"

#include <utility>

#include "core/foundation/Log.h"
#include "guild/GuildInfoPopup.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

constexpr const char* kGuildRankingPanelTag = "GuildInfoPopup";

// Runs while the program's static objects are set up, so the popup can create this panel on its
// ranking tab area without including this header. The constant exists to carry that call.
const bool kGuildRankingPanelAttached = GuildInfoPopup::attachRankingPanel.provide(
    [](platform::GameObject* area) -> GuildTabPanel* { return area->addComponent<GuildRankingPanel>(); });

}  // namespace

void GuildRankingPanel::initOwnUI(platform::GameObject* root) {
    scrollView = requireElement<platform::ui::ScrollRect>(root, "frame_List/ScrollView");
    textNoGuild = requireElement<Text>(root, "DeptRankingInfo/DeptInfo_0");
}

void GuildRankingPanel::initOwnLocale() {
    // Null when the layout lacks the element; the check keeps a missing text from stopping the
    // rest of the panel's locale setup.
    if (!textNoGuild) return;
    Locale::setFontByLocale(textNoGuild);
    textNoGuild->text = Locale::get("EMPTY_GUILD_INFO");
}

// BuildMain calls this with the shown league; done leads back to afterCall once the reply is
// there, so nothing is drawn here.
void GuildRankingPanel::requestLeague(int league, std::function<void(int)> done) {
    WarLogic::reqWarRankingList(league, std::move(done));
}

const char* GuildRankingPanel::rowTag() const { return kGuildRankingPanelTag; }

// Differs from the base version only by the log line; the rows come from the same showRows.
void GuildRankingPanel::afterCall(int league) {
    Log::d(kGuildRankingPanelTag, "ranking of league", league);
    showRows(league);
}

}  // namespace game
