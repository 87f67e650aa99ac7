// The stat registry: sources collected at login, the summary swapped on every change afterwards.
#include "stats/StatManager.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"

namespace game {
namespace {

const bool kStatManagerReset = platform::onReset([] { StatManager::reset(); });

}  // namespace

bool StatManager::own(int player_id) {
    const auto player = PlayerDataSet::player;
    return player && player->id == player_id;
}

bool StatManager::takeOut(StatData& total, const StatData* source) {
    if (!source) return true;
    if (source->holdsZeroFactor()) return false;
    total.neglect(source);
    return true;
}

void StatManager::dropPlayerSources() {
    const int owner = owner_player_id;
    reset();
    owner_player_id = owner;
}

void StatManager::updateStatDataDict(const std::string& key, SdPtr new_stat_data, SdDict& target_dict,
                                     SdPtr* target_stat_data) {
    SdPtr old;
    if (SdPtr* slot = target_dict.find(key)) {
        old = std::move(*slot);
        *slot = new_stat_data;
    } else {
        target_dict[key] = new_stat_data;
    }
    if (!target_stat_data || !all_processed) return;
    if (!*target_stat_data) *target_stat_data = std::make_shared<StatData>();
    if (!takeOut(**target_stat_data, old.get())) {
        *target_stat_data = createStatData(target_dict);
        return;
    }
    (*target_stat_data)->calculate(new_stat_data.get());
}

void StatManager::updateHero(const Player& player) {
    if (owner_player_id != 0 && owner_player_id != player.id) {
        Log::i("StatManager", "the player changed: sources of the former player dropped", owner_player_id,
               player.id);
        dropPlayerSources();
    }
    owner_player_id = player.id;
    bool exact = true;
    if (all_processed) exact = takeOut(*summarize_stat_data, hero_stat_data.get());
    hero_stat_data = std::make_shared<StatData>(player);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(hero_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("player");
}

// Every progress report carries the guild level and the welfare list: a source rebuilt with the same
// values leaves the summary and the cached results as they are.
void StatManager::updateGuild(int guild_level) {
    auto rebuilt = std::make_shared<StatData>(guild_level);
    if (!guild_stat_data || !guild_stat_data->sameValues(*rebuilt)) {
        bool exact = true;
        if (all_processed) exact = takeOut(*summarize_stat_data, guild_stat_data.get());
        guild_stat_data = std::move(rebuilt);
        if (all_processed) {
            if (exact)
                summarize_stat_data->calculate(guild_stat_data.get());
            else
                summarize_stat_data = summarize();
        }
        resetEndResult("guild");
    }
    Updater::runCallback(Updater::CallbackKey::invention_option_change);
}

void StatManager::updateGuild(const std::vector<std::shared_ptr<GuildWelfare>>& guild_welfare_list) {
    auto rebuilt = std::make_shared<StatData>(guild_welfare_list);
    if (guild_welfare_stat_data && guild_welfare_stat_data->sameValues(*rebuilt)) return;
    guild_welfare_stat_data = std::move(rebuilt);
    resetEndResult("guild_welfare");
}

void StatManager::updateGuardian(const std::shared_ptr<Guardian>& guardian) {
    if (!guardian || !own(guardian->player_id)) return;
    const std::string& key = guardian->guardian_type;
    updateStatDataDict(key, std::make_shared<StatData>(guardian, true), in_deck_guardian_stat_data_dict,
                       nullptr);
    bool exact = true;
    if (all_processed) exact = takeOut(*summarize_stat_data, guardian_stat_data.get());
    updateStatDataDict(key, std::make_shared<StatData>(guardian, false), guardian_stat_data_dict,
                       &guardian_stat_data);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(guardian_stat_data.get());
        else
            summarize_stat_data = summarize();
        if (auto dmon = DmonDataSet::getDmon(key)) updateDmon(dmon, guardian);
    }
    resetEndResult("guardian");
}

void StatManager::updateDmon(const std::shared_ptr<Dmon>& dmon, const std::shared_ptr<Guardian>& guardian) {
    if (!dmon || !own(dmon->player_id)) return;
    const std::string& key = dmon->dmon_type;
    updateStatDataDict(key, std::make_shared<StatData>(dmon, true, guardian), in_deck_dmon_stat_data_dict,
                       nullptr);
    bool exact = true;
    if (all_processed) exact = takeOut(*summarize_stat_data, dmon_stat_data.get());
    updateStatDataDict(key, std::make_shared<StatData>(dmon, false, guardian), dmon_stat_data_dict,
                       &dmon_stat_data);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(dmon_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("dmon");
}

void StatManager::updatePlayerResearch(const std::shared_ptr<PlayerResearch>& research) {
    if (!research || !own(research->player_id)) return;
    bool exact = true;
    if (all_processed) exact = takeOut(*summarize_stat_data, research_stat_data.get());
    updateStatDataDict(research->research_type, std::make_shared<StatData>(research), research_stat_data_dict,
                       &research_stat_data);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(research_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("research");
}

void StatManager::updateInvention(const std::shared_ptr<Invention>& invention) {
    if (!invention || !own(invention->player_id)) return;
    updateStatDataDict(std::to_string(invention->id), std::make_shared<StatData>(invention),
                       in_deck_invention_stat_data_dict, nullptr);
    resetEndResult("invention");
}

void StatManager::updateEquipment(const std::shared_ptr<Equipment>& equipment) {
    if (equipment && !own(equipment->player_id)) return;
    bool exact = true;
    if (all_processed) exact = takeOut(*summarize_stat_data, equipment_stat_data.get());
    if (equipment) {
        equipment_stat_data_dict[equipment->equipment_name] = std::make_shared<StatData>(equipment);
    } else {
        for (const auto& [name, item] : EquipmentDataSet::equipment_dict)
            equipment_stat_data_dict[name] = std::make_shared<StatData>(item);
    }
    if (all_processed) {
        equipment_stat_data = procEquipment(equipment_stat_data_dict);
        if (exact)
            summarize_stat_data->calculate(equipment_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("equipment");
}

void StatManager::updateGuardianClothes(const std::shared_ptr<GuardianClothes>& item) {
    if (item && !own(item->player_id)) return;
    const bool exact = takeOut(*summarize_stat_data, clothesStatData.get());
    if (item) {
        calculateClothes(*item);
    } else {
        for (const auto& c : GuardianClothesDataSet::getGuardianClothesList()) calculateClothes(*c);
    }
    clothesStatData = procClothes();
    if (exact)
        summarize_stat_data->calculate(clothesStatData.get());
    else
        summarize_stat_data = all_processed ? summarize() : std::make_shared<StatData>(*clothesStatData);
    if (item) resetEndResult("guardian_clothes");
}

void StatManager::calculateClothes(const GuardianClothes& item) {
    const auto model = item.getModel();
    if (!model) {
        Log::w("StatManager", "clothes without a model", item.clothes_id);
        return;
    }
    if (model->is_event) return;
    clothesStatDataDic[model->id] = std::make_shared<StatData>(item);
    for (const auto& row : GuardianClothesDataSet::getCompleteCollectionOptionList(model->id))
        clothesCollectionStatDataDic[row->collection_id] = std::make_shared<StatData>(*row);
}

StatManager::SdPtr StatManager::procClothes() {
    auto sd = std::make_shared<StatData>();
    for (const auto& [id, s] : clothesStatDataDic) sd->calculate(s.get());
    for (const auto& [id, s] : clothesCollectionStatDataDic) sd->calculate(s.get());
    return sd;
}

void StatManager::procAll() {
    guardian_stat_data = createStatData(guardian_stat_data_dict);
    equipment_stat_data = procEquipment(equipment_stat_data_dict);
    research_stat_data = createStatData(research_stat_data_dict);
    dmon_stat_data = createStatData(dmon_stat_data_dict);
    summarize_stat_data = summarize();
    all_processed = true;
}

StatManager::SdPtr StatManager::createStatData(const SdDict& sd_dict) {
    auto sd = std::make_shared<StatData>();
    for (const auto& [key, s] : sd_dict) sd->calculate(s.get());
    return sd;
}

StatManager::SdPtr StatManager::summarize() {
    return summarize(hero_stat_data.get(), guild_stat_data.get(), guardian_stat_data.get(),
                     equipment_stat_data.get(), research_stat_data.get(), dmon_stat_data.get(),
                     clothesStatData.get());
}

StatManager::SdPtr StatManager::summarize(const StatData* hero, const StatData* guild,
                                          const StatData* guardian, const StatData* equipment,
                                          const StatData* research, const StatData* dmon,
                                          const StatData* clothes) {
    auto sd = std::make_shared<StatData>();
    for (const StatData* s : {hero, guild, guardian, equipment, research, dmon, clothes}) sd->calculate(s);
    return sd;
}

StatManager::SdPtr StatManager::procEquipment(const SdDict& equipment_sd_dict,
                                              std::optional<int> equipment_deck) {
    auto sd = std::make_shared<StatData>();
    OrderedMap<int, int> counts;
    for (const auto& [name, s] : equipment_sd_dict) {
        sd->calculate(s.get());
        if (s->equipment &&
            (equipment_deck ? s->equipment->isEquipped(*equipment_deck) : s->equipment->isEquipped()))
            if (auto m = s->equipment->model()) ++counts[m->set_id];
    }
    for (const auto& [set_id, count] : counts) {
        auto set = EquipmentDataSet::getEquipmentSetModel(set_id);
        if (!set) continue;
        const std::pair<int, const std::string*> steps[] = {
            {2, &set->two_effect_id}, {4, &set->four_effect_id}, {6, &set->six_effect_id}};
        for (const auto& [need, id] : steps) {
            if (count < need) break;
            auto row = EquipmentDataSet::getEquipmentEffectModel(*id);
            if (!row) continue;
            sd->calculateOption(row->effect_type, row->target_type, std::nullopt,
                                BigDouble(static_cast<double>(row->effect_value)), true,
                                std::to_string(set_id) + " 장비 세트 효과 " + std::to_string(need));
        }
    }
    return sd;
}

void StatManager::resetEndResult(const std::string&) {
    end_sd.reset();
    end_guar_sd.reset();
    end_invention_sd.reset();
    end_dmon_sd.reset();
    result_stat_dict.reset();
    end_party_types.clear();
}

void StatManager::reset() {
    all_processed = false;
    owner_player_id = 0;
    hero_stat_data.reset();
    guild_stat_data.reset();
    guild_welfare_stat_data.reset();
    guardian_stat_data.reset();
    equipment_stat_data.reset();
    research_stat_data.reset();
    dmon_stat_data.reset();
    summarize_stat_data = std::make_shared<StatData>();
    for (SdDict* d : {&in_deck_guardian_stat_data_dict, &guardian_stat_data_dict, &equipment_stat_data_dict,
                      &research_stat_data_dict, &in_deck_dmon_stat_data_dict, &dmon_stat_data_dict,
                      &in_deck_invention_stat_data_dict})
        d->clear();
    clothesStatData = std::make_shared<StatData>();
    clothesStatDataDic.clear();
    clothesCollectionStatDataDic.clear();
    resetEndResult("reset");
    for (SdPtr* p : {&ff_end_sd, &ff_end_guar_sd, &ff_end_invention_sd, &ff_end_dmon_sd, &pirate_end_sd,
                     &pirate_end_guar_sd, &pirate_end_invention_sd, &pirate_end_dmon_sd, &tempo_end_sd,
                     &tempo_end_guar_sd, &tempo_end_invention_sd, &tempo_end_dmon_sd})
        *p = std::make_shared<StatData>();
    story_computations = 0;
    arena_summarize_stat_data_name.reset();
    arena_summarize_stat_data_contents.clear();
    arena_summarize_stat_data.reset();
    arena_in_deck_guardian_stat_data_dict.clear();
    arena_in_deck_invention_stat_data_dict.clear();
    arena_in_deck_dmon_stat_data_dict.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kStatManagerLoginSteps = GameLogin::addSteps({
    {"StatManager.updateGuild",
     [](const platform::json::Value& v) { StatManager::updateGuild(v.toInt("guild_level")); }},
    {"StatManager.procAll", [](const platform::json::Value&) { StatManager::procAll(); }},
});

}  // namespace

}  // namespace game
