// The guild's gear as the guild popups' resource bars show it: the own guild's welfare points, shortened.
#pragma once

#include <optional>
#include <string>

#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "player/ResourceTexts.h"

namespace game {

// Without a guild: "0", or the text left as it stands when zeroWithoutGuild is false.
inline ResourceTexts::Value guildGearText(bool zeroWithoutGuild = true) {
    return [zeroWithoutGuild]() -> std::optional<std::string> {
        const auto own = GuildDataSet::getCurPlayerGuild();
        if (own) return ZUtil::getSimplifiedBigDouble(own->welfare_point, 0, 2);
        return zeroWithoutGuild ? std::optional<std::string>("0") : std::nullopt;
    };
}

// The gear text on its key.
inline void addGuildGearText(ResourceTexts& texts, platform::ui::Text* text, bool zeroWithoutGuild = true) {
    texts.add(Updater::CallbackKey::resource_change_player_gear, text, guildGearText(zeroWithoutGuild));
}

}  // namespace game
