// Stat work of a login and of the reads that follow: sources, procAll, story result, updates, queries.
#include <benchmark/benchmark.h>

#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// 100 guardians (10 in the story deck) with promotions and passives, 60 equipment items, 20 researches,
// 30 dmons and 20 inventions.
void setUpPlayer() {
    // The data sets are static and BM_LoginStatWork calls this function again in every pass, so
    // the reset comes first, before the save file is opened and the containers are filled.
    platform::resetAll();
    DataManager::initDataManager();  // the save file is open long before a login
    auto player = std::make_shared<Player>();
    player->id = 1;
    player->level = 20;
    player->current_guardian_deck = 1;
    player->current_equipment_deck = 1;
    PlayerDataSet::player = player;
    auto cost = std::make_shared<PromotionCostValueModel>();
    cost->guardian_grade = 3;
    cost->current_rank = 2;
    cost->attack_bonus = 10;
    // Keyed by grade, then rank. The guardians below are all grade 3 and rank 2, so this one row
    // serves the whole hundred.
    GuardianDataSet::promotion_cost_value_model_dict[3][2] = cost;
    auto effect = std::make_shared<PromotionEffectModel>(1, "Attack Stun", "Normal Attack", 10, 1.5f, "Me");
    GuardianDataSet::promotion_effect_model_dict[1] = effect;
    // The dictionary key repeats the id given to the constructor. The promotion rows below refer
    // to effect 1 through effect_id and to effect 2 through possession_effect_id.
    GuardianDataSet::promotion_possession_effect_model_dict[2] =
        std::make_shared<PromotionEffectModel>(2, "Inc Damage", "Possession", 0, 3, "All");
    // Builds a dmon row whose three basic options all name option 1, the single row made just
    // below, so one dmon refers to that option three times.
    auto dmonModel = [](const std::string& type) {
        auto d = std::make_shared<DmonModel>();
        d->dmon_type = type;
        d->basic_option_1 = 1;
        d->basic_option_2 = 1;
        d->basic_option_3 = 1;
        return d;
    };
    auto basic = std::make_shared<DmonBasicOptionModel>();
    basic->id = 1;
    basic->condition = "Possession";
    basic->option_type = "Inc Health";
    basic->option_value = 2;
    basic->target = "All";
    DmonDataSet::dmon_basic_option_model_dict[1] = basic;
    // A single model row shared by the 20 inventions, which point to it with model_id 1.
    auto invModel = std::make_shared<InventionModel>();
    invModel->id = 1;
    invModel->option_stat = "Inc Damage";
    invModel->option_target = "Me";
    invModel->option_value = 5;
    InventionDataSet::invention_model_dict[1] = invModel;
    // Guardians are G0 to G99, and the lower numbers carry more. G0 to G9 have a party place, a
    // dmon and an invention; G10 to G19 a dmon and an invention; G20 to G29 a dmon; G30 to G99
    // none of these.
    for (int i = 0; i < 100; ++i) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = "G" + std::to_string(i);
        m->grade = 3;
        // The groups go round by i % 3: G0 is Patch, G1 Publi, G2 Cheat, G3 Patch again. That
        // gives 34 Patch and 33 of each other group.
        m->group = i % 3 == 0 ? "Patch" : i % 3 == 1 ? "Publi" : "Cheat";
        m->shot_obj = i % 2 ? "1" : "0";
        m->attack = 100;
        m->health = 1000;
        m->setData();
        GuardianDataSet::guardian_model_dict[m->guardian_type] = m;
        auto g = std::make_shared<Guardian>();
        g->player_id = 1;
        g->guardian_type = m->guardian_type;
        g->grade = 3;
        g->rank = 2;
        g->is_has_ally = true;
        g->party_one = i < 10;
        GuardianDataSet::guardian_dict[g->guardian_type] = g;
        // One row for each rank up to the guardian's own rank 2, so 200 promotion rows in total,
        // all with the same two effects.
        for (int rank = 1; rank <= 2; ++rank) {
            auto pm = std::make_shared<PromotionModel>();
            pm->guardian_type = g->guardian_type;
            pm->rank = rank;
            pm->effect_id = 1;
            pm->possession_effect_id = 2;
            GuardianDataSet::promotion_model_dict[g->guardian_type][rank] = pm;
        }
        // Five passives per guardian, numbered from 1, make 500 skill rows.
        for (int seq = 1; seq <= 5; ++seq)
            GuardianDataSet::passive_skill_model_dict[g->guardian_type][seq] =
                std::make_shared<PassiveSkillModel>(g->guardian_type, seq, "Inc Damage", 2, 0.5f, "Me");
        if (i < 30) {
            DmonDataSet::dmon_model_dict[g->guardian_type] = dmonModel(g->guardian_type);
            auto d = std::make_shared<Dmon>(g->guardian_type);
            d->player_id = 1;
            d->phase = 4;
            DmonDataSet::dmon_dict[d->dmon_type] = d;
        }
        if (i < 20) {
            auto inv = std::make_shared<Invention>();
            inv->id = 1000 + i;
            inv->player_id = 1;
            inv->model_id = 1;
            inv->guardian = g->guardian_type;
            // The link is kept on both sides: the invention names its guardian, and the guardian
            // holds the invention's id. For G7 that id is 1007. Change one side and the other has
            // to follow.
            g->invention1 = 1000 + i;
            InventionDataSet::invention_dict[inv->id] = inv;
        }
    }
    // All 60 items share this effect. The dictionary key has to equal the effect_one_id set on the
    // equipment rows.
    auto eff = std::make_shared<EquipmentEffectModel>();
    eff->effect_id = "e";
    eff->invoke_condition = "Possession";
    eff->effect_type = "Inc Damage";
    eff->target_type = "All";
    eff->effect_value = 1;
    EquipmentDataSet::equipment_effect_model_dict["e"] = eff;
    for (int i = 0; i < 60; ++i) {
        auto em = std::make_shared<EquipmentModel>();
        em->equipment_name = "E" + std::to_string(i);
        em->effect_one_id = "e";
        EquipmentDataSet::equipment_model_dict[em->equipment_name] = em;
        auto item = std::make_shared<Equipment>();
        item->player_id = 1;
        // The name ties the owned item to its model row, and it is the key in both dictionaries,
        // so the names E0 to E59 must stay distinct.
        item->equipment_name = em->equipment_name;
        EquipmentDataSet::equipment_dict[item->equipment_name] = item;
    }
    // Model and player entry share the key R0 to R19, and the player has each research at level 3.
    for (int i = 0; i < 20; ++i) {
        auto rm = std::make_shared<ResearchModel>("R" + std::to_string(i), i);
        rm->stat = Stat::inc_miner_collecting_value;
        rm->target = "None";
        rm->init_effect_value = 1;
        CommandCenterDataSet::research_model_dict[rm->research_type] = rm;
        auto r = std::make_shared<PlayerResearch>();
        r->player_id = 1;
        r->research_type = rm->research_type;
        r->level = 3;
        CommandCenterDataSet::player_research_dict[r->research_type] = r;
    }
}

// Feeds the sources to StatManager one kind at a time, then runs procAll over what they left, and
// last reads one story stat. The order matters: procAll and the read come after the sources they
// work from. BM_LoginStatWork times this; the other benchmarks run it once, untimed, to get a
// filled StatManager.
void loginStatWork() {
    StatManager::updateHero(*PlayerDataSet::player);
    StatManager::updateEquipment(nullptr);
    for (const auto& [type, g] : GuardianDataSet::guardian_dict) StatManager::updateGuardian(g);
    for (const auto& [type, r] : CommandCenterDataSet::player_research_dict)
        StatManager::updatePlayerResearch(r);
    for (const auto& [type, d] : DmonDataSet::dmon_dict) StatManager::updateDmon(d, nullptr);
    for (const auto& [id, inv] : InventionDataSet::invention_dict) StatManager::updateInvention(inv);
    StatManager::procAll();
    // The value is dropped; the read is here for the story result it asks for, which belongs to
    // the login's work.
    StatManager::getEndStat(Stat::flask_increase, StatManager::BattleMode::story);
}

void BM_LoginStatWork(benchmark::State& state) {
    for (auto _ : state) {
        // A second run over an already filled StatManager would not be a login, so the player is
        // rebuilt for each pass with the clock stopped.
        state.PauseTiming();
        setUpPlayer();
        state.ResumeTiming();
        loginStatWork();
    }
}
BENCHMARK(BM_LoginStatWork)->Unit(benchmark::kMillisecond);

void BM_OneGuardianUpdate(benchmark::State& state) {
    setUpPlayer();
    loginStatWork();
    // G50 is outside the party and has no dmon or invention, so this is the update of a plain
    // guardian with promotions and passives. Its values do not change between passes.
    auto g = GuardianDataSet::getGuardian("G50");
    for (auto _ : state) StatManager::updateGuardian(g);
}
BENCHMARK(BM_OneGuardianUpdate)->Unit(benchmark::kMicrosecond);

void BM_PartyInAllModes(benchmark::State& state) {
    setUpPlayer();
    loginStatWork();
    const auto party = StatManager::storyParty();
    for (auto _ : state) {
        StatManager::resetEndResult("bench");  // the story mode computes too
        // The modes are walked by number, 0 to 9, so one pass is ten computations for the same
        // party. A change to the BattleMode values changes what is measured here.
        for (int m = 0; m <= 9; ++m)
            benchmark::DoNotOptimize(
                StatManager::getGuardianStatDict(party, static_cast<StatManager::BattleMode>(m)));
    }
}
BENCHMARK(BM_PartyInAllModes)->Unit(benchmark::kMillisecond);

void BM_StoryPartyComputation(benchmark::State& state) {
    setUpPlayer();
    loginStatWork();
    const auto party = StatManager::storyParty();
    for (auto _ : state) {
        // Dropping the end result in each pass makes the story mode compute again; without it,
        // later passes could be answered from the result of the first.
        StatManager::resetEndResult("bench");
        benchmark::DoNotOptimize(StatManager::getGuardianStatDict(party, StatManager::BattleMode::story));
    }
}
BENCHMARK(BM_StoryPartyComputation)->Unit(benchmark::kMillisecond);

// Nothing is reset inside the loop, so the reads find the result left by loginStatWork. One pass
// reads the 20 stats listed, so divide the reported time by 20 for a single read: 2 µs a pass
// would be 0.1 µs a stat.
void BM_EconomyEndStatsFromCache(benchmark::State& state) {
    setUpPlayer();
    loginStatWork();
    const Stat stats[] = {Stat::game_speed_up,
                          Stat::game_speed_up_chance,
                          Stat::no_deck_game_speed_up_chance,
                          Stat::stage_skip_chance,
                          Stat::stage_skip_chance_2,
                          Stat::no_deck_stage_skip_chance,
                          Stat::no_deck_stage_skip_chance_2,
                          Stat::flask_increase,
                          Stat::inc_max_party,
                          Stat::dec_unit_level_up_cost,
                          Stat::inc_dragon_gem,
                          Stat::inc_rebirth_stage,
                          Stat::inc_dungeon_resource,
                          Stat::inc_dungeon_material,
                          Stat::inc_chest_harvesting,
                          Stat::inc_miner_collecting_value,
                          Stat::dec_miner_unlock_price,
                          Stat::dec_research_cost,
                          Stat::dec_research2_cost,
                          Stat::absent_time_spd_inc};
    for (auto _ : state)
        for (Stat s : stats)
            benchmark::DoNotOptimize(StatManager::getEndStat(s, StatManager::BattleMode::story));
}
BENCHMARK(BM_EconomyEndStatsFromCache)->Unit(benchmark::kMicrosecond);

// The guild war deck's figures: 20 guardians of the war party, their battle stats and war attack.
void BM_WarAttackOfTwentyGuardians(benchmark::State& state) {
    setUpPlayer();
    int n = 0;
    // Flags the first 20 guardians in the dictionary's own order and clears the flag on the other
    // 80. It is done before loginStatWork so that the guardian updates there already see the war
    // party.
    for (auto& [type, g] : GuardianDataSet::guardian_dict) g->war_party = n++ < 20;
    loginStatWork();
    // The formula and the research table are put in place before the loop, because the war attack
    // is worked out from this static data and the war passed in.
    auto f = std::make_shared<WarFormulaModel>();
    f->log = 10;
    f->total_weight = 0.01f;
    f->atk_speed_weight = 1;
    f->move_speed_weight = 0.01f;
    f->atk_range_weight = 0.005f;
    f->defense_weight = 0.02f;
    f->magic_resist_weight = 0.02f;
    f->critical_chance_weight = 0.05f;
    f->evade_weight = 0.05f;
    f->lvl_adj_standard_value = 1.02f;
    f->lvl_adj_standard_level = 10;
    GuildDataSet::war_formula_model = f;
    // The table has a level 1 row for types 1, 2 and 3, and the war below has its three research
    // levels at 1. Raising a level there needs a matching row here.
    WarDataSet::setDataSet(platform::Json::parse(
        R"({"guildwar_research": [{"type": 1, "level": 1, "value": 5}, {"type": 2, "level": 1, "value": 5},
                                  {"type": 3, "level": 1, "value": 5}]})"));
    GuildWar war;
    war.research1_level = war.research2_level = war.research3_level = 1;
    for (auto _ : state) benchmark::DoNotOptimize(StatManager::getWarAttackDict(war));
}
BENCHMARK(BM_WarAttackOfTwentyGuardians)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
