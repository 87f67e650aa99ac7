// Large logins read both ways: every owned record a login hands over, read in place from the reply's
// document and read from a parsed tree of the same text, field by field. The records of each kind are
// those of the sample login multiplied, each with a table row of its own where the kind names rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/login/GameLogin.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/LogSink.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"
#include "support/LargeLogin.h"
#include "support/SampleTables.h"
#include "support/TempDataFolder.h"
#include "GamePaths.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that is missing or malformed ends the test with json::parse_error, since a stream that
// did not open reads as empty input.
json readFile(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Each owned record as one line of its fields, by kind, in the data set's order.
using Records = std::map<std::string, std::vector<std::string>>;

// The fold writes the fields left to right with a space after each one, so line(7, "a") gives "7 a
// " with the trailing space kept. Both readings go through here, so the spacing cannot cause a
// difference.
template <class... T>
std::string line(const T&... fields) {
    std::ostringstream out;
    ((out << fields << ' '), ...);
    return out.str();
}

// Reads the data sets' static containers, so it shows whatever login was handed over last. The
// fields are copied into text, which leaves the result valid after a later login changes those
// containers. A kind without records gets no key at all.
Records ownedRecords() {
    Records r;
    for (const auto& [type, g] : GuardianDataSet::guardian_dict)
        r["guardians"].push_back(line(
            g->player_id, g->guardian_type, g->grade, g->rank, g->reinforcement, g->transcendence, g->transforce,
            g->soul_stone, g->party_one, g->party_two, g->party_three, g->war_party, g->arena_party,
            g->dmon_dungeon_party, g->dmon_dungeon_party_2, g->island_one, g->island_two, g->dungeon_one,
            g->dungeon_two, g->tower_one, g->tower_two, g->guildboss_party, g->guildboss_party_2, g->is_has_ally,
            g->invention1, g->invention2, g->invention_party1, g->invention_party2, g->limited_party1,
            g->limited_party2, g->limited_party3, g->limited_party4, g->limited_party5, g->limited_party6,
            g->clothes_id, g->is_new, g->level(), g->awaken()));
    for (const auto& [name, e] : EquipmentDataSet::equipment_dict)
        r["equipment"].push_back(line(e->player_id, e->equipment_name, e->count, e->equip_reinforcement,
                                      e->equip_transcendence, e->equip_limitbreak, e->deck_one, e->deck_two,
                                      e->deck_three, e->lock_transcendence, e->isNew));
    for (const auto& [id, i] : InventionDataSet::invention_dict)
        r["inventions"].push_back(line(i->id, i->player_id, i->model_id, i->guardian, i->option1, i->option2,
                                       i->option3, i->option_change_count, i->earn_at, i->changed_option1,
                                       i->changed_option2, i->changed_option3, i->inven_reinforcement,
                                       static_cast<int>(i->bookmark)));
    for (const auto& [type, d] : DmonDataSet::dmon_dict)
        r["dmons"].push_back(line(d->player_id, d->dmon_type, d->phase, d->fragment));
    for (const auto& c : GuardianClothesDataSet::getGuardianClothesList())
        r["clothes"].push_back(line(c->player_id, c->clothes_id, c->count, c->transcendence));
    for (const auto& [index, m] : CommandCenterDataSet::mine_worker_dict_idx)
        r["miners"].push_back(line(m->index, m->worker_type, m->transcendence, m->transcendence_2, m->level()));
    for (const auto& [id, p] : DispatchDataSet::playerPieceDic) r["pieces"].push_back(line(p->piece_id, p->count));
    return r;
}

// The first record that differs between the two readings of one kind.
testing::AssertionResult sameRecords(const std::vector<std::string>& inPlace, const std::vector<std::string>& tree) {
    // Records are matched by position up to the shorter list, so a differing order counts as a
    // difference. The message names the first index that differs.
    for (size_t i = 0; i < inPlace.size() && i < tree.size(); ++i)
        if (inPlace[i] != tree[i])
            return testing::AssertionFailure() << "record " << i << ": in place \"" << inPlace[i] << "\", tree \""
                                               << tree[i] << "\"";
    // Reached only when the shared part matches. With 3 records in place and 2 from the tree, the
    // first two being equal, the counts are what gets reported.
    if (inPlace.size() != tree.size())
        return testing::AssertionFailure() << inPlace.size() << " records in place, " << tree.size() << " from the tree";
    return testing::AssertionSuccess();
}

// A login and the table sets its records name, as texts.
struct LargeLogin {
    std::string login;
    std::map<std::string, std::string> tables;  // by set
};

// The sample tables with `counts` rows added per kind, and `loginFile` with that many records per kind.
LargeLogin makeLogin(const std::string& loginFile, const std::map<const testing_support::OwnedKind*, int>& counts) {
    LargeLogin made;
    const fs::path data = GAME_SERVER_DATA_DIR;
    std::map<std::string, json> sets;
    for (const auto& entry : fs::directory_iterator(data / "model/tables")) {
        const std::string stem = entry.path().stem().string();
        // Takes plain set files only: stem() drops just the last extension, so a name like
        // "a.b.json" leaves "a.b" and is skipped for its dot.
        if (entry.path().extension() == ".json" && stem.find('.') == std::string::npos)
            sets[stem] = readFile(entry.path());
    }
    json login = readFile(data / "auth" / loginFile);
    // The map is keyed by pointer, so the kinds come in address order and not in the order a case
    // lists them. An empty map leaves tables and login with the content of their files.
    for (const auto& [kind, count] : counts) {
        // A kind without a table set gets records but no rows. For a kind that names one, at()
        // throws if no file of that name was read above, so a wrong name cannot quietly create an
        // empty set.
        if (kind->tableSet) testing_support::addOwnedRows(sets.at(kind->tableSet), *kind, count);
        testing_support::setOwnedRecords(login, *kind, count);
    }
    // The sets become text only after the loop over the kinds, so rows added by several kinds to
    // one set all end up in it.
    for (const auto& [set, doc] : sets) made.tables[set] = doc.dump();
    made.login = login.dump();
    return made;
}

struct Read {
    Records records;
    // Shares ownership of the summary, so it stays alive for the comparison even if StatManager's
    // pointer is given another object by the second reading.
    std::shared_ptr<StatData> summary;
};

// A fresh process state: the tables loaded in place, then the login handed over through the view.
Read readLogin(const LargeLogin& made, const platform::json::Value& login) {
    // Tables go in before the login because its records name rows in them. The document lives for
    // one pass of the loop, so a loader is handed a root that is valid during its call.
    for (const auto& [set, text] : made.tables) {
        const platform::json::Document doc(text);
        auto& loaders = ModelControl::modelInitializer();
        // A set with no loader, or with an empty one, is passed over without failing the test.
        if (auto it = loaders.find(set); it != loaders.end() && it->second) {
            EXPECT_TRUE(it->second(doc.root())) << set;
        }
    }
    GameLogin::gameLoginLoaded(login);
    // Taken straight after the login, while the static data still belongs to this reading.
    return {ownedRecords(), StatManager::summarize_stat_data};
}

struct Case {
    const char* name;
    const char* loginFile;
    // Rows and records to make per kind, passed to makeLogin; empty means the login file is used
    // as it is.
    std::map<const testing_support::OwnedKind*, int> counts;
    // Only the kinds listed here are compared, so a kind left out, such as "miners" in
    // SampleLarge, goes unchecked in that case.
    std::map<std::string, size_t> expected;  // records held per kind
};

class LargeLoginReadTest : public testing::TestWithParam<Case> {};

// Runs the same texts through readLogin twice, changing only the kind of view the login is read
// through, then compares the two snapshots. Table sets are loaded in place both times, so a
// difference points to how the login was read.
TEST_P(LargeLoginReadTest, EveryOwnedRecordReadsTheSameInPlaceAsFromATree) {
    const Case& c = GetParam();
    const LargeLogin made = makeLogin(c.loginFile, c.counts);
    // Built on the text held by made, which is declared first and therefore outlives it.
    const testing_support::BothWays login(made.login);
    ASSERT_TRUE(login.ok());
    platform::LogCapture quiet;
    // Declared outside the blocks because the results are compared after both data folders are
    // gone.
    Read inPlace, tree;
    {
        // The block ends this folder's life before the second reading creates its own under the
        // same label, so the two never overlap.
        testing_support::TempDataFolder folder("large-login-read");
        inPlace = readLogin(made, login.inPlace());
    }
    {
        testing_support::TempDataFolder folder("large-login-read");
        tree = readLogin(made, login.tree());
    }
    for (const auto& [kind, count] : c.expected) {
        SCOPED_TRACE(kind);
        // Guards against two readings that agree because both are empty: operator[] yields an
        // empty list for an absent kind, which fails against the count. The tree's count needs no
        // line of its own, as sameRecords rejects lists of unequal length.
        EXPECT_EQ(inPlace.records[kind].size(), count);
        EXPECT_TRUE(sameRecords(inPlace.records[kind], tree.records[kind]));
    }
    // Stops here if either summary is null, since the next line dereferences both.
    ASSERT_TRUE(inPlace.summary && tree.summary);
    EXPECT_TRUE(inPlace.summary->sameValues(*tree.summary));
}

// The last argument turns a case's name into the test's suffix, as in ".../SampleLarge".
// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Logins, LargeLoginReadTest,
    testing::Values(
        Case{"SampleLarge",
             "Login.large.json",
             {},
             {{"guardians", 300}, {"equipment", 2}, {"inventions", 2}, {"dmons", 1}, {"clothes", 1}}},
        Case{"EveryKindMultiplied",
             "Login.json",
             {{&testing_support::guardianKind(), 3'000},
              {&testing_support::equipmentKind(), 3'000},
              {&testing_support::inventionKind(), 6'000},
              {&testing_support::dmonKind(), 1'000},
              {&testing_support::clothesKind(), 60},
              {&testing_support::minerKind(), 300},
              {&testing_support::pieceKind(), 1'000}},
             {{"guardians", 3'000},
              {"equipment", 3'000},
              {"inventions", 6'000},
              {"dmons", 1'000},
              {"clothes", 60},
              {"miners", 300},
              {"pieces", 1'000}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
