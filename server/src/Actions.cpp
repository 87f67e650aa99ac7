// Built-in handlers: actions whose reply depends on the moment or on the request.
#include "Actions.h"

#include <memory>

#include "ArenaActions.h"
#include "ChatActions.h"
#include "ClothesActions.h"
#include "CommandCenterActions.h"
#include "DelCorpActions.h"
#include "DmonActions.h"
#include "DispatchActions.h"
#include "DungeonActions.h"
#include "EquipmentActions.h"
#include "EtcActions.h"
#include "GameServer.h"
#include "GuardianActions.h"
#include "GuildActions.h"
#include "GuildbossActions.h"
#include "HeroActions.h"
#include "InventionActions.h"
#include "InventionDungeonActions.h"
#include "LimitedDungeonActions.h"
#include "MailActions.h"
#include "MarketActions.h"
#include "ModelActions.h"
#include "PlayerActions.h"
#include "QuestActions.h"
#include "RankingActions.h"
#include "RecruitActions.h"
#include "StoryActions.h"
#include "TowerActions.h"
#include "VexaActions.h"
#include "WarActions.h"

namespace server {

namespace {

// The request's fields are not read. The time is taken on each call, which is why a fixed data
// file could not give this reply.
Reply checkServerTime(const Fields&) {
    return Reply::json({{"check_server_time_response", {{"current_tick", nowSeconds()}}}});
}

}  // namespace

// Takes the server by reference and leaves the handlers to one register function per area. A new
// area needs its own call here. The order matters where two areas share something, as noted at the
// lines concerned.
void registerActions(GameServer& server) {
    // The one handler set directly here; the others are left to the register functions.
    server.setHandler("etc/CheckServerTime", checkServerTime);
    registerVexaActions(server);
    registerModelActions(server);
    registerPlayerActions(server);
    registerEtcActions(server);
    registerMailActions(server);
    registerStoryActions(server);
    // Made once and handed to the two registrations that follow, so both work on the same object.
    // Shared ownership lets a handler keep it after this function has returned. It has to be
    // created before either of them is called.
    const auto eventPages = std::make_shared<EventPageSources>();
    registerQuestActions(server, eventPages);
    // Must be given the same eventPages as the quest actions; a second object would split what the
    // two share.
    registerLimitedDungeonActions(server, eventPages);
    registerArenaActions(server);
    registerTowerActions(server);
    registerDelCorpActions(server);
    registerDmonActions(server);
    registerGuardianActions(server);
    registerHeroActions(server);
    registerEquipmentActions(server);
    registerClothesActions(server);
    registerInventionActions(server);
    registerInventionDungeonActions(server);
    registerMarketActions(server);
    registerDispatchActions(server);
    registerDungeonActions(server);
    registerRecruitActions(server);
    registerCommandCenterActions(server);
    registerChatActions(server);  // before the guild world, which adds lines to the fresh store
    registerGuildActions(server);
    registerRankingActions(server);
    registerGuildbossActions(server);
    registerWarActions(server);
}

}  // namespace server
