// A content-unlock row: which content, and the hero level or rebirth count that opens it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

class ContentOpenModel : public Bean {
public:
    enum class ContentType {
        DUNGEON, GUARDIAN, PVP, PYRAMID, DMON_WORLD, PIRATE, CONTINUE, BROKEN_WORLD, GUILD_WELFARE, HUE_AGENCY
    };
    enum class LimitType { LEVEL, REBIRTH_COUNT };

    ContentOpenModel();

    std::string type;  // the content type's name, as contentType
    std::optional<ContentType> contentType;  // none for a name not in the list
    LimitType limit_type = LimitType::LEVEL;
    int32_t limit_value = 0;
    int64_t new_update_at = 0;

    // The plain fields, then contentType and limit_type from their names or numbers.
    void setdata(const platform::json::Value& json) override;

    // Still locked: before new_update_at (when set), else below the level or rebirth count.
    bool isLock() const;
    // The toast of a locked content: the opening date, else the level or rebirth count needed.
    std::string getMsg() const;

    static std::optional<ContentType> contentTypeOf(const std::string& name);
};

}  // namespace game
