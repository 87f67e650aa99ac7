// The guild rows of the war rankings.
#include "guildwar/ForcefightRankingSlot.h"

#include <string>

#include "core/util/RichText.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Draws one guild as a row of a ranking, either in a guild-war league or in a tournament league.
// Both row types share the base's element binding, medals, rank and guild texts, and add texts of
// their own. Build is the entry point: it binds on first use, drops the previous record, clears
// the rank and then fills the row from the new record. Clearing has to come before setRank, which
// turns on a medal or writes the rank text but undoes neither. Writes to a missing text are
// skipped.
void rankRowSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void WarRankRowBase::bindCommon() {
    auto* root = gameObject();
    // The order gold, silver, bronze lets setRank use rank - 1 as the index.
    objMedal = {requireObject(root, "frame/icon_ranking/icon_gold"), requireObject(root, "frame/icon_ranking/icon_silver"),
                requireObject(root, "frame/icon_ranking/icon_bronze")};
    textRank = requireElement<Text>(root, "frame/Text_ranking");
    imgEmblem = requireElement<platform::ui::Image>(root, "frame/Embelm/Sample");
    objMagi = requireObject(root, "frame/Embelm/icon_magi");
    objMeca = requireObject(root, "frame/Embelm/icon_mecha");
    textName = requireElement<Text>(root, "frame/Text_name");
    textLevel = requireElement<Text>(root, "frame/Text_Level");
    textWinLose = requireElement<Text>(root, "frame/Text_winningrate");
}

void WarRankRowBase::clearRank() {
    for (auto* m : objMedal) setShown(m, false);
    rankRowSet(textRank, "");
}

// Rank 2 shows objMedal[1] and leaves the text as clearRank left it, while rank 4 writes the text.
// Zero and negative ranks also take the text branch, which keeps the index within 0 to 2.
void WarRankRowBase::setRank(int rank) {
    if (rank >= 1 && rank <= 3)
        setShown(objMedal[static_cast<size_t>(rank - 1)], true);
    else
        rankRowSet(textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(rank)}));
}

void WarRankRowBase::setGuild(int emblem, const std::string& legion, const std::string& name, int level, int win,
                              int lose) {
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(emblem);
    // The comparison is exact and case-sensitive: an empty or different legion shows the magi
    // icon, so one of the two icons is always chosen.
    const bool meca = legion == "Meca";
    setShown(objMagi, !meca);
    setShown(objMeca, meca);
    // Escaped so that markup characters in a guild name are not read as formatting.
    rankRowSet(textName, RichText::escape(name));
    rankRowSet(textLevel, "Lv." + std::to_string(level));
    rankRowSet(textWinLose,
               Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "", {std::to_string(win), std::to_string(lose)}));
}

// ---- guild-war league row

void ForcefightRankingSlot::initUI() {
    if (onInit) return;
    bindCommon();
    textGrade = requireElement<Text>(gameObject(), "frame/Text_DeptRankingGrade");
    textScore = requireElement<Text>(gameObject(), "frame/Text_ForcefightScore");
    onInit = true;
    initLocale();
}

void ForcefightRankingSlot::initLocale() {
    applyLocaleFont({textRank, textName, textLevel, textWinLose, textGrade, textScore});
}

void ForcefightRankingSlot::Build(std::shared_ptr<WarLeagueRankView> view) {
    initUI();
    // Reset before the null check, so an emptied row does not hold on to the previous guild's
    // view.
    curView.reset();
    clearRank();
    if (!view) return;
    curView = std::move(view);
    // Read through curView, because the parameter has been moved from.
    const auto& v = *curView;
    setGuild(v.emblem, v.legion, v.name, v.level, v.win, v.lose);
    setRank(v.rank);
    const auto grade = WarDataSet::getWarRankModel(v.grade);
    rankRowSet(textGrade, grade ? grade->getName() : "");
    rankRowSet(textScore, Locale::getValueDataDefault("POINT", "", {std::to_string(v.ladder)}));
}

// ---- tournament league row

void TourLeagueRankSlot::initUI() {
    if (onInit) return;
    bindCommon();
    textLeague = requireElement<Text>(gameObject(), "frame/Text_League");
    onInit = true;
    initLocale();
}

void TourLeagueRankSlot::initLocale() { applyLocaleFont({textRank, textName, textLevel, textWinLose, textLeague}); }

void TourLeagueRankSlot::Build(std::shared_ptr<TournyGuild> guild) {
    initUI();
    // As in the league row, the old guild is let go even when the new one is null.
    curGuild.reset();
    clearRank();
    if (!guild) return;
    curGuild = std::move(guild);
    const auto& g = *curGuild;
    setGuild(g.emblem, g.legion, g.name, g.level, g.win, g.loss);
    setRank(g.position);
    rankRowSet(textLeague, Locale::getValueDataDefault("TOURNAMENT_MATCH_LEAGUE", "", {std::to_string(g.league)}));
}

}  // namespace game
