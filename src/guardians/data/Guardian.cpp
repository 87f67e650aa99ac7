// Field table of the guardian record, its device-held level and awaken level, and its definition look-up.
#include "guardians/data/Guardian.h"

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {

Guardian::Guardian() {
    static const bool kInit =
        Bean::initBean<Guardian>({{"guardian_type", &Guardian::guardian_type},
                                  {"rank", &Guardian::rank},
                                  {"is_has_ally", &Guardian::is_has_ally},
                                  {"party_one", &Guardian::party_one},
                                  {"party_two", &Guardian::party_two},
                                  {"party_three", &Guardian::party_three}});
    (void)kInit;
}

std::optional<std::string> Guardian::storeKey(const char* suffix) const {
    const auto player = PlayerDataSet::player;
    if (!player) return std::nullopt;
    return std::to_string(player->id) + "_" + guardian_type + suffix;
}

int Guardian::read(const char* suffix, int default_value) const {
    const auto key = storeKey(suffix);
    return key ? DataManager::GetInt(*key, default_value) : default_value;
}

void Guardian::write(const char* suffix, int value) {
    const auto key = storeKey(suffix);
    if (!key) {
        Log::e("Guardian", "no signed-in player, value not stored", guardian_type, suffix, value);
        return;
    }
    DataManager::SetInt(*key, value);
    if (auto self = weak_from_this().lock()) {
        ZUtil::level_up_guardian_dict.put(guardian_type, std::move(self));
    } else {
        Log::e("Guardian", "record not shared, not queued for the snapshot", guardian_type);
    }
    PlayerDataSet::player->set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

void Guardian::store(const char* suffix, int value) {
    if (const auto key = storeKey(suffix)) DataManager::SetInt(*key, value);
}

void Guardian::setGuardianData(const Json& json) {
    Bean::setdata(json);
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::e("Guardian", "no current player, levels not read", guardian_type);
        return;
    }
    const Json* levelValue = platform::json::find(json, "level");
    const Json* awakenValue = platform::json::find(json, "awaken");
    const int serverLevel = levelValue ? platform::json::toInt(*levelValue, "level") : 0;
    const int serverAwaken = awakenValue ? platform::json::toInt(*awakenValue, "awaken") : 0;
    const bool first = !player->guardianSfgProcessed(guardian_type);
    if (!first || player->takesServerLevels()) {
        if (levelValue) store("_glevel", serverLevel);
        if (awakenValue) store("_gawaken", serverAwaken);
    } else if ((levelValue && serverLevel != level()) || (awakenValue && serverAwaken != awaken())) {
        if (auto self = weak_from_this().lock()) {
            ZUtil::level_up_guardian_dict.put(guardian_type, std::move(self));
        } else {
            Log::e("Guardian", "record not shared, not queued for the snapshot", guardian_type);
        }
    }
    if (first) player->setGuardianSfgProcessed(guardian_type);
}

bool Guardian::inParty(int deck) const {
    switch (deck) {
        case 1: return party_one;
        case 2: return party_two;
        case 3: return party_three;
        default: return false;
    }
}

int Guardian::level() const {
    return read("_glevel", 1);
}

void Guardian::set_level(int value) {
    write("_glevel", value);
}

int Guardian::awaken() const {
    return read("_gawaken", 0);
}

void Guardian::set_awaken(int value) {
    write("_gawaken", value);
}

std::shared_ptr<const GuardianModel> Guardian::model() const {
    if (!model_) model_ = GuardianDataSet::getModel(guardian_type);
    return model_;
}

}  // namespace game
