// The game-server login and the hand-over of its reply, one table of steps per reply object.
#include "core/login/GameLogin.h"

#include <span>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "core/login/LoginHandOver.h"
#include "core/net/Comm.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/time/TimeControl.h"
#include "platform/JsonScratch.h"
#include "platform/Reset.h"

namespace game {
namespace {

using platform::Json;
namespace json = platform::json;

// Sends the login request and applies its reply by walking two constant tables, whose entries hold
// either code from here or the name under which a content registered a function. gameServerLogin
// leads to gameLoginLoaded, which clears the results of the previous login and runs the
// "login_data" table; one entry of that table calls procGameData, which runs the "game_data" table
// nested inside it. Registrations and the player check come from static initialisers, so they sit
// in function-local statics and outlive reset. The last login entry lowers the title lock or, when
// there is no player, calls unusableReply.
constexpr const char* kGameLoginTag = "GameLogin";

const bool kGameLoginReset = platform::onReset([] { GameLogin::reset(); });

// One hand-over: the setter it reaches and the reply key it reads.
struct Step {
    // With present, a step is skipped when the reply lacks its key; with always, it still runs and
    // gets an empty value, as "log player" does, which then logs "null".
    enum class When { present, always };

    // Also the key into gSubstitutes and unhandled and the entry in stepsRun, so renaming a step
    // here cuts it off from the content that registers under the old name.
    const char* name;  // the receiving setter; the name a content registers its function under
    const char* key;   // nullptr: the step reads no key
    When when;
    bool needsPlayer;                   // skipped (logged) while there is no current player
    // When set, it wins: runSteps then looks at neither a registration nor a substitute for this
    // name.
    void (*own)(const json::Value& value);  // the login's own steps; nullptr: the function a content registers
};

constexpr auto present = Step::When::present;
constexpr auto always = Step::When::always;

// A function-local static is built on first use, so a content's initialiser in another source file
// can register before this file's own globals are constructed.
NameRegistry<GameLogin::StepFn>& registered() {
    static NameRegistry<GameLogin::StepFn> registry("login step");
    return registry;
}

// Test stand-ins, dropped by every reset.
std::map<std::string, GameLogin::StepFn, std::less<>> gSubstitutes;

// Returns a reference to the pointer, so that addPlayerCheck can write through it and hasPlayer
// can read it, whichever initialiser runs first.
bool (*&playerCheck())() {
    static bool (*present)() = nullptr;
    return present;
}

// Without a registered check this is false, so steps that need a player are skipped and endLogin
// treats the login as failed.
bool hasPlayer() {
    return playerCheck() && playerCheck()();
}

// Runs one table in order against one JSON object. It is re-entered when the "game_data" step
// calls procGameData: a reply with "server_time" and a "game_data" holding just "player" puts
// TimeControl.setServerTime, GameLogin.procGameData, PlayerDataSet.setPlayer, log player and
// StatManager.procAll at the front of stepsRun.
void runSteps(const json::Value& source, std::span<const Step> steps) {
    for (const Step& step : steps) {
        const json::Value value = step.key ? source.find(step.key) : json::Value();
        if (!value.present() && step.when == present) continue;
        // Asked again at each such step and not once per table, because the player can appear
        // midway: on a first login PlayerDataSet.setPlayer runs inside "game_data", and the later
        // steps of both tables then find a player.
        if (step.needsPlayer && !hasPlayer()) {
            Log::w(kGameLoginTag, step.name, "skipped: no player record");
            continue;
        }
        // Recorded before the function is looked up and called, so a step that throws or has no
        // function is listed too, while one skipped above is not.
        GameLogin::stepsRun.push_back(step.name);
        const GameLogin::StepFn* fn = nullptr;
        if (!step.own) {
            auto sub = gSubstitutes.find(std::string_view(step.name));
            // A substitute hides the registration even when it is an empty function; the check
            // below then sends the value to unhandled.
            fn = sub != gSubstitutes.end() ? &sub->second : registered().find(step.name);
            if (!fn || !*fn) {
                Log::w(kGameLoginTag, step.name, "has no hand-over function: its object is kept unapplied");
                // Converted to a Json of its own, since the map is still read after the reply's
                // document, into which value is a view, has gone.
                GameLogin::unhandled[step.name] = value.toJson();
                continue;
            }
        }
        // A std::runtime_error costs just the step that threw it, and the loop goes on with the
        // next one. Inside "game_data" the inner runSteps catches it, so the rest of that table
        // still runs. Other exception types leave the function and end the whole hand-over.
        try {
            if (step.own)
                step.own(value);
            else
                (*fn)(value);
        } catch (const std::runtime_error& e) {
            Log::e(kGameLoginTag, step.name, "unreadable value, skipped", e.what());
        }
    }
}

// A value that is not an object leaves deactivatedPlayer empty, because gameLoginLoaded has reset
// it before the steps began.
void applyDeactivatedPlayer(const json::Value& v) {
    if (!v.isObject()) {
        Log::w(kGameLoginTag, "deactivated_player is not an object", json::excerpt(v));
        return;
    }
    GameLogin::deactivatedPlayer = Bean::makeBean<GameLogin::DeactivatedPlayer>(v);
}

// The login is done once it has given a player; without one the title stays and offers a retry.
void endLogin(const json::Value&) {
    // This has to stay the last login step: it judges the player after the whole "game_data" table
    // has run, and ending the title lock earlier would let the title go before the remaining data
    // sets were filled.
    if (!hasPlayer()) {
        Log::e(kGameLoginTag, "the login reply gave no readable player, login failed");
        if (GameLogin::unusableReply) GameLogin::unusableReply();
        return;
    }
    Lock::end("title");
}

// "login_data", in this order.
const Step kLoginSteps[] = {
    {"TimeControl.setServerTime", "server_time", present, false,
     [](const json::Value& v) { TimeControl::setServerTime(v.toLong("server_time")); }},
    {"MailDataSet.new_mail_exist", "new_mail", present, false, nullptr},
    {"EtcDataSet.setDailyRewardAvailable", "daily_reward_available", present, false, nullptr},
    {"PlayerDataSet.didInapp", "did_inapp", present, false, nullptr},
    {"PlayerDataSet.goldBoxLeft", "gold_box_left", present, false, nullptr},
    {"HeroDataSet.gemEventLevel/gemEventMultiplier", "dragon_gem_event", present, false, nullptr},
    {"GameLogin.procGameData", "game_data", present, false, [](const json::Value& v) { GameLogin::procGameData(v); }},
    {"GameLogin.deactivatedPlayer", "deactivated_player", present, false, applyDeactivatedPlayer},
    {"StageAbsentManager.chkLoginSfgUpdateAt", nullptr, always, true, nullptr},
    {"QuestDataSet.questAval", "quest_aval", present, false, nullptr},
    {"QuestDataSet.eventQuestAval", "event_quest_aval", present, false, nullptr},
    {"Setting.bannerUrl", "banner_url", present, false,
     [](const json::Value& v) { Setting::bannerUrl = v.toText("banner_url").value_or(""); }},
    {"EtcDataSet.setIsOpenCoupon", "open_coupon_versions", always, false, nullptr},
    {"StageAbsentManager.setSfggTick", "sfggm_tick", present, false, nullptr},
    {"StatManager.updateGuild", "guild_level", present, false, nullptr},
    {"GuildDataSet.setGuildWelfareList", "guild_welfare_list", present, false, nullptr},
    {"QuestDataSet.setClearedQuestList", "cleared_quest_list", present, false, nullptr},
    {"TowerDataSet.login_best_floor", "tower_floor", present, false, nullptr},
    {"TowerDataSet.login_deck", "tower_deck", present, false, nullptr},
    {"GuildDataSet.login_in_guild", "is_in_guild", present, false, nullptr},
    {"PassDataSet.SetPlayerPassContents", "player_pass_contents", present, false, nullptr},
    {"PassDataSet.SetPlayerPassSeason", "player_pass_season", present, false, nullptr},
    // After the keys, always.
    {"ArenaDataSet.setPartyList", nullptr, always, false, nullptr},
    {"DungeonDataSet.setCurrentParty", nullptr, always, false, nullptr},
    {"TowerDataSet.setCurrentParty", nullptr, always, false, nullptr},
    {"GuardianDataSet.getPartyList", nullptr, always, true, nullptr},
    // After the tower, guild and deck steps, whose values a new quest's count starts from.
    {"StoryDataSet.setGuideQuestInfo", "guide_quest_id", present, false, nullptr},
    {"MarketDataSet.setNewbieProductView", "market_product_view", always, false, nullptr},
    {"AnalyticsMessagingService.UpdateFCMToken", nullptr, always, false,
     [](const json::Value&) { AnalyticsMessagingService::UpdateFCMToken(); }},
    {"Lock.end(title)", nullptr, always, false, endLogin},
};

// "game_data", in this order; the device flag first, since the player, guardian and mine setters read it.
const Step kGameDataSteps[] = {
    {"GameLogin.is_different_device", "is_different_device", present, false,
     [](const json::Value& v) { GameLogin::is_different_device = v.toBool("is_different_device"); }},
    {"PlayerDataSet.setPlayer", "player", present, false, nullptr},
    {"log player", "player", always, false,
     [](const json::Value& v) {
         // The step is marked always so that a reply without "player" leaves a trace in the log as
         // well.
         Log::i(kGameLoginTag, "player", v.present() ? json::excerpt(v) : std::string("null"));
     }},
    {"RecruitDataSet.setRecruit", "recruit", present, false, nullptr},
    {"GuardianDataSet.setGuardianData", "guardian_data", present, true, nullptr},
    {"CommandCenterDataSet.setResearchData", "research_data", present, false, nullptr},
    {"CommandCenterDataSet.setMineData", "mine_data", present, false, nullptr},
    {"EquipmentDataSet.setEquipmentData", "equipment_data", present, false, nullptr},
    {"DungeonDataSet.setDungeonData", "dungeon_data", present, false, nullptr},
    {"TowerDataSet.setTowerData", "tower_data", present, false, nullptr},
    {"ShopDataSet.setPlayerShop[equipment_store_data]", "equipment_store_data", present, false, nullptr},
    {"ShopDataSet.setPlayerShop[honor_store_data]", "honor_store_data", present, false, nullptr},
    {"ShopDataSet.setPlayerShop[treasure_store_data]", "treasure_store_data", present, false, nullptr},
    {"DirectionDataSet.setTutorialData", "tutorial_data", present, false, nullptr},
    {"PlayerDataSet.setGameSpeedData", "game_speed_data", present, false, nullptr},
    {"PlayerDataSet.setSaveData", "save_data", present, false, nullptr},
    {"DirectionDataSet.setPlayerCutScene", "player_cut_scene", present, false, nullptr},
    {"DmonDataSet.setDmonData", "dmon_data", present, false, nullptr},
    {"InventionDataSet.setInventionData", "invention_data", present, false, nullptr},
    {"DispatchDataSet.setLoginDispatchData", "dispatch_data", present, false, nullptr},
    {"PlayerDataSet.setPlayerStamp", "player_stamp", present, false, nullptr},
    {"PlayerDataSet.setContentOpenList", "content_open_data", present, false, nullptr},
    {"GuardianClothesDataSet.setGuardianClothesDic/setPlayerGuardianClothes, StatManager.updateGuardianClothes",
     "guardian_clothes_data", present, false, nullptr},
    {"StatManager.procAll", nullptr, always, false, nullptr},
};

}  // namespace

GameLogin::DeactivatedPlayer::DeactivatedPlayer() {
    // The static makes the field table register once, at the first construction; later objects
    // skip it. A new field needs an entry here to be filled from JSON.
    static const bool kInit =
        Bean::initBean<DeactivatedPlayer>({{"deactivation_at_tick", &DeactivatedPlayer::deactivation_at_tick}});
    (void)kInit;
}

void GameLogin::gameServerLogin() {
    auto builder = Comm::newBuilder(Comm::Type::main);
    // No builder means that the main kind has no base URL, which newBuilder has logged; nothing is
    // sent and no callback runs.
    if (!builder) return;
    // There is no failure callback, so Comm::error goes on to the central handling although
    // setOnlyCallbackOnFail is true: it reads that flag only after calling a failure callback.
    builder->setAction("auth/Login")
        .setSuccessCallback([](const Response& res) {
            // A 2xx reply with an empty body counts as a success but carries no document, so the
            // success callback has to test for it. A body that is not a JSON object never gets
            // here; Comm turns it into a failure.
            if (res.doc) {
                gameLoginLoaded(res.doc->root());
            } else {
                Log::w(kGameLoginTag, "login reply without a JSON body, ignored");
                if (unusableReply) unusableReply();
            }
        })
        .setOnlyCallbackOnFail(true)
        .setResponseType(Response::Type::view)
        // Nothing reads the reply's text once it is read: it is freed before the hand-over.
        .setKeepsBody(false)
        .addParams(Setting::getParamForGameLogin());
    Comm::call(*builder);
}

// json and the values found in it are views into the reply's document, which the caller must keep
// alive until this returns; gameServerLogin does so through the Response.
void GameLogin::gameLoginLoaded(const json::Value& json) {
    // The reply is the start's last large text: the reader kept for it goes before the hand-over makes
    // the records.
    json::releaseLargeTextReader();
    Log::i(kGameLoginTag, json::excerpt(json));
    const json::Value loginData = json.find("login_data");
    if (!loginData.isObject()) {
        Log::w(kGameLoginTag, "login reply without login_data, ignored");
        if (unusableReply) unusableReply();
        return;
    }
    // Cleared only once "login_data" is known to be an object, so an unusable reply leaves the
    // results of the previous login as they were. It must come before runSteps, whose steps write
    // these same fields.
    deactivatedPlayer.reset();
    is_different_device = false;
    unhandled.clear();
    stepsRun.clear();
    // Declared after the clearing and before the steps: its constructor runs the registered
    // begins, and its destructor runs the ends when this function is left, after the last step or
    // during unwinding.
    const login_hand_over::Held bracketed;
    runSteps(loginData, kLoginSteps);
}

// Clears nothing itself, so its steps are appended to the stepsRun and unhandled of the login that
// called it.
void GameLogin::procGameData(const json::Value& game_data_json) {
    runSteps(game_data_json, kGameDataSteps);
}

bool GameLogin::addStep(std::string_view name, StepFn fn) {
    return registered().add(name, std::move(fn));
}

bool GameLogin::addSteps(std::initializer_list<std::pair<std::string_view, StepFn>> steps) {
    // fn is copied because the elements of an initializer_list are const. The result of each add
    // is dropped; registration errors are reported later by checkSteps.
    for (const auto& [name, fn] : steps) registered().add(name, fn);
    return true;
}

// Replaces an earlier substitute of the same name. It has no effect on steps that carry their own
// function, since runSteps does not look them up.
void GameLogin::substituteStep(std::string_view name, StepFn fn) {
    gSubstitutes[std::string(name)] = std::move(fn);
}

// Holds a single check: a second registration replaces the first without a log line.
bool GameLogin::addPlayerCheck(bool (*present)()) {
    playerCheck() = present;
    return true;
}

// The views point at the string literals in the tables, so they stay valid for the whole run of
// the program.
std::vector<std::string_view> GameLogin::stepNames(bool contentsOnly) {
    std::vector<std::string_view> names;
    // All login steps come first and then the game data steps. This is table order, not run order,
    // since the second table runs in the middle of the first.
    for (std::span<const Step> table : {std::span<const Step>(kLoginSteps), std::span<const Step>(kGameDataSteps)})
        for (const Step& step : table)
            if (!contentsOnly || !step.own) names.emplace_back(step.name);
    return names;
}

std::vector<std::string> GameLogin::checkSteps() {
    // Passes only the steps that lack their own function, so a content that registers under the
    // name of one of the login's own steps is reported as well.
    std::vector<std::string> errors = registered().check(stepNames(true));
    if (!playerCheck()) {
        errors.emplace_back("login: no player check registered");
        Log::e(kGameLoginTag, errors.back());
    }
    return errors;
}

// Leaves the registered steps and the player check in place: they were added by initialisers that
// run once per process, so clearing them would leave later logins without hand-over functions.
void GameLogin::reset() {
    gSubstitutes.clear();
    deactivatedPlayer.reset();
    is_different_device = false;
    unhandled.clear();
    stepsRun.clear();
    unusableReply = nullptr;
}

}  // namespace game
