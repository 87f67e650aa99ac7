// Recruitment over the sample player of data/auth/Login.json, kept per server run: its recruit state, cash,
// guardians and stamp card, the recruit and cash tables of data/model/tables and the draws of
// data/recruit/Recruit.sample.json. Candidates and attempts come from a generator seeded by that file's
// "seed", so every run answers the same sequence. A missing or bad field is 400; a refused action 403.
#include "RecruitActions.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
// Own namespace: the server compiles in unity batches.
namespace recruit_actions {
namespace {

using nlohmann::json;

constexpr int kAutoRounds = 10;  // draws of one auto refresh at most
constexpr long long kDay = 86400;

// Each request handler locks the mutex and then calls loadRecruitRun before it touches the other
// fields. The helpers between them take no lock themselves and must be called with it held.
struct RecruitRun {
    std::mutex mutex;
    bool loaded = false;
    std::mt19937 rng;
    json state;   // the "recruit" object
    json player;  // "id" and "cash"
    json stamp;   // "player_stamp"
    std::map<std::string, json> owned;          // guardian records by type
    std::map<int, std::vector<std::string>> pool;  // guardian types by grade
    std::map<std::string, int> grades;
    // drawCandidates copies these numbers into the slot counters; attempts are used up there, not
    // here.
    std::map<int, int> attempts;  // normal attempts by grade
    std::map<std::string, int> prices;
    json constants;
    json sample;
};

SharedJson readRecruitObject(const std::string& path) { return readObject(path); }

// All five files must be readable before s is changed. Otherwise loaded stays false and the next
// request tries again.
bool loadRecruitRun(RecruitRun& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readRecruitObject(dataDir + "/auth/Login.json");
    const auto recruitTable = readRecruitObject(dataDir + "/model/tables/recruit.json");
    const auto guardianTable = readRecruitObject(dataDir + "/model/tables/guardian.json");
    const auto cashTable = readRecruitObject(dataDir + "/model/tables/cash.json");
    const auto sample = readRecruitObject(dataDir + "/recruit/Recruit.sample.json");
    if (!login || !recruitTable || !guardianTable || !cashTable || !sample) return false;
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    // The file's clock fields as of now, as the login answers them.
    const long long shift = nowSeconds() - data.value("server_time", nowSeconds());
    // The two times are moved by the file's age: one lying 600 seconds after the file's
    // "server_time" ends up 600 seconds after now. Only integer values are moved.
    s.state = game.value("recruit", json::object());
    for (const char* key : {"refresh_update_at", "adv_refresh_at"})
        if (s.state.contains(key) && s.state[key].is_number_integer())
            s.state[key] = s.state[key].get<long long>() + shift;
    const json& player = memberOr(game, "player", emptyObject());
    s.player = {{"id", player.value("id", 1001)}, {"cash", player.value("cash", 0)}};
    s.stamp = game.value("player_stamp", json::object());
    const json& list = memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray());
    // Records without "is_has_ally" are left out, so grant makes a new record for such a guardian.
    // Of a repeated type the last record stays.
    for (const json& g : list)
        if (g.is_object() && g.value("is_has_ally", false)) s.owned[g.value("guardian_type", "")] = g;
    const json models =
        guardianTable->value("guardian_model_set", json::object()).value("guardian_model_list", json::array());
    for (const json& m : models) {
        const std::string type = m.value("guardian_type", "");
        const int grade = m.value("grade", 0);
        // A type skipped here is neither in the pool nor in grades, so it cannot be drawn and
        // gradeOf gives 0 for it.
        if (type.empty() || type == "Hero" || grade < 1 || grade > 5) continue;
        s.pool[grade].push_back(type);
        s.grades[type] = grade;
    }
    const json set = recruitTable->value("recruit_model_set", json::object());
    s.constants = set.value("recruit_const_model", json::object());
    for (const json& row : set.value("recruit_model_list", json::array()))
        s.attempts[row.value("guardian_grade", 0)] = row.value("normal_recruit_count", 0);
    for (const json& row : cashTable->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        s.prices[row.value("code", "")] = row.value("cost", 0);
    s.sample = *sample;
    // The C++ standard fixes the output of mt19937, and the draws reduce it with % themselves, so
    // a seed gives the same numbers on every platform. Each extra or reordered draw shifts all
    // that follow.
    s.rng.seed(static_cast<std::mt19937::result_type>(sample->value("seed", 1)));
    s.loaded = true;
    return true;
}

// At most nine digits fit an int, so stoi cannot overflow. Signs and spaces are refused; leading
// zeros pass, so "007" is 7.
std::optional<int> recruitNumber(const Fields& fields, const std::string& name) {
    const auto v = field(fields, name);
    if (!v || v->empty() || v->size() > 9 || v->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*v);
}

// Only the exact words count, so "true" or "1" gives none. Callers must test for a value first: an
// optional holding false is a valid answer, not a missing one.
std::optional<bool> recruitFlag(const Fields& fields, const std::string& name) {
    const auto v = field(fields, name);
    if (v == "True") return true;
    if (v == "False") return false;
    return std::nullopt;
}

// -1 marks a code without a price, which keeps it apart from a price of 0; callers answer badData
// for it.
int price(const RecruitRun& s, const std::string& code) {
    const auto it = s.prices.find(code);
    return it == s.prices.end() ? -1 : it->second;
}

int cash(const RecruitRun& s) { return s.player.value("cash", 0); }

// The free refreshes now and the next growth, by the client's rule; nothing grows without a pending time.
void regrow(RecruitRun& s, long long now) {
    const int max = s.constants.value("max_refresh", 0);
    const long long tick = s.constants.value("refresh_tick", 0);
    int count = s.state.value("refresh_count", 0);
    const long long t = s.state.value("refresh_update_at", 0LL);
    // Nothing to do when the count is full, no time is pending or the pending time lies ahead. A
    // tick of 0 must also stop here, because the next line divides by it.
    if (count >= max || t <= 0 || tick <= 0 || t > now) return;
    // The pending time itself brings one refresh, each full tick after it another. With max 5,
    // count 2, tick 100 and a pending time of 1000, now 1150 gives 2: the count becomes 4 and the
    // next time 1200. At 1250 it gives 3, which fills the count and clears the time.
    const long long grown = 1 + (now - t) / tick;
    if (grown < max - count) {
        s.state["refresh_count"] = count + static_cast<int>(grown);
        // Counted on from the old time, not from now, so the part of a tick already waited is
        // kept.
        s.state["refresh_update_at"] = t + tick * grown;
    } else {
        s.state["refresh_count"] = max;
        s.state["refresh_update_at"] = 0;
    }
}

// The count must be at least 1, which payRefresh checks first.
void spendFreeRefresh(RecruitRun& s, long long now) {
    const int count = s.state.value("refresh_count", 0) - 1;
    s.state["refresh_count"] = count;
    // Growth starts only below the maximum and only when none is pending, so a second spend does
    // not push back a running wait. With max 5, going from 5 to 4 starts it, while going from 7 to
    // 6, possible after ad rewards, does not.
    if (count < s.constants.value("max_refresh", 0) && s.state.value("refresh_update_at", 0LL) <= 0)
        s.state["refresh_update_at"] = now + s.constants.value("refresh_tick", 0);
}

// A weighted draw in which the array index is the grade, so entry 0 is not used. With weights 50,
// 30, 15, 4 and 1 for grades 1 to 5, a roll of 82 goes to 32, 2, then -13, which is grade 3.
int drawGrade(RecruitRun& s) {
    const json chances = s.sample.value("grade_chance", json::array());
    int total = 0;
    for (int g = 1; g <= 5 && g < static_cast<int>(chances.size()); ++g) total += chances[g].get<int>();
    // Without any weight the modulo below would divide by zero; grade 1 is returned and the
    // generator does not advance.
    if (total <= 0) return 1;
    int roll = static_cast<int>(s.rng() % static_cast<unsigned>(total));
    for (int g = 1; g <= 5 && g < static_cast<int>(chances.size()); ++g) {
        roll -= chances[g].get<int>();
        if (roll < 0) return g;
    }
    return 1;
}

// Draws again when the grade has no guardians or the type equals other, at most 20 times. The
// fallback is the first type of the lowest grade in the pool, which may equal other, or an empty
// string when there is none.
std::string drawGuardian(RecruitRun& s, const std::string& other) {
    for (int tries = 0; tries < 20; ++tries) {
        // The map's [] adds an empty list for a grade without guardians, so the pool can hold
        // empty entries. That is why the fallback tests the first list as well as the map.
        const auto& types = s.pool[drawGrade(s)];
        if (types.empty()) continue;
        const std::string& type = types[s.rng() % types.size()];
        if (type != other) return type;
    }
    return s.pool.empty() || s.pool.begin()->second.empty() ? std::string() : s.pool.begin()->second.front();
}

int gradeOf(const RecruitRun& s, const std::string& type) {
    const auto it = s.grades.find(type);
    return it == s.grades.end() ? 0 : it->second;
}

// The second draw excludes the first type, so the two normally differ. Both slots are reset
// completely, whatever was left in them.
void drawCandidates(RecruitRun& s) {
    const std::string one = drawGuardian(s, "");
    const std::string two = drawGuardian(s, one);
    s.state["guardian_one_type"] = one;
    s.state["guardian_one_avail"] = true;
    // A grade without a table row counts as 0 attempts, so a normal attempt on it is refused while
    // a paid one can still go through.
    s.state["guardian_one_counter"] = s.attempts[gradeOf(s, one)];
    s.state["guardian_two_type"] = two;
    s.state["guardian_two_avail"] = true;
    s.state["guardian_two_counter"] = s.attempts[gradeOf(s, two)];
}

// The record of a granted guardian: the owned one, or a new one at level 1.
json grant(RecruitRun& s, const std::string& type) {
    auto it = s.owned.find(type);
    if (it == s.owned.end())
        it = s.owned
                 .emplace(type, json{{"player_id", s.player.value("id", 1001)},
                                     {"guardian_type", type},
                                     {"grade", gradeOf(s, type)},
                                     {"rank", 1},
                                     {"level", 1},
                                     {"is_has_ally", true}})
                 .first;
    // An owned guardian comes back unchanged, with no gain in rank or level. A new one was stored
    // above, so a later grant finds the same record.
    return it->second;
}

// Pays a refresh: a free one, or diamonds within the daily limit. An error reply when refused.
std::optional<Reply> payRefresh(RecruitRun& s, bool diamonds, long long now) {
    // No value means paid. Every check comes before the first change, so a refusal costs nothing.
    // Callers run regrow first, or a refresh that has already grown would not count.
    if (!diamonds) {
        if (s.state.value("refresh_count", 0) < 1) return refused("not_enough_refresh");
        spendFreeRefresh(s, now);
        return std::nullopt;
    }
    const int cost = price(s, "RECRUIT_REFRESH");
    if (cost < 0) return badData();
    if (s.state.value("daily_cash_refresh_count", 0) >= s.constants.value("max_daily_cash_refresh_count", 0))
        return refused("daily_refresh_limit");
    if (cash(s) < cost) return refused("not_enough_cash");
    s.player["cash"] = cash(s) - cost;
    s.state["daily_cash_refresh_count"] = s.state.value("daily_cash_refresh_count", 0) + 1;
    return std::nullopt;
}

Reply checkRecruitEvent(RecruitRun& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!loadRecruitRun(s, dataDir)) return badData();
    json body = json::object();
    const json featured = s.sample.value("event_guardians", json::array());
    // The keys count from 1: "guardian_type1" to "guardian_type3", fewer when the sample lists
    // fewer.
    for (size_t k = 0; k < featured.size() && k < 3; ++k) body["guardian_type" + std::to_string(k + 1)] = featured[k];
    // Counted from the request, so the end moves along with each call.
    body["event_end_time"] = nowSeconds() + s.sample.value("event_seconds", kDay);
    return Reply::json({{"check_recruit_event_response", body}});
}

Reply recruitRefresh(RecruitRun& s, const std::string& dataDir, const Fields& fields) {
    const auto diamonds = recruitFlag(fields, "diamond_refresh");
    if (!diamonds) return invalid();
    std::lock_guard lock(s.mutex);
    if (!loadRecruitRun(s, dataDir)) return badData();
    const long long now = nowSeconds();
    regrow(s, now);
    // The draw must come after the payment: a refused refresh keeps the present candidates and
    // uses no random numbers.
    if (auto refusal = payRefresh(s, *diamonds, now)) return *refusal;
    drawCandidates(s);
    return Reply::json(
        {{"recruit_refresh_response", {{"player", s.player}, {"recruit", s.state}, {"event_quest_aval", true}}}});
}

Reply autoRecruitRefresh(RecruitRun& s, const std::string& dataDir, const Fields& fields) {
    const auto diamonds = recruitFlag(fields, "diamond_refresh");
    const auto grade = recruitNumber(fields, "check_grade");
    if (!diamonds || !grade || *grade < 3 || *grade > 5) return invalid();
    std::lock_guard lock(s.mutex);
    if (!loadRecruitRun(s, dataDir)) return badData();
    const long long now = nowSeconds();
    regrow(s, now);
    if (auto refusal = payRefresh(s, *diamonds, now)) return *refusal;
    json recruited = json::array();
    // One payment covers all rounds. The loop ends after the first round with a hire, but both
    // candidates of that round are tried, so two guardians can join. If no round succeeds, the
    // last pair stays open for single attempts.
    for (int round = 0; round < kAutoRounds && recruited.empty(); ++round) {
        drawCandidates(s);
        for (const char* side : {"one", "two"}) {
            const std::string type = s.state["guardian_" + std::string(side) + "_type"];
            if (gradeOf(s, type) < *grade) continue;
            // Closing the slot keeps recruitAttempt from hiring the same candidate again.
            s.state["guardian_" + std::string(side) + "_avail"] = false;
            recruited.push_back(grant(s, type));
        }
    }
    return Reply::json({{"auto_recruit_refresh_response",
                         {{"player", s.player},
                          {"recruit", s.state},
                          {"recruited_guardian_list", recruited},
                          {"recruit_refresh_event_quest_aval", true},
                          {"recruit_recruit_event_quest_aval", !recruited.empty()}}}});
}

Reply recruitAttempt(RecruitRun& s, const std::string& dataDir, const Fields& fields) {
    const auto slot = recruitNumber(fields, "recruit_slot");
    const auto kind = recruitNumber(fields, "recruit_type");
    if (!slot || !kind || *slot < 1 || *slot > 2 || *kind < 1 || *kind > 2) return invalid();
    std::lock_guard lock(s.mutex);
    if (!loadRecruitRun(s, dataDir)) return badData();
    // The slot number selects the key prefix, so the code below serves both candidates.
    const std::string side = *slot == 1 ? "guardian_one_" : "guardian_two_";
    const std::string type = s.state.value(side + "type", "");
    if (!s.state.value(side + "avail", false)) return refused("already_recruited");
    const int grade = gradeOf(s, type);
    bool success = true;
    if (*kind == 1) {
        const int left = s.state.value(side + "counter", 0);
        if (left < 1) return refused("no_recruit_count");
        // The attempt is spent before the roll, so a failure costs it too; the slot stays open for
        // the attempts left.
        s.state[side + "counter"] = left - 1;
        const json chances = s.sample.value("normal_success_chance", json::array());
        const int chance = grade < static_cast<int>(chances.size()) ? chances[grade].get<int>() : 0;
        // The roll is 0 to 99: a chance of 30 succeeds on 0 to 29, 100 on every roll, 0 on none. A
        // grade beyond the list has chance 0.
        success = static_cast<int>(s.rng() % 100) < chance;
    } else {
        // Grade 4 looks up "GRADE4_RECRUIT_COST". This way makes no roll: once paid, success keeps
        // its initial true.
        const int cost = price(s, "GRADE" + std::to_string(grade) + "_RECRUIT_COST");
        if (cost < 0) return badData();
        if (cash(s) < cost) return refused("not_enough_cash");
        s.player["cash"] = cash(s) - cost;
    }
    // The player is copied here, so the cash must already be deducted. The recruit state is added
    // last for the same reason, once the counter and the slot are final.
    json body = {{"player", s.player}, {"event_quest_aval", success}};
    if (success) {
        s.state[side + "avail"] = false;
        body["guardian"] = grant(s, type);
    }
    body["recruit"] = s.state;
    return Reply::json({{"recruit_response", body}});
}

Reply recruitChance(RecruitRun& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!loadRecruitRun(s, dataDir)) return badData();
    json body = json::object();
    for (const char* key : {"recruit_guardian_chance_list", "recruit_event_chance_list", "recruit_grade_chance_list"})
        body[key] = s.sample.value(key, json::array());
    return Reply::json({{"recruit_chance_response", body}});
}

Reply recruitRewardAd(RecruitRun& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!loadRecruitRun(s, dataDir)) return badData();
    const long long now = nowSeconds();
    const int left = s.state.value("adv_remain_count", 0);
    if (left < 1) return refused("no_ad_count");
    s.state["adv_remain_count"] = left - 1;
    // The last ad of the day sets the next UTC midnight: at 90000 the division gives day 1, so the
    // time is 2 * 86400 = 172800.
    if (left == 1) s.state["adv_refresh_at"] = (now / kDay + 1) * kDay;
    // Due growth is added before the reward, because regrow stops at the maximum while the reward
    // may pass it: with max 5, a full count becomes 6.
    regrow(s, now);
    s.state["refresh_count"] = s.state.value("refresh_count", 0) + 1;
    // At or above the maximum nothing may be pending; spendFreeRefresh starts a new wait once the
    // count drops below it.
    if (s.state["refresh_count"].get<int>() >= s.constants.value("max_refresh", 0)) s.state["refresh_update_at"] = 0;
    s.stamp["stamp"] = s.stamp.value("stamp", 0) + 1;
    return Reply::json({{"recruit_ad_response",
                         {{"reward_result", {{"recruit", s.state}}},
                          {"reward", {{"reward_type", "interview_ticket"}, {"count", 1}, {"piece_id", 0}}},
                          {"player_stamp", s.stamp}}}});
}

}  // namespace
}  // namespace recruit_actions

void registerRecruitActions(GameServer& server) {
    using namespace recruit_actions;
    // All six handlers share this one state, so a refresh, an attempt and an ad reward see each
    // other's changes. It lives as long as any handler holds it.
    auto state = std::make_shared<RecruitRun>();
    const std::string dataDir = server.dataDir();
    server.setHandler("recruit/CheckRecruitEvent",
                      [state, dataDir](const Fields&) { return checkRecruitEvent(*state, dataDir); });
    server.setHandler("recruit/RecruitRefresh",
                      [state, dataDir](const Fields& f) { return recruitRefresh(*state, dataDir, f); });
    server.setHandler("recruit/AutoRecruitRefresh",
                      [state, dataDir](const Fields& f) { return autoRecruitRefresh(*state, dataDir, f); });
    server.setHandler("recruit/Recruit", [state, dataDir](const Fields& f) { return recruitAttempt(*state, dataDir, f); });
    server.setHandler("recruit/RecruitChance",
                      [state, dataDir](const Fields&) { return recruitChance(*state, dataDir); });
    server.setHandler("recruit/RecruitRewardAd",
                      [state, dataDir](const Fields&) { return recruitRewardAd(*state, dataDir); });
}

}  // namespace server
