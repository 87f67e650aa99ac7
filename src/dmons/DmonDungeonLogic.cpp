// The dmon dungeon requests, their replies and the mission judging.
#include "dmons/DmonDungeonLogic.h"

#include <charconv>

#include "battle/BattlePartyManager.h"
#include "battle/UnitManager.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/Guardian.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "player/RewardResult.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Sends the dmon dungeon requests, stores their replies through DmonDataSet and then runs the
// caller's callback; it also judges whether a mission is met. Most requests have an after...
// handler that stores first and calls back second, so that the callback can read the new state.
// The static fields carry a start's floor and payment from the request to its reply, and hold just
// one start at a time. A start also halts the running game through GameMain::isRun and gives it
// back when it fails.
constexpr const char* kDmonDungeonLogicTag = "[DmonDungeonLogic]";

// The static fields outlive any popup, so a platform reset puts them back to their initial values.
// That also drops onEndFailed, which may hold a pointer to the popup that installed it.
const bool kDmonDungeonLogicReset = platform::onReset([] {
    DmonDungeonLogic::playDifficulty = 0;
    DmonDungeonLogic::playStage = 0;
    DmonDungeonLogic::isStartUseCash = false;
    DmonDungeonLogic::clearUseCash = false;
    DmonDungeonLogic::onEndFailed = nullptr;
});

template <typename T>
bool parseMissionNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it can't use, so p == end demands that the whole
    // text is the number. "30" passes; "30s", " 30" and an empty text fail, and "2.5" fails for an
    // int but passes for a double.
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

json::Value dungeonMember(const json::Value& body, const char* reply, const char* key) {
    const json::Value v = body.find(key);
    // Only warns: the absent value is still returned, so a caller that reads it directly has to
    // test it first.
    if (!v.present()) Log::w(kDmonDungeonLogicTag, reply, "without", key, "step skipped");
    return v;
}

// An absent member and one that is not a string both give an empty text.
std::string dungeonText(const json::Value& body, const char* key) {
    const auto v = body.find(key).string();
    return v ? std::string(*v) : std::string();
}

// "quest_aval" (always sent) and a present, true "event_quest_aval", each raising its key.
void dungeonQuestFlags(const json::Value& body, const char* reply) {
    // Both true and false are taken over here, and the callback runs for either. A value of
    // another type leaves the old mark and raises nothing.
    if (const json::Value v = dungeonMember(body, reply, "quest_aval"); v.present()) {
        if (v.isBool()) {
            QuestMarks::questAval = v.toBool();
            Updater::runCallback(Updater::CallbackKey::quest_aval);
        } else {
            Log::w(kDmonDungeonLogicTag, reply, "quest_aval is not a bool, kept");
        }
    }
    const json::Value e = body.find("event_quest_aval");
    // This mark is only ever raised here: a false or absent member leaves an earlier true in
    // place.
    if (e.isBool() && e.toBool()) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    }
}

// The delayed spinner on, and off again for a reply without its object.
Comm::SendOptions dungeonSpinner() {
    UIManager::startCommLoading(true);
    return {.onMissing = [] { UIManager::endCommLoading(); }};
}

// Runs after a start has been accepted. The cash flag is cleared once reported, so that one paid
// start counts as one purchase.
void startTracking() {
    PluginControl::tracking("dmonworld_dungeon_play");
    if (DmonDungeonLogic::isStartUseCash) {
        PluginControl::tracking("dmonworld_dungeon_purchase");
        DmonDungeonLogic::isStartUseCash = false;
    }
}

}  // namespace

DmonDungeonMissionModel::DmonDungeonMissionModel() {
    // A function-local static, so the field table is registered once, on the first construction,
    // however many missions are built.
    static const bool kInit = Bean::initBean<DmonDungeonMissionModel>(
        {{"mission_id", &DmonDungeonMissionModel::mission_id}, {"value", &DmonDungeonMissionModel::value}});
    (void)kInit;
}

void DmonDungeonMissionModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // mission_type is not in the field table because its text must be turned into the enum; an
    // absent or unknown text becomes None.
    const auto type = json.find("mission_type").string();
    mission_type = type ? missionTypeOf(std::string(*type)) : MissionType::None;
}

// The texts are compared exactly, including case and spaces, so "time" would give None.
DmonDungeonMissionModel::MissionType DmonDungeonMissionModel::missionTypeOf(const std::string& text) {
    if (text == "Time") return MissionType::Time;
    if (text == "N Guardians Clear") return MissionType::GuardiansClear;
    if (text == "No Death") return MissionType::NoDeath;
    if (text == "Including Guardians") return MissionType::IncludingGuardians;
    return MissionType::None;
}

// Judges from the current battle state, that is BattlePartyManager's party, GameMain's clock and
// the ally units, so it needs to be called while these still describe the battle in question.
bool DmonDungeonMissionModel::checkMissionComplete() const {
    const auto& party = BattlePartyManager::totalGuardianList;
    // A value that can't be parsed fails the mission and is logged, rather than counting as 0.
    const auto bad = [this] {
        Log::w("[DmonDungeonMission]", "mission", mission_id, "value is not a number", value);
        return false;
    };
    switch (mission_type) {
        case MissionType::Time: {
            double limit = 0;
            if (!parseMissionNumber(value, limit)) return bad();
            // The limit itself still passes: with value "60", a stage_time of 60 is met and 60.5
            // is not.
            return GameMain::stage_time <= limit;
        }
        case MissionType::GuardiansClear: {
            int n = 0;
            if (!parseMissionNumber(value, n)) return bad();
            // The number is an upper bound on the party size: with value "3", parties of three or
            // fewer meet it and a party of four does not.
            return static_cast<int>(party.size()) <= n;
        }
        case MissionType::NoDeath: {
            int n = 0;
            if (!parseMissionNumber(value, n)) return bad();
            // Without a game scene or its unit manager the deaths can't be counted, and the
            // mission then fails.
            const UnitManager* units = GameMain::instance ? GameMain::instance->unitManager.get() : nullptr;
            const bool noneDead = units && units->allyParty.deadUnitCount() == 0;
            // Here the number is a lower bound: with value "4", four guardians without a death
            // pass, while three fail even if all survive.
            return noneDead && static_cast<int>(party.size()) >= n;
        }
        case MissionType::IncludingGuardians:
            // For this type value holds a guardian type, not a number, and one matching member is
            // enough.
            for (const auto& g : party)
                if (g && g->guardian_type == value) return true;
            return false;
        case MissionType::None:
            break;
    }
    return false;
}

void DmonDungeonLogic::dmonDungeonPage(Action cb) {
    Comm::send("dmon/DmonDungeonPage", "dmon_dungeon_page_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterDmonDungeonPage(body, cb); }, dungeonSpinner());
}

void DmonDungeonLogic::ChangeParty(int party, Action cb) {
    Comm::send("dmon/DmonDungeonChangeParty", "dmon_dungeon_change_party_response", {"party", party},
               [cb = std::move(cb)](const json::Value& body) { afterChangeParty(body, cb); }, dungeonSpinner());
}

void DmonDungeonLogic::dmonDungeonDeploy(int targetParty, const std::string& joinGType, const std::string& exitGType,
                                         Action cb) {
    Comm::send("dmon/GuardianDeploy", "guardian_deploy_response",
               {"target_party", targetParty, "join_guardian_type", joinGType, "exit_guardian_type", exitGType},
               [cb = std::move(cb)](const json::Value& body) { afterDeploy(body, cb); }, dungeonSpinner());
}

// The floor and payment are stored before the request because afterDmonDungeonStart and
// startTracking read them from the static fields, not from the reply.
bool DmonDungeonLogic::dmonDungeonStart(int difficulty, int stage, bool diamondStart, Action cb) {
    GameMain* root = GameMain::instance;
    // A start from within the dmon dungeon is let through although isRun is false, as it is behind
    // a finished battle. In another mode a false isRun refuses the start before anything is
    // changed.
    const bool own = root && root->game_mode == GameMain::GAME_MODE::DMON_DUNGEON;
    if (!GameMain::isRun && !own) {
        CommUi::toast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return false;
    }
    playDifficulty = difficulty;
    playStage = stage;
    isStartUseCash = diamondStart;
    // A failure gives back the run as it was: the story goes on, a finished battle behind its result
    // stays halted.
    const bool wasRunning = GameMain::isRun;
    // Halts the game while the request is out. An accepted start leaves it false here; what
    // follows is up to the callback.
    GameMain::isRun = false;
    DmonDataSet::setDmonDungeonStartData(difficulty, stage);
    UIManager::startCommLoading(true);
    Comm::request(
        Comm::Type::main, "dmon/DmonDungeonStart",
        [wasRunning, cb = std::move(cb)](const Response& res) {
            // A reply without its object counts as a failed start: the flag goes back, the spinner
            // ends and cb does not run.
            if (const Json* body = Comm::responseOf(res, "dmon_dungeon_start_response")) {
                afterDmonDungeonStart(*body, cb);
                return;
            }
            Log::w(kDmonDungeonLogicTag, "reply without dmon_dungeon_start_response; the run is given back");
            GameMain::isRun = wasRunning;
            UIManager::endCommLoading();
        },
        [wasRunning](const Response&) { GameMain::isRun = wasRunning; },
        {"difficulty", difficulty, "stage", stage, "diamond_start", diamondStart});
    return true;
}

void DmonDungeonLogic::dmonDungeonEnd(int battleId, bool isWin, const std::string& eIsWin, bool mission1,
                                      bool mission2, bool mission3, Action cb) {
    // The verdict sent stands until the reply says otherwise, so that a reply without its object still
    // ends the battle.
    DmonDataSet::is_win = isWin;
    // cb is copied, not moved, because two handlers need it: the normal reply and the one without
    // its object. A failed request runs neither, just onEndFailed if one is installed.
    Comm::send("dmon/DmonDungeonEnd", "dmon_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin, "e_is_win", eIsWin, "mission1", mission1, "mission2",
                mission2, "mission3", mission3},
               [cb](const json::Value& body) {
                   setDmonDungeonEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb, .onFail = [] {
                    if (onEndFailed) onEndFailed();
                }});
}

// The payment is also captured by the reply handler, so the purchase is reported by this call's
// own value and does not depend on clearUseCash.
void DmonDungeonLogic::dmonClear(int difficulty, int stage, bool isDiamondStart, Action cb) {
    clearUseCash = isDiamondStart;
    Comm::send("dmon/DmonDungeonClear", "dmon_dungeon_clear_response",
               {"difficulty", difficulty, "stage", stage, "diamond_start", isDiamondStart},
               [isDiamondStart, cb = std::move(cb)](const json::Value& body) { afterDmonClear(body, isDiamondStart, cb); });
}

void DmonDungeonLogic::dmonQuestPage(Action cb) {
    Comm::send("dmon/DmonQuestPage", "dmon_quest_page_response", {}, [cb = std::move(cb)](const json::Value& body) {
        DmonDataSet::setPlayerDmonQuest(body.find("player_dmon_quest_list"));
        if (cb) cb();
    });
}

void DmonDungeonLogic::dmonQuestComplete(int difficulty, int stars, Action cb) {
    Comm::send("dmon/DmonQuestComplete", "dmon_quest_complete_response", {"difficulty", difficulty, "stars", stars},
               [cb = std::move(cb)](const json::Value& body) {
                   // The claimed quest, the rewards and the player are stored first, then the
                   // resource callbacks run and cb comes last, so that listeners and caller see
                   // the new amounts.
                   DmonDataSet::setDmonQuestComplete(body.find("reward"), body.find("player_dmon_quest"));
                   // The grant itself, when the reply carries it.
                   const json::Value result = body.find("reward_result");
                   const json::Value player = body.find("player");
                   if (result.present()) RewardResult::setdata(result);
                   if (player.isObject()) PlayerDataSet::setPlayer(player);
                   // The four keys are raised together, without looking at which resource the
                   // reward changed.
                   if (result.present() || player.present())
                       for (auto key : {Updater::CallbackKey::resource_change_cash,
                                        Updater::CallbackKey::resource_change_dragon_gem,
                                        Updater::CallbackKey::resource_change_flask,
                                        Updater::CallbackKey::resource_change_gold})
                           Updater::runCallback(key);
                   if (cb) cb();
                   UIManager::endCommLoading();
               },
               dungeonSpinner());
}

void DmonDungeonLogic::afterDmonDungeonPage(const json::Value& body, const Action& cb) {
    const char* reply = "dmon_dungeon_page_response";
    // player_dmon_dungeon is stored first because the party below is picked by its current_party.
    // Without a record, party 0 is used.
    DmonDataSet::setPlayerDmonDungeon(dungeonMember(body, reply, "player_dmon_dungeon"));
    DmonDataSet::setPlayerDmonStageList(dungeonMember(body, reply, "player_dmon_stage_list"));
    DmonDataSet::setPartyGuardians(DmonDataSet::player_dmon_dungeon ? DmonDataSet::player_dmon_dungeon->current_party
                                                                     : 0);
    if (cb) cb();
    UIManager::endCommLoading();
    PluginControl::tracking("dmonworld_dungeon_enter");
}

void DmonDungeonLogic::afterChangeParty(const json::Value& body, const Action& cb) {
    DmonDataSet::setPlayerDmonDungeon(
        dungeonMember(body, "dmon_dungeon_change_party_response", "player_dmon_dungeon"));
    // Has to follow the line above: it reads the party number that the reply has just brought.
    DmonDataSet::setPartyGuardians(DmonDataSet::player_dmon_dungeon ? DmonDataSet::player_dmon_dungeon->current_party
                                                                     : 0);
    UIManager::endCommLoading();
    if (cb) cb();
}

void DmonDungeonLogic::afterDeploy(const json::Value& body, const Action& cb) {
    // The reply's guardian_list is stored before cb, which in the deck popup sorts and redraws
    // both lists from DmonDataSet.
    DmonDataSet::setDeployGuardians(dungeonMember(body, "guardian_deploy_response", "guardian_list"));
    if (cb) cb();
    UIManager::endCommLoading();
}

void DmonDungeonLogic::afterDmonDungeonStart(const json::Value& body, const Action& cb) {
    // An absent or unreadable battle_id leaves 0, and the start still goes through; the exception
    // is caught here so that the callback and the end of the spinner are reached.
    int battleId = 0;
    if (const json::Value v = dungeonMember(body, "dmon_dungeon_start_response", "battle_id"); v.present()) {
        try {
            battleId = v.toInt("battle_id");
        } catch (const platform::JsonError& e) {
            Log::e(kDmonDungeonLogicTag, "battle_id not read", e.what());
        }
    }
    DmonDataSet::setDmonDungeonStart(battleId, playDifficulty, playStage);
    // Remembered here, just before the battle takes the scene, so that a failed start keeps none.
    if (GameMain::instance) GameMain::instance->saveCurStage();
    if (cb) cb();
    startTracking();
    UIManager::endCommLoading();
}

void DmonDungeonLogic::setDmonDungeonEnd(const json::Value& body) {
    const char* reply = "dmon_dungeon_end_response";
    // Begins with the verdict that dmonDungeonEnd stored when sending. Only a real bool in the
    // reply replaces it, so a missing or mistyped is_win keeps what was sent.
    bool isWin = DmonDataSet::is_win;
    if (const json::Value win = dungeonMember(body, reply, "is_win"); win.isBool()) isWin = win.toBool();
    DmonDataSet::setDmonDungeonEnd(isWin, body.find("reward_result"), body.find("player_dmon_dungeon"),
                                   body.find("player_dmon_stage_list"), dungeonText(body, "reward_dmon_type"));
    dungeonQuestFlags(body, reply);
}

void DmonDungeonLogic::afterDmonClear(const json::Value& body, bool useCash, const Action& cb) {
    const char* reply = "dmon_dungeon_clear_response";
    // The members are looked up without a warning, and the quest marks are updated before cb so
    // that a screen redrawn there shows them.
    DmonDataSet::setDmonDungeonClear(body.find("player_dmon_dungeon"), body.find("player_dmon_stage_list"),
                                     body.find("reward_result"), dungeonText(body, "reward_dmon_type"));
    dungeonQuestFlags(body, reply);
    if (cb) cb();
    if (useCash) PluginControl::tracking("dmonworld_dungeon_purchase");
}

}  // namespace game
