// Process-wide player state.
#include "player/PlayerDataSet.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/util/ZUtil.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Keeps the current player's record and the account-wide data around it, and passes parts of them
// to other modules. The login steps registered at the end hand pieces of the server's answer to
// the setters here: setPlayer refreshes the record or replaces it for another account, and
// setGameSpeedData replaces the server's speed grants and picks the strongest one again. Two
// providers let the progress snapshot read the current player, and initModel loads the constant
// tables. All of it is static state, which reset() empties.
const bool kPlayerDataSetReset = platform::onReset([] { PlayerDataSet::reset(); });

// The progress snapshot carries the current player's stage, stamp, flask and gold.
const bool kSnapshotPlayer = ZUtil::snapshotPlayer.provide([]() -> std::optional<ZUtil::SnapshotPlayer> {
    const auto& player = PlayerDataSet::player;
    if (!player) return std::nullopt;
    return ZUtil::SnapshotPlayer{player->id, player->stage(), player->sfg_update_at(), player->flask(),
                                 player->gold()};
});
const bool kSnapshotPlayerId = ZUtil::snapshotPlayerId.provide([]() -> std::optional<int> {
    const auto& player = PlayerDataSet::player;
    return player ? std::optional<int>(player->id) : std::nullopt;
});

}  // namespace

std::shared_ptr<Player> PlayerDataSet::player;

// Returns a new list with the local grants in front, an order that decides ties in
// updateMaxSpdTimeScale.
std::vector<std::shared_ptr<GameSpeed>> PlayerDataSet::getGameSpeedUpList() {
    std::vector<std::shared_ptr<GameSpeed>> list = local_game_speed_list;
    list.insert(list.end(), game_speed_list.begin(), game_speed_list.end());
    return list;
}

// Stores the grant without choosing again, so it has no effect on the speed until
// updateMaxSpdTimeScale runs.
void PlayerDataSet::addLocalSpeedUpData(std::shared_ptr<GameSpeed> grant) {
    if (grant) local_game_speed_list.push_back(std::move(grant));
}

void PlayerDataSet::updateMaxSpdTimeScale(bool force_to_speedup) {
    const double now = platform::FrameLoop::time();
    // A grant ends at the very moment now reaches end_game_time. Null entries count as ended too,
    // which is why the loop below can dereference every candidate.
    auto ended = [now](const std::shared_ptr<GameSpeed>& g) { return !g || g->end_game_time <= now; };
    std::erase_if(game_speed_list, ended);
    std::erase_if(local_game_speed_list, ended);
    const auto candidates = getGameSpeedUpList();
    if (candidates.empty()) {
        max_game_spd_data.reset();
        return;
    }
    // The strict comparison keeps the earliest of equal scales: for 2, 3, 3 the second entry is
    // chosen, so a local grant wins over a server grant of the same scale.
    auto best = candidates.front();
    for (const auto& g : candidates)
        if (g->time_scale > best->time_scale) best = g;
    // Compared by pointer and before the assignment. setGameSpeedData builds new objects each
    // time, so a server grant that is sent again and chosen again counts as changed.
    const bool changed = best != max_game_spd_data;
    max_game_spd_data = best;
    // A stored setting above 0 turns the speed-up on by itself; force_to_speedup does so only when
    // the chosen grant has changed, so a forced call that picks the same object leaves the
    // player's setting in charge.
    const bool on = platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, 0) > 0 || (force_to_speedup && changed);
    GameMain::setGameSpeedUp(on, true);
}

void PlayerDataSet::setPlayer(const platform::json::Value& json) {
    if (!json.isObject()) {
        Log::w("PlayerDataSet", "setPlayer: not an object", platform::json::excerpt(json));
        return;
    }
    const platform::json::Value id = json.find("id");
    if (player) {
        // An object without an id is taken to be about the current player. The record is filled in
        // place, so holders of the shared pointer see the new values.
        if (!id.present() || id.toInt("id") == player->id) {
            player->fillData(json);
            return;
        }
        // Another account: its own record, and none of the previous player's guardians or queued levels.
        Log::i("PlayerDataSet", "player", player->id, "replaced by another account");
        forgetAccountGuardians();
        ZUtil::level_up_guardian_dict.clear();
        ZUtil::level_up_miner_dict.clear();
    }
    auto created = std::make_shared<Player>();
    // Set before fillData, which never reads the id itself but builds its store keys and
    // bookkeeping entries from it; otherwise the progress would be reconciled under id 0.
    if (id.present()) created->id = id.toInt("id");
    created->fillData(json);
    // Published after the fill, so if the fill throws, player still points to what it did before.
    // While the fill runs, recomputeStats has to use the record it is given, because this pointer
    // does not yet lead to it.
    player = std::move(created);
}

bool PlayerDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = json.find("player_model_set");
    if (!set.isObject()) {
        Log::e("PlayerDataSet", "the table set has no object \"player_model_set\"");
        return false;
    }
    std::shared_ptr<StampConstModel> stamp;
    if (const platform::json::Value v = set.find("stamp_const_model"); v.present())
        stamp = Bean::makeBean<StampConstModel>(v);
    decltype(contentOpenModelDic) dict;
    if (const platform::json::Value list = set.find("content_open_model_list"); list.present()) {
        auto rows = Bean::makeBeanList<ContentOpenModel>(list);
        dict.reserve(rows.size());
        for (auto& row : rows) {
            // A row without a content type has no key to be found by, so it is left out of the
            // table.
            if (!row->contentType) continue;
            if (!dict.emplace(*row->contentType, row).second)
                Log::e("PlayerDataSet", "content type listed twice, later row dropped", row->type);
        }
    }
    // Both tables are put in place after everything has been read, so a throw on the way leaves
    // the earlier pair whole. A member the set lacks still replaces its table, with null or with
    // an empty one.
    stampConstModel = std::move(stamp);
    contentOpenModelDic = std::move(dict);
    return true;
}

std::shared_ptr<ContentOpenModel> PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType type) {
    const auto it = contentOpenModelDic.find(type);
    return it == contentOpenModelDic.end() ? nullptr : it->second;
}

void PlayerDataSet::setContentOpenList(const platform::json::Value& json) {
    // Anything but an array leaves no list at all, which stays distinct from the empty list that
    // an empty array gives.
    if (!json.isArray()) {
        contentOpenList.reset();
        return;
    }
    contentOpenList = Bean::makeBeanList<ContentOpenModel>(json);
}

void PlayerDataSet::setPlayerStamp(const platform::json::Value& json) {
    if (!json.isObject()) return;
    playerStamp = Bean::makeBean<PlayerStamp>(json);
    // Runs after playerStamp is replaced, so a callback that reads it finds the new stamp. It runs
    // again at each stamp that has adv_removed at 1.
    if (playerStamp->adv_removed == 1) Updater::runCallback(Updater::CallbackKey::RemoveAd);
}

int32_t PlayerDataSet::getGuildId() {
    // The id from joinedGuildId comes first and the record's guild_id is the fallback; with no
    // player either, the answer is 0, which means no guild.
    if (const auto joined = joinedGuildId()) return *joined;
    return player ? player->guild_id : 0;
}

void PlayerDataSet::setGameSpeedData(const platform::json::Value& json, bool force_to_speedup) {
    const platform::json::Value list = json.find("game_speed_data_list");
    if (!list.present()) return;  // the previous grants stay
    auto grants = Bean::makeBeanList<GameSpeed>(list);
    // The end times must be set before updateMaxSpdTimeScale, which drops grants by them. The
    // local grants are kept in their own list and survive the replacement below.
    for (const auto& g : grants) g->setEndTime();
    game_speed_list = std::move(grants);
    updateMaxSpdTimeScale(force_to_speedup);
}

void PlayerDataSet::setSaveData(const platform::json::Value& json) {
    if (const platform::json::Value v = json.find("last_save_time"); v.present())
        last_save_time = v.toLong("last_save_time");
}

void PlayerDataSet::reset() {
    player.reset();
    didInapp = false;
    goldBoxLeft = 0;
    last_save_time = 0;
    player_mileage = 0;
    current_month_mileage = 0;
    stampConstModel.reset();
    contentOpenModelDic.clear();
    contentOpenList.reset();
    playerStamp.reset();
    duplicateNickname.clear();
    game_speed_list.clear();
    local_game_speed_list.clear();
    max_game_spd_data.reset();
}

namespace {

// The login hand-over steps this data set receives.
const bool kPlayerDataSetLoginSteps = GameLogin::addSteps({
    {"PlayerDataSet.didInapp",
     [](const platform::json::Value& v) { PlayerDataSet::didInapp = v.toBool("did_inapp"); }},
    {"PlayerDataSet.goldBoxLeft",
     [](const platform::json::Value& v) { PlayerDataSet::goldBoxLeft = v.toInt("gold_box_left"); }},
    {"PlayerDataSet.setPlayer",
     [](const platform::json::Value& v) { PlayerDataSet::setPlayer(v); }},
    {"PlayerDataSet.setGameSpeedData",
     [](const platform::json::Value& v) { PlayerDataSet::setGameSpeedData(v, false); }},
    {"PlayerDataSet.setSaveData",
     [](const platform::json::Value& v) { PlayerDataSet::setSaveData(v); }},
    {"PlayerDataSet.setPlayerStamp",
     [](const platform::json::Value& v) { PlayerDataSet::setPlayerStamp(v); }},
    {"PlayerDataSet.setContentOpenList",
     [](const platform::json::Value& v) { PlayerDataSet::setContentOpenList(v.find("content_open_model_list")); }},
});
// Looks at the pointer when it is called, not at registration, so it holds once setPlayer has
// stored a record.
const bool kPlayerDataSetPlayerCheck = GameLogin::addPlayerCheck([] { return PlayerDataSet::player != nullptr; });
const bool kPlayerDataSetLoader = ModelControl::addLoader("player", PlayerDataSet::initModel);

}  // namespace

}  // namespace game
