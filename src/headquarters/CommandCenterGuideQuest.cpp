// The guide-quest conditions the headquarters counts: a miner's and a research's level, each named
// in the quest's text.
#include "headquarters/CommandCenterDataSet.h"
#include "player/GuideQuestModel.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Registers two guide-quest conditions while static objects are initialised, each as a pair of
// lambdas: one reads the current level, the other turns the quest's key into a display name. Both
// look the key up when called, so they follow the data set's present records. The && adds the
// research condition only if the first add returned true.
const bool kCommandCenterGuideQuestConditions =
    GuideQuestConditions::add(GuideQuestType::miner_level,
                              {[](const GuideQuestModel& quest) {
                                   const auto worker =
                                       quest.sub_condition.empty()
                                           ? nullptr
                                           : CommandCenterDataSet::getMineWorkerByType(quest.sub_condition);
                                   return worker ? worker->level() : 0;
                               },
                               [](const std::string& sub) {
                                   const auto worker = CommandCenterDataSet::getMineWorkerByType(sub);
                                   return worker ? Locale::getMinerName(worker->index) : sub;
                               }}) &&
    GuideQuestConditions::add(GuideQuestType::research_level,
                              {[](const GuideQuestModel& quest) {
                                   const auto research =
                                       quest.sub_condition.empty()
                                           ? nullptr
                                           : CommandCenterDataSet::GetPlayerResearch(quest.sub_condition);
                                   // The raw level is used because getLevel() turns 0 into 1: a
                                   // locked research counts 0 here, not 1.
                                   return research ? research->level : 0;
                               },
                               [](const std::string& sub) {
                                   // The name comes from the table row, so it needs no player
                                   // record; an unknown key is shown as it stands.
                                   const auto research = CommandCenterDataSet::getResearchModel(sub);
                                   return research ? Locale::getResearchName(research->seq) : sub;
                               }});

}  // namespace
}  // namespace game
