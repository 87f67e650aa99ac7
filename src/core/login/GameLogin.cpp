// The game-server login and the hand-over of its reply, one table of steps per reply object.
#include "core/login/GameLogin.h"

#include <span>

#include "arena/TowerDataSet.h"
#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/time/TimeControl.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/EtcDataSet.h"
#include "hub/QuestDataSet.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StageAbsentManager.h"
#include "player/StoryDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::Json;
namespace json = platform::json;

constexpr const char* kGameLoginTag = "GameLogin";

const bool kGameLoginReset = platform::onReset([] { GameLogin::reset(); });

// One hand-over: the setter it reaches and the reply key it reads.
struct Step {
    enum class When { present, always };

    const char* name;  // the receiving setter; also the key of GameLogin::unhandled
    const char* key;   // nullptr: the step reads no key
    When when;
    bool needsPlayer;                   // skipped (logged) while there is no current player
    void (*apply)(const Json* value);   // nullptr: the data set is not built yet; value null when absent
};

constexpr auto present = Step::When::present;
constexpr auto always = Step::When::always;

void runSteps(const Json& source, std::span<const Step> steps) {
    for (const Step& step : steps) {
        const Json* value = step.key ? json::find(source, step.key) : nullptr;
        if (!value && step.when == present) continue;
        if (step.needsPlayer && !PlayerDataSet::player) {
            Log::w(kGameLoginTag, step.name, "skipped: no player record");
            continue;
        }
        GameLogin::stepsRun.push_back(step.name);
        if (!step.apply) {
            Log::w(kGameLoginTag, step.name, "not handled yet");
            GameLogin::unhandled[step.name] = value ? *value : Json();
            continue;
        }
        try {
            step.apply(value);
        } catch (const std::runtime_error& e) {
            Log::e(kGameLoginTag, step.name, "unreadable value, skipped", e.what());
        }
    }
}

void applyDeactivatedPlayer(const Json* v) {
    if (!v->is_object()) {
        Log::w(kGameLoginTag, "deactivated_player is not an object", json::excerpt(*v));
        return;
    }
    GameLogin::deactivatedPlayer = Bean::makeBean<GameLogin::DeactivatedPlayer>(*v);
}

// The login is done once it has given a player; without one the title stays and offers a retry.
void endLogin(const Json*) {
    if (!PlayerDataSet::player) {
        Log::e(kGameLoginTag, "the login reply gave no readable player, login failed");
        if (GameLogin::unusableReply) GameLogin::unusableReply();
        return;
    }
    Lock::end("title");
}

// "login_data", in this order.
const Step kLoginSteps[] = {
    {"TimeControl.setServerTime", "server_time", present, false,
     [](const Json* v) { TimeControl::setServerTime(json::toLong(*v, "server_time")); }},
    {"MailDataSet.new_mail_exist", "new_mail", present, false,
     [](const Json* v) { MailDataSet::new_mail_exist(json::toBool(*v, "new_mail")); }},
    {"EtcDataSet.setDailyRewardAvailable", "daily_reward_available", present, false,
     [](const Json* v) { EtcDataSet::setDailyRewardAvailable(json::toBool(*v)); }},
    {"PlayerDataSet.didInapp", "did_inapp", present, false,
     [](const Json* v) { PlayerDataSet::didInapp = json::toBool(*v, "did_inapp"); }},
    {"PlayerDataSet.goldBoxLeft", "gold_box_left", present, false,
     [](const Json* v) { PlayerDataSet::goldBoxLeft = json::toInt(*v, "gold_box_left"); }},
    {"HeroDataSet.gemEventLevel/gemEventMultiplier", "dragon_gem_event", present, false, nullptr},
    {"GameLogin.procGameData", "game_data", present, false, [](const Json* v) { GameLogin::procGameData(*v); }},
    {"GameLogin.deactivatedPlayer", "deactivated_player", present, false, applyDeactivatedPlayer},
    {"StageAbsentManager.chkLoginSfgUpdateAt", nullptr, always, true,
     [](const Json*) { StageAbsentManager::chkLoginSfgUpdateAt(*PlayerDataSet::player); }},
    {"QuestDataSet.questAval", "quest_aval", present, false,
     [](const Json* v) { QuestDataSet::questAval = json::toBool(*v, "quest_aval"); }},
    {"QuestDataSet.eventQuestAval", "event_quest_aval", present, false,
     [](const Json* v) { QuestDataSet::eventQuestAval = json::toBool(*v, "event_quest_aval"); }},
    {"Setting.bannerUrl", "banner_url", present, false,
     [](const Json* v) { Setting::bannerUrl = json::toText(*v, "banner_url").value_or(""); }},
    {"EtcDataSet.setIsOpenCoupon", "open_coupon_versions", always, false,
     [](const Json* v) { EtcDataSet::setIsOpenCoupon(v ? json::toText(*v, "open_coupon_versions").value_or("") : ""); }},
    {"StageAbsentManager.setSfggTick", "sfggm_tick", present, false,
     [](const Json* v) { StageAbsentManager::setSfggTick(json::toInt(*v, "sfggm_tick")); }},
    {"StatManager.updateGuild", "guild_level", present, false,
     [](const Json* v) { StatManager::updateGuild(json::toInt(*v, "guild_level")); }},
    {"GuildDataSet.setGuildWelfareList", "guild_welfare_list", present, false,
     [](const Json* v) { GuildDataSet::setGuildWelfareList(*v); }},
    {"QuestDataSet.setClearedQuestList", "cleared_quest_list", present, false,
     [](const Json* v) { QuestDataSet::setClearedQuestList(v); }},
    {"TowerDataSet.login_best_floor", "tower_floor", present, false,
     [](const Json* v) { TowerDataSet::login_best_floor = json::toInt(*v, "tower_floor"); }},
    {"TowerDataSet.login_deck", "tower_deck", present, false, nullptr},
    {"GuildDataSet.login_in_guild", "is_in_guild", present, false,
     [](const Json* v) { GuildDataSet::login_in_guild = json::toInt(*v, "is_in_guild") > 0; }},
    {"PassDataSet.SetPlayerPassContents", "player_pass_contents", present, false, nullptr},
    {"PassDataSet.SetPlayerPassSeason", "player_pass_season", present, false, nullptr},
    // After the keys, always.
    {"ArenaDataSet.setPartyList", nullptr, always, false, nullptr},
    {"DungeonDataSet.setCurrentParty", nullptr, always, false, nullptr},
    {"TowerDataSet.setCurrentParty", nullptr, always, false, nullptr},
    {"GuardianDataSet.getPartyList", nullptr, always, true,
     [](const Json*) { GuardianDataSet::getPartyList(PlayerDataSet::player->current_guardian_deck, 1); }},
    // After the tower, guild and deck steps, whose values a new quest's count starts from.
    {"StoryDataSet.setGuideQuestInfo", "guide_quest_id", present, false,
     [](const Json* v) { StoryDataSet::setGuideQuestInfo(json::toInt(*v, "guide_quest_id")); }},
    {"MarketDataSet.setNewbieProductView", "market_product_view", always, false, nullptr},
    {"AnalyticsMessagingService.UpdateFCMToken", nullptr, always, false,
     [](const Json*) { AnalyticsMessagingService::UpdateFCMToken(); }},
    {"Lock.end(title)", nullptr, always, false, endLogin},
};

// "game_data", in this order; the device flag first, since the player, guardian and mine setters read it.
const Step kGameDataSteps[] = {
    {"GameLogin.is_different_device", "is_different_device", present, false,
     [](const Json* v) { GameLogin::is_different_device = json::toBool(*v, "is_different_device"); }},
    {"PlayerDataSet.setPlayer", "player", present, false,
     [](const Json* v) { PlayerDataSet::setPlayer(*v); }},
    {"log player", "player", always, false,
     [](const Json* v) { Log::i(kGameLoginTag, "player", v ? json::excerpt(*v) : std::string("null")); }},
    {"RecruitDataSet.setRecruit", "recruit", present, false, nullptr},
    {"GuardianDataSet.setGuardianData", "guardian_data", present, true,
     [](const Json* v) { GuardianDataSet::setGuardianData(*v, false); }},
    {"CommandCenterDataSet.setResearchData", "research_data", present, false,
     [](const Json* v) { CommandCenterDataSet::setResearchData(*v); }},
    {"CommandCenterDataSet.setMineData", "mine_data", present, false, nullptr},
    {"EquipmentDataSet.setEquipmentData", "equipment_data", present, false,
     [](const Json* v) { EquipmentDataSet::setEquipmentData(*v, false); }},
    {"DungeonDataSet.setDungeonData", "dungeon_data", present, false, nullptr},
    {"TowerDataSet.setTowerData", "tower_data", present, false, nullptr},
    {"ShopDataSet.setPlayerShop[equipment_store_data]", "equipment_store_data", present, false, nullptr},
    {"ShopDataSet.setPlayerShop[honor_store_data]", "honor_store_data", present, false, nullptr},
    {"ShopDataSet.setPlayerShop[treasure_store_data]", "treasure_store_data", present, false, nullptr},
    {"DirectionDataSet.setTutorialData", "tutorial_data", present, false,
     [](const Json* v) { DirectionDataSet::setTutorialData(*v); }},
    {"PlayerDataSet.setGameSpeedData", "game_speed_data", present, false,
     [](const Json* v) { PlayerDataSet::setGameSpeedData(*v, false); }},
    {"PlayerDataSet.setSaveData", "save_data", present, false,
     [](const Json* v) { PlayerDataSet::setSaveData(*v); }},
    {"DirectionDataSet.setPlayerCutScene", "player_cut_scene", present, false,
     [](const Json* v) { DirectionDataSet::setPlayerCutScene(v); }},
    {"DmonDataSet.setDmonData", "dmon_data", present, false,
     [](const Json* v) { DmonDataSet::setDmonData(*v); }},
    {"InventionDataSet.setInventionData", "invention_data", present, false,
     [](const Json* v) { InventionDataSet::setInventionData(*v); }},
    {"DispatchDataSet.setLoginDispatchData", "dispatch_data", present, false, nullptr},
    {"PlayerDataSet.setPlayerStamp", "player_stamp", present, false,
     [](const Json* v) { PlayerDataSet::setPlayerStamp(v); }},
    {"PlayerDataSet.setContentOpenList", "content_open_data", present, false,
     [](const Json* v) { PlayerDataSet::setContentOpenList(json::find(*v, "content_open_model_list")); }},
    {"GuardianClothesDataSet.setGuardianClothesDic/setPlayerGuardianClothes, "
     "StatManager.updateGuardianClothes",
     "guardian_clothes_data", present, false,
     [](const Json* v) { GuardianClothesDataSet::setLoginData(*v); }},
    {"StatManager.procAll", nullptr, always, false, [](const Json*) { StatManager::procAll(); }},
};

}  // namespace

GameLogin::DeactivatedPlayer::DeactivatedPlayer() {
    static const bool kInit =
        Bean::initBean<DeactivatedPlayer>({{"deactivation_at_tick", &DeactivatedPlayer::deactivation_at_tick}});
    (void)kInit;
}

void GameLogin::gameServerLogin() {
    Comm::request(
        Comm::Type::main, "auth/Login",
        [](const Response& res) {
            if (res.json) {
                gameLoginLoaded(*res.json);
            } else {
                Log::w(kGameLoginTag, "login reply without a JSON body, ignored");
                if (unusableReply) unusableReply();
            }
        },
        Setting::getParamForGameLogin());
}

void GameLogin::gameLoginLoaded(const Json& json) {
    Log::i(kGameLoginTag, json::excerpt(json));
    const Json* loginData = json::find(json, "login_data");
    if (!loginData || !loginData->is_object()) {
        Log::w(kGameLoginTag, "login reply without login_data, ignored");
        if (unusableReply) unusableReply();
        return;
    }
    deactivatedPlayer.reset();
    is_different_device = false;
    unhandled.clear();
    stepsRun.clear();
    runSteps(*loginData, kLoginSteps);
}

void GameLogin::procGameData(const Json& game_data_json) {
    runSteps(game_data_json, kGameDataSteps);
}

void GameLogin::reset() {
    deactivatedPlayer.reset();
    is_different_device = false;
    unhandled.clear();
    stepsRun.clear();
    unusableReply = nullptr;
}

}  // namespace game
