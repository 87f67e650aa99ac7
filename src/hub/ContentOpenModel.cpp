// Reading of the content-unlock row.
#include "hub/ContentOpenModel.h"

#include "core/foundation/Log.h"

namespace game {

// Turns one JSON row into a typed unlock record: the constructor binds the plain fields to their
// JSON keys once per process, and setdata lets Bean fill them before it derives the two enums from
// text.
ContentOpenModel::ContentOpenModel() {
    static const bool kInit = Bean::initBean<ContentOpenModel>({{"type", &ContentOpenModel::type},
                                                                {"limit_value", &ContentOpenModel::limit_value},
                                                                {"new_update_at", &ContentOpenModel::new_update_at}});
    (void)kInit;
}

std::optional<ContentOpenModel::ContentType> ContentOpenModel::contentTypeOf(const std::string& name) {
    // The position in this list is the enum value, so the order must match ContentType: "PVP" at
    // index 2 becomes the enumerator with value 2.
    static const char* const kNames[] = {"DUNGEON", "GUARDIAN", "PVP", "PYRAMID", "DMON_WORLD",
                                         "PIRATE", "CONTINUE", "BROKEN_WORLD", "GUILD_WELFARE", "HUE_AGENCY"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<ContentType>(i);
    return std::nullopt;
}

void ContentOpenModel::setdata(const Json& json) {
    Bean::setdata(json);
    // Reads type, so it must follow Bean::setdata; an unknown name leaves contentType empty.
    contentType = contentTypeOf(type);
    if (!contentType) Log::w("ContentOpenModel", "unknown content type", type);
    const std::string limit = platform::json::getText(json, "limit_type").value_or("LEVEL");
    // A missing text, or one other than REBIRTH_COUNT, ends as LEVEL.
    limit_type = limit == "REBIRTH_COUNT" ? LimitType::REBIRTH_COUNT : LimitType::LEVEL;
}

}  // namespace game
