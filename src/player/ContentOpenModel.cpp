// Reading of the content-unlock row.
#include "player/ContentOpenModel.h"

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"

namespace game {

// Reads a content-unlock row and answers whether its content is still locked and why. setdata
// fills the plain fields, then turns the type name and the limit kind into enums. isLock and
// getMsg both test the opening date before the limit, so the message names the condition that
// holds the lock.
ContentOpenModel::ContentOpenModel() {
    static const bool kInit = Bean::initBean<ContentOpenModel>({{"type", &ContentOpenModel::type},
                                                                {"limit_value", &ContentOpenModel::limit_value},
                                                                {"new_update_at", &ContentOpenModel::new_update_at}});
    (void)kInit;
}

std::optional<ContentOpenModel::ContentType> ContentOpenModel::contentTypeOf(const std::string& name) {
    // The position in this list becomes the enum value, so the order must match ContentType: "PVP"
    // at index 2 gives ContentType::PVP.
    static const char* const kNames[] = {"DUNGEON", "GUARDIAN", "PVP", "PYRAMID", "DMON_WORLD",
                                         "PIRATE", "CONTINUE", "BROKEN_WORLD", "GUILD_WELFARE", "HUE_AGENCY"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<ContentType>(i);
    return std::nullopt;
}

void ContentOpenModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    contentType = contentTypeOf(type);
    if (!contentType) Log::w("ContentOpenModel", "unknown content type", type);
    const platform::json::Value limit = json.find("limit_type");
    // Only a whole number names the kind by its number.
    if (limit.isInteger()) {
        const int v = static_cast<int>(platform::json::wrappedInteger(limit));
        // 1 means the rebirth count and 0 the level; another number, such as 5, also counts as the
        // level but is logged.
        limit_type = v == 1 ? LimitType::REBIRTH_COUNT : LimitType::LEVEL;
        if (v != 0 && v != 1) Log::w("ContentOpenModel", "unknown limit type", v);
    } else {
        // A row without this text falls back to the level, as does a text other than
        // "REBIRTH_COUNT".
        const std::string name = platform::json::getText(json, "limit_type").value_or("LEVEL");
        limit_type = name == "REBIRTH_COUNT" ? LimitType::REBIRTH_COUNT : LimitType::LEVEL;
    }
}

namespace {

// A time of 0 or below means no opening date. The comparison is strict, so the content opens at
// the exact second of the date.
bool beforeOpening(int64_t at) { return at > 0 && TimeControl::getServerConvertedTime2() < at; }

std::string withValue(const char* key, const std::string& value) {
    return Locale::getValueDataDefault(key, key, std::vector<std::string>{value});
}

}  // namespace

bool ContentOpenModel::isLock() const {
    if (beforeOpening(new_update_at)) return true;
    const Player* p = PlayerDataSet::player.get();
    // Without a player there is no level to compare, so only the date can lock the content.
    if (!p) return false;
    switch (limit_type) {
        // The limit itself is enough: with limit_value 30, level 29 is locked and level 30 is
        // open.
        case LimitType::LEVEL: return p->level < limit_value;
        case LimitType::REBIRTH_COUNT: return p->rebirth_count < limit_value;
    }
    return false;
}

std::string ContentOpenModel::getMsg() const {
    if (beforeOpening(new_update_at))
        return withValue("CONTENT_OPEN_DATE_MESSAGE", TimeControl::getTimeToStrUntilEndNotice(new_update_at));
    switch (limit_type) {
        case LimitType::LEVEL: return withValue("CONTENT_OPEN_LIMIT_LEVEL", ZUtil::commaInt(limit_value));
        case LimitType::REBIRTH_COUNT:
            return withValue("CONTENT_OPEN_LIMIT_REBIRTH_COUNT", ZUtil::commaInt(limit_value));
    }
    return "";
}

}  // namespace game
