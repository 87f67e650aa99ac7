// The dungeons' members of a grant (the dungeon, the limited dungeon, the dispatch pieces) and what a
// dispatch piece grants, for the reward popup.
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "player/GetRewardPopup.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kDungeonRewardsMembers =
    RewardResult::addMember(
        "dungeon_data", {"DungeonDataSet.setDungeonData",
                         [](const json::Value& v, const json::Value&) { DungeonDataSet::setDungeonData(v); },
                         std::nullopt}) &&
    RewardResult::addMember(
        "player_limited_dungeon",
        {"LimitedDungeonDataSet.setPlayerLimitedDungeon",
         [](const json::Value& v, const json::Value&) { LimitedDungeonDataSet::setPlayerLimitedDungeon(v); },
         Updater::CallbackKey::resource_change_limited_dungeon_ticket}) &&
    RewardResult::addMember(
        "piece_list",
        {"DispatchDataSet.setPlayerPiece",
         [](const json::Value& v, const json::Value&) { DispatchDataSet::setPlayerPiece(v); }, std::nullopt});

const bool kDungeonRewardsPieceReward =
    GetRewardPopup::pieceReward.provide([](int pieceId) -> std::optional<Reward> {
        const PieceModel* piece = DispatchDataSet::getPieceModel(pieceId);
        return piece ? std::optional<Reward>(piece->reward) : std::nullopt;
    });

}  // namespace
}  // namespace game
