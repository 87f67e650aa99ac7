// The start-up checks of what the contents register with the player's rules: every grant member,
// reward look-up, reward portrait build, story report member and guide-quest condition on its list
// once; a name registered twice or off the list an error, logged.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "dmons/DmonDataSet.h"
#include "platform/LogSink.h"
#include "player/GuideQuestModel.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "player/RewardSlot.h"
#include "player/StoryLogic.h"

namespace game::player_registrations_test {
namespace {

using Names = std::vector<std::string_view>;
using Errors = std::vector<std::string>;

struct List {
    const char* what;
    std::function<Errors()> check;
    std::function<Names()> names;  // the names the contents register, in the list's order
    Names expected;
    // Registers once more a name on the list, a name off the list and, where there is one, a name the
    // player applies itself.
    std::function<void()> misregister;
    Errors errors;
};

TEST(PlayerRegistrationsTest, EveryRegisteredNameIsOnItsListOnce) {
    const auto noMember = [](const platform::json::Value&, const platform::json::Value&) {};
    const auto noReport = [](const StageUpdateResponse&, const platform::json::Value&) {};
    const auto noSlot = [](RewardSlot&, const Reward&) { return false; };
    const List lists[] = {
        {"grant members",
         RewardResult::checkMembers,
         [] { return RewardResult::memberNames(true); },
         {"recruit", "player_mine", "dungeon_data", "tower_data", "player_dmon_dungeon", "player_arena",
          "war_player", "guardian_list", "equipment_list", "dmon_list", "player_guildboss",
          "player_invention", "player_limited_dungeon", "invention_list", "piece_list",
          "player_invention_dungeon", "player_guardian_clothes", "clothes_list"},
         [&] {
             RewardResult::addMember("dmon_list", {"Stray.dmons", noMember, std::nullopt});
             RewardResult::addMember("stray_list", {"Stray.list", noMember, std::nullopt});
             RewardResult::addMember("flask_data", {"Stray.flask", noMember, std::nullopt});
         },
         {"reward member registered twice: dmon_list",
          "reward member registered but not on the list: flask_data",
          "reward member registered but not on the list: stray_list"}},
        {"reward look-ups",
         Reward::checkLookups,
         Reward::lookupNames,
         {"equipment", "dmon", "invention", "clothes"},
         [] {
             Reward::addLookup("dmon", {});
             Reward::addLookup("guardian", {});
         },
         {"reward look-up registered twice: dmon",
          "reward look-up registered but not on the list: guardian"}},
        {"reward portrait builds",
         RewardSlot::checkBuilders,
         RewardSlot::builderNames,
         {"guardian", "soul_stone", "equipment", "invention"},
         [&] {
             RewardSlot::addBuilder("invention", noSlot);
             RewardSlot::addBuilder("dmon", noSlot);
         },
         {"reward slot build registered twice: invention",
          "reward slot build registered but not on the list: dmon"}},
        {"story report members",
         StoryLogic::checkReportMembers,
         [] { return StoryLogic::reportMemberNames(true); },
         {"EtcLogic.showUrgentNotice", "MailDataSet.new_mail_exist", "StatManager.updateGuild",
          "GuildDataSet.setGuildWelfareList"},
         [&] {
             StoryLogic::addReportMember("MailDataSet.new_mail_exist", noReport);
             StoryLogic::addReportMember("TimeControl.setServerTime", noReport);
         },
         {"story report member registered twice: MailDataSet.new_mail_exist",
          "story report member registered but not on the list: TimeControl.setServerTime"}},
        {"guide-quest conditions",
         GuideQuestConditions::check,
         GuideQuestConditions::names,
         {"miner_level", "guardian_level", "stage_deploy", "research_level", "guardian_count",
          "guardian_reinforce", "dungeon_deploy", "daily_quest", "arena_deploy", "dungeon_level",
          "equipment_reinforce", "tower_deploy", "tower_floor", "guild_join"},
         [] {
             GuideQuestConditions::add(GuideQuestType::tower_floor, {});
             GuideQuestConditions::add(GuideQuestType::hero_level, {});
         },
         {"guide quest condition registered twice: tower_floor",
          "guide quest condition registered but not on the list: hero_level"}},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        EXPECT_EQ(list.names(), list.expected);
        EXPECT_EQ(list.check(), Errors{});
    }
    // The registrations below live for the process: the checks end here for this program.
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        list.misregister();
        platform::LogCapture log;
        EXPECT_EQ(list.check(), list.errors);
        for (const std::string& error : list.errors) EXPECT_TRUE(log.contains(error)) << error;
    }
    // The first registration stays the one applied; a member off the list is never applied.
    RewardResult::setdata(
        nlohmann::json{{"dmon_list", {{{"dmon_type", "Mars"}, {"phase", 1}}}}, {"stray_list", 1}});
    ASSERT_NE(DmonDataSet::getDmon("Mars"), nullptr);
    EXPECT_EQ(DmonDataSet::getDmon("Mars")->phase, 1);
}

}  // namespace
}  // namespace game::player_registrations_test
