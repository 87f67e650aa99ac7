// Field table of the guardian record, its device-held level and awaken level, and its definition look-up.
#include "guardians/data/Guardian.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"

namespace game {

Guardian::Guardian() {
    static const bool kInit = Bean::initBean<Guardian>({{"player_id", &Guardian::player_id},
                                                        {"guardian_type", &Guardian::guardian_type},
                                                        {"grade", &Guardian::grade},
                                                        {"rank", &Guardian::rank},
                                                        {"reinforcement", &Guardian::reinforcement},
                                                        {"transcendence", &Guardian::transcendence},
                                                        {"transforce", &Guardian::transforce},
                                                        {"party_one", &Guardian::party_one},
                                                        {"party_two", &Guardian::party_two},
                                                        {"party_three", &Guardian::party_three},
                                                        {"war_party", &Guardian::war_party},
                                                        {"arena_party", &Guardian::arena_party},
                                                        {"island_one", &Guardian::island_one},
                                                        {"island_two", &Guardian::island_two},
                                                        {"is_has_ally", &Guardian::is_has_ally},
                                                        {"invention1", &Guardian::invention1},
                                                        {"invention2", &Guardian::invention2},
                                                        {"clothes_id", &Guardian::clothes_id}});
    (void)kInit;
}

void Guardian::setdata(const Json& json) {
    setGuardianData(json);
    if (auto self = weak_from_this().lock()) StatManager::updateGuardian(self);
}

int Guardian::getShotObjectId() const {
    const auto m = model();
    return (m && !m->shot_list.empty()) ? m->shot_list.front() : 0;
}

StatDict Guardian::getStatData(int level_incre) {
    return calcStatData(level() - 1 + level_incre, awaken(), reinforcement);
}

StatDict Guardian::getStatData(int level_fix, int reinforcement_fix) {
    const int n = level_fix - 1;
    return calcStatData(n, (n / 100) * 100, reinforcement_fix < 0 ? reinforcement : reinforcement_fix);
}

namespace {

// 123.8099 and 1.05 as the single-precision constants they are in the formula.
const BigDouble kHundredStep(static_cast<double>(123.8099f));
const BigDouble kLevelStep(static_cast<double>(1.05f));

BigDouble growth(int n, int a, int r) {
    const BigDouble reinforce = BigDouble::fromFloat(1.0f + 0.1f * static_cast<float>(r));
    return BigDouble::Pow(kHundredStep, n / 99) * BigDouble::Pow(kLevelStep, n % 99) *
           BigDouble::Pow(BigDouble(2.0), a / 100) * BigDouble::Pow(kLevelStep, r) * reinforce;
}

}  // namespace

StatDict Guardian::calcStatData(int n, int a, int r) {
    StatDict stats;
    const auto m = model();
    if (!m) {
        Log::w("Guardian", "no definition, no base stats", guardian_type);
        return stats;
    }
    BigDouble atk_factor = BigDouble::One;
    BigDouble hp_factor = BigDouble::One;
    if (auto t = GuardianDataSet::getTranscendenceModel(m->grade, transcendence)) {
        atk_factor = BigDouble(static_cast<double>(1.0f + static_cast<float>(t->attack_bonus) / 100.0f));
        hp_factor = BigDouble(static_cast<double>(1.0f + static_cast<float>(t->health_bonus) / 100.0f));
    }
    const BigDouble g = growth(n, a, r);
    stats.set(Stat::attack, BigDouble(m->attack) * g * atk_factor);
    stats.set(Stat::health, BigDouble(m->health) * g * hp_factor);
    stats.set(Stat::defense, BigDouble(m->defense));
    stats.set(Stat::magic_resist, BigDouble(m->magic_resist));
    stats.set(Stat::attack_speed, BigDouble(m->attack_speed));
    stats.set(Stat::attack_range, BigDouble(m->attack_range));
    stats.set(Stat::move_speed, BigDouble(m->move_speed));
    stats.set(Stat::critical_chance, BigDouble(m->critical_rate));
    stats.set(Stat::critical_damage, BigDouble(m->critical_damage));
    stats.set(Stat::evade, BigDouble(m->evade));
    level_plus_one_attack = BigDouble(m->attack) * growth(n + 1, a, r) * atk_factor;
    return stats;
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
    model_.reset();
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

int Guardian::getAwakenValue() const {
    const auto row = model();
    return row ? std::max(0, grade - row->grade) : 0;
}

std::string Guardian::getSkinKey() const {
    const int awaken_value = getAwakenValue();
    if (awaken_value < 1 || rank < 2) return "normal";
    if (awaken_value == 1) return "awaken_01";
    if (awaken_value == 2) return "awaken_02";
    return "normal";
}

}  // namespace game
