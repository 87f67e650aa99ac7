// What the resource bar shows of the guild: its welfare points, the bar's gear (none without a guild).
#include "guild/GuildDataSet.h"
#include "player/ResourceBarUI.h"

namespace game {
namespace {

const bool kGuildResourceBarGear = ResourceBarUI::gearAmount.provide([] {
    const auto& guild = GuildDataSet::curPlayerGuild;
    return guild ? guild->welfare_point : BigDouble();
});

}  // namespace
}  // namespace game
