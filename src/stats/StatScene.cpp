// What the start routine and the game scene root take of the stats: the check of the registered stat
// sources, and the story battle's chances and speed-up.
#include "core/foundation/BigDouble.h"
#include "shell/game/GameMainLinks.h"
#include "shell/start/SceneSteps.h"
#include "stats/StatManager.h"

namespace game {
namespace {

float storyEndStat(Stat stat) {
    return static_cast<float>(StatManager::getEndStat(stat, StatManager::BattleMode::story));
}

// The larger of a chance without and with a deck.
float largerStoryChance(Stat noDeck, Stat withDeck) {
    using Mode = StatManager::BattleMode;
    return static_cast<float>(
        BigDouble::Max(StatManager::getEndStat(noDeck, Mode::story), StatManager::getEndStat(withDeck, Mode::story)));
}

float storyStat(GameMainLinks::StoryStat which) {
    using StoryStat = GameMainLinks::StoryStat;
    switch (which) {
        case StoryStat::stageSkip:
            return largerStoryChance(Stat::no_deck_stage_skip_chance, Stat::stage_skip_chance);
        case StoryStat::stageSkip2:
            return largerStoryChance(Stat::no_deck_stage_skip_chance_2, Stat::stage_skip_chance_2);
        case StoryStat::speedUpChance:
            return largerStoryChance(Stat::no_deck_game_speed_up_chance, Stat::game_speed_up_chance);
        case StoryStat::speedUp:
            return storyEndStat(Stat::game_speed_up);
    }
    return 0;
}

const bool kStatScene = SceneSteps::add("StatManager.checkSources", [] { StatManager::checkSources(); }) &&
                        GameMainLinks::storyStat.provide(storyStat);

}  // namespace
}  // namespace game
