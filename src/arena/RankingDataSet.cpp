// The global ranking board's lists, own entries and looked-up team, and their two row records.
#include "arena/RankingDataSet.h"

#include <typeinfo>

#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"

namespace game {
namespace {

namespace json = platform::json;

// Turns the JSON of the board and team replies into shared records kept in static fields.
// setRanking rebuilds the six boards through rankingRows and rankingEntry, which catch JSON errors
// so that one bad value costs only itself. setTeamGuardianList unwraps a team reply and hands its
// list to setTeamlist. The namespace-scope constants exist for their initializers, which hook up
// the reset and the "team" party list at static initialization.
const bool kRankingDataSetReset = platform::onReset([] { RankingDataSet::reset(); });
constexpr const char* kRankingDataSetTag = "[RankingDataSet]";

// The rows of one board list: none for an absent or null value. A list with an unreadable row is read
// again row by row, leaving that row out.
template <class T>
RankingDataSet::List<T> rankingRows(const json::Value& value, const char* key) {
    // Null and empty differ here: a missing list gives a null pointer, a value of the wrong type
    // an empty vector, so readers must test the pointer before looping.
    if (!value.present() || value.isNull()) return nullptr;
    if (!value.isArray()) {
        Log::w(kRankingDataSetTag, key, "is not a list, read as empty");
        return std::make_shared<std::vector<std::shared_ptr<T>>>();
    }
    // The whole list is converted in one go first. An exception here loses the rows already
    // converted, which is why the loop below starts again from the first row.
    try {
        return std::make_shared<std::vector<std::shared_ptr<T>>>(Bean::makeBeanList<T>(value));
    } catch (const platform::JsonError& e) {
        Log::w(kRankingDataSetTag, key, "has unreadable rows, left out:", e.what());
    }
    auto rows = std::make_shared<std::vector<std::shared_ptr<T>>>();
    value.forEach([&rows, key](const json::Value& row) {
        if (!row.isObject()) return;
        // Catching inside the callback ends only the current row. With five rows of which the
        // third throws, the result holds four in their old order, so an index here may differ from
        // the index in the reply.
        try {
            rows->push_back(Bean::makeBean<T>(row));
        } catch (const platform::JsonError& e) {
            Log::w(kRankingDataSetTag, key, "row left out:", e.what());
        }
    });
    return rows;
}

// The record of one own entry: none for an absent or null value, or one that cannot be read.
template <class T>
std::shared_ptr<T> rankingEntry(const json::Value& value, const char* key) {
    if (!value.present() || value.isNull()) return nullptr;
    if (!value.isObject()) {
        Log::w(kRankingDataSetTag, key, "is not an object, left empty");
        return nullptr;
    }
    try {
        return Bean::makeBean<T>(value);
    } catch (const platform::JsonError& e) {
        Log::w(kRankingDataSetTag, key, "not read:", e.what());
        return nullptr;
    }
}

}  // namespace

HeroLevelRankView::HeroLevelRankView() {
    // The function-local static runs the binding once, when the first record is constructed; later
    // records reuse it.
    static const bool kInit = Bean::initBean<HeroLevelRankView>({
        {"rank", &HeroLevelRankView::rank},
        {"percent_rank", &HeroLevelRankView::percent_rank},
        {"player_level", &HeroLevelRankView::player_level},
        {"player_name", &HeroLevelRankView::player_name},
        {"player_max_stage", &HeroLevelRankView::player_max_stage},
    });
    (void)kInit;
}

GuardianCountRankView::GuardianCountRankView() {
    static const bool kInit = Bean::initBean<GuardianCountRankView>({
        {"rank", &GuardianCountRankView::rank},
        {"percent_rank", &GuardianCountRankView::percent_rank},
        {"player_name", &GuardianCountRankView::player_name},
        {"guild_name", &GuardianCountRankView::guild_name},
        {"rank4", &GuardianCountRankView::rank4},
        {"rank5", &GuardianCountRankView::rank5},
        {"rank6", &GuardianCountRankView::rank6},
        {"rank7", &GuardianCountRankView::rank7},
    });
    (void)kInit;
}

// All twelve parameters share one type, so the compiler cannot catch a swapped pair. Each call
// replaces every field and merges nothing; code still holding an older list pointer keeps the old
// rows.
void RankingDataSet::setRanking(const json::Value& heroRanking, const json::Value& myHero,
                                const json::Value& guardianRanking, const json::Value& myGuardian,
                                const json::Value& arenaRanking, const json::Value& myArena,
                                const json::Value& towerRanking, const json::Value& myTower,
                                const json::Value& prevTowerRanking, const json::Value& prevMyTower,
                                const json::Value& raidRanking, const json::Value& myRaid) {
    heroRankingList = rankingRows<HeroLevelRankView>(heroRanking, "hero_level_rank_list");
    myHeroRanking = rankingEntry<HeroLevelRankView>(myHero, "hero_level_rank");
    guardianRankingList = rankingRows<GuardianCountRankView>(guardianRanking, "guardian_count_rank_list");
    myGuardianRanking = rankingEntry<GuardianCountRankView>(myGuardian, "guardian_count_rank");
    arenaRankingList = rankingRows<ArenaRankView>(arenaRanking, "arena_rank_list");
    myArenaRanking = rankingEntry<ArenaRankView>(myArena, "arena_rank");
    towerRankingList = rankingRows<TowerRankView>(towerRanking, "tower_rank_list");
    myTowerRanking = rankingEntry<TowerRankView>(myTower, "my_tower_rank");
    prevTowerRankingList = rankingRows<TowerRankView>(prevTowerRanking, "prev_tower_rank_list");
    prevMyTowerRanking = rankingEntry<TowerRankView>(prevMyTower, "prev_my_tower_rank");
    raidRankingList = rankingRows<RaidRankView>(raidRanking, "raid_rank_list");
    myRaidRanking = rankingEntry<RaidRankView>(myRaid, "raid_rank");
}

void RankingDataSet::setTeamlist(const json::Value& list) {
    // Cleared before the checks, so a missing or malformed list leaves no team rather than the
    // previous player's.
    teamGuardianList.clear();
    if (!list.present() || list.isNull()) return;
    if (!list.isArray()) {
        Log::w(kRankingDataSetTag, "guardian_list is not a list");
        return;
    }
    list.forEach([](const json::Value& element) {
        if (!element.isObject()) {
            Log::w(kRankingDataSetTag, "team entry is not an object");
            return;
        }
        // The record joins the team only after it has been read completely; if reading throws, the
        // partly filled one is dropped.
        auto record = std::make_shared<Guardian>();
        try {
            record->setOtherPlayerData(element);
        } catch (const platform::JsonError& e) {
            Log::w(kRankingDataSetTag, "team entry not read:", e.what());
            return;
        }
        teamGuardianList.push_back(std::move(record));
    });
}

void RankingDataSet::setTeamGuardianList(const platform::Json* reply) {
    // With a null reply a default value stands in, so setTeamlist still runs and empties the team.
    const json::Value body = reply ? json::Value(*reply).find("ranking_team_response") : json::Value();
    setTeamlist(body.find("guardian_list"));
}

void RankingDataSet::reset() {
    // Default values act like a reply without boards, returning each field to null. The team needs
    // its own clear because setRanking doesn't touch it.
    setRanking({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    teamGuardianList.clear();
}

namespace {
// The lambda reads the team when called, not at registration, so it follows later look-ups. It
// returns a copy of the vector whose Guardian records are shared, and ignores its int argument.
const bool kRankingDataSetPartyList =
    GuardianPartyLists::add("team", [](int) { return RankingDataSet::teamGuardianList; });
}  // namespace

}  // namespace game
