// The guild war's league ranking of the member's guild information popup.
#include "guildwar/ForcefightRankingPanel.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "guild/ForcefightInfoPopup.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::Text;

// Fills the ranking tab of the guild information popup: a header for the own guild above the rows
// of one league. The popup receives the panel through a factory registered at static
// initialisation. The overrides give the base league panel its header elements, fonts, ranking
// request and row tag. afterCall writes the header from WarDataSet::myRank and then passes the
// league to showRows.
constexpr const char* kForcefightRankingPanelTag = "ForcefightInfoPopup";

// The constant exists for its initialiser, which hands the popup a factory adding this component
// to the tab area.
const bool kForcefightRankingPanelAttached = ForcefightInfoPopup::attachRankingPanel.provide(
    [](platform::GameObject* area) -> GuildTabPanel* { return area->addComponent<ForcefightRankingPanel>(); });

// A null text is skipped, so an element absent from the layout costs its own line and not the
// whole header.
void rankingPanelSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void ForcefightRankingPanel::initOwnUI(platform::GameObject* root) {
    textRank = requireElement<Text>(root, "DeptRankingInfo/Text_ranking");
    imgEmblem = requireElement<platform::ui::Image>(root, "DeptRankingInfo/Embelm/Sample");
    // Index 0 is magi and 1 is mecha; buildGuildHeader gets the array as a whole, so the order
    // matters.
    objLegion[0] = requireObject(root, "DeptRankingInfo/Embelm/icon_magi");
    objLegion[1] = requireObject(root, "DeptRankingInfo/Embelm/icon_mecha");
    textName = requireElement<Text>(root, "DeptRankingInfo/Text_name");
    textLevel = requireElement<Text>(root, "DeptRankingInfo/Text_Level");
    textWinLose = requireElement<Text>(root, "DeptRankingInfo/Text_winningrate");
    textGrade = requireElement<Text>(root, "DeptRankingInfo/Text_DeptRankingGrade");
    textScore = requireElement<Text>(root, "DeptRankingInfo/Text_ForcefightScore");
}

void ForcefightRankingPanel::initOwnLocale() {
    for (auto* t : {textRank, textName, textLevel, textWinLose, textGrade, textScore})
        if (t) Locale::setFontByLocale(t);
}

void ForcefightRankingPanel::requestLeague(int league, std::function<void(int)> done) {
    WarLogic::reqWarRanking(league, std::move(done));
}

const char* ForcefightRankingPanel::rowTag() const { return kForcefightRankingPanelTag; }

void ForcefightRankingPanel::afterCall(int league) {
    ForcefightInfoPopup::buildGuildHeader(imgEmblem, textName, textLevel, objLegion);
    // Both branches write the same four texts, so a guild that loses its place keeps no old rank,
    // grade or score.
    if (const auto& own = WarDataSet::myRank) {
        rankingPanelSet(textWinLose, Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "",
                                                               {std::to_string(own->win), std::to_string(own->lose)}));
        rankingPanelSet(textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(own->rank)}));
        const auto grade = WarDataSet::getWarRankModel(own->grade);
        // A grade without a table row shows as empty text.
        rankingPanelSet(textGrade, grade ? grade->getName() : "");
        rankingPanelSet(textScore, Locale::getValueDataDefault("POINT", "", {std::to_string(own->ladder)}));
    } else {
        rankingPanelSet(textWinLose, Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "", {"0", "0"}));
        rankingPanelSet(textRank, Locale::get("UNRANK"));
        rankingPanelSet(textGrade, "");
        rankingPanelSet(textScore, Locale::getValueDataDefault("POINT", "", {"0"}));
    }
    // The rows follow in both cases, so an unranked guild still sees the league.
    showRows(league);
}

}  // namespace game
