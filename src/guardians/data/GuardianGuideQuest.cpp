// The guide-quest conditions the guardians count: the highest level and reinforcement, and the
// current player's story deck.
#include "guardians/data/GuardianDataSet.h"
#include "player/GuideQuestModel.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

// Recounts the story deck of the current player: curPartyCount and curWaitCount.
void countStoryDeck() {
    // The returned list is dropped, as the call is made for the two counts it leaves in
    // GuardianDataSet. Without a player, deck 1 is counted.
    const auto player = PlayerDataSet::player;
    GuardianDataSet::getPartyList(player ? player->current_guardian_deck : 1, 1);
}

// The conditions are registered during static initialization. The && chain stops at the first add
// that returns false, leaving the conditions after it unregistered.
const bool kGuardianGuideQuestConditions =
    GuideQuestConditions::add(
        GuideQuestType::guardian_level,
        {[](const GuideQuestModel&) { return GuardianDataSet::guardianHighestLevel; }, nullptr}) &&
    GuideQuestConditions::add(GuideQuestType::stage_deploy, {[](const GuideQuestModel&) {
                                                                 // The counts are shared statics and getPartyList
                                                                 // takes the deck as an argument, so the recount must
                                                                 // come before the read or the value could belong to
                                                                 // another deck.
                                                                 countStoryDeck();
                                                                 return GuardianDataSet::curPartyCount;
                                                             },
                                                             nullptr}) &&
    GuideQuestConditions::add(GuideQuestType::guardian_count, {[](const GuideQuestModel&) {
                                                                   countStoryDeck();
                                                                   // Both numbers come from the same recount: 5 in the
                                                                   // party and 2 waiting give 7.
                                                                   return GuardianDataSet::curPartyCount +
                                                                          GuardianDataSet::curWaitCount;
                                                               },
                                                               nullptr}) &&
    GuideQuestConditions::add(
        GuideQuestType::guardian_reinforce,
        {[](const GuideQuestModel&) { return GuardianDataSet::guardianHighestReinforce; }, nullptr});

}  // namespace
}  // namespace game
