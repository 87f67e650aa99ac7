// The player's guardians and the guardian definitions, held for the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Json.h"

namespace game {

class GuardianDataSet {
public:
    static constexpr int MAX_RANK = 7;

    static inline std::map<std::string, std::shared_ptr<const GuardianModel>> guardian_model_dict;  // by type
    static inline std::map<std::string, std::shared_ptr<Guardian>> guardian_dict;  // the player's, by type
    // Guardian type to guardian id; names and passive texts are keyed by the id.
    static inline std::map<std::string, int> guardianIdDict;

    static inline std::map<int, std::shared_ptr<const PromotionEffectModel>> promotion_effect_model_dict;
    static inline std::map<int, std::shared_ptr<const PromotionEffectModel>> promotion_possession_effect_model_dict;
    static inline std::map<int, std::map<int, std::shared_ptr<const TranscendenceModel>>> transcendence_model_dict;
    static inline std::map<std::string, std::map<int, std::shared_ptr<const PromotionModel>>> promotion_model_dict;
    static inline std::map<int, std::map<int, std::shared_ptr<const PromotionCostValueModel>>>
        promotion_cost_value_model_dict;
    static inline std::map<int, std::map<int, std::shared_ptr<const TransforceModel>>> transforce_model_dict;
    static inline std::map<std::string, std::map<int, std::shared_ptr<const PassiveSkillModel>>>
        passive_skill_model_dict;
    // Active skill rows of guardians and monsters, by skill id.
    static inline std::map<std::string, std::shared_ptr<const ActiveSkillModel>> active_skill_model_dict;

    // The definition of a type; none when the table has no row for it. Two names for one look-up.
    static std::shared_ptr<const GuardianModel> getModel(const std::string& guardian_type);
    static std::shared_ptr<const GuardianModel> getGuardianModel(const std::string& guardian_type) {
        return getModel(guardian_type);
    }
    // The held record of that type; none when there is none.
    static std::shared_ptr<Guardian> getGuardian(const std::string& type);

    // Row look-ups; none when a key is absent.
    static std::shared_ptr<const TranscendenceModel> getTranscendenceModel(int grade, int transcendence);
    static std::shared_ptr<const TransforceModel> GetTransforceModel(int grade, int transforce);
    static std::shared_ptr<const PromotionModel> getPromotionModel(const std::string& guardianType, int rank);
    static std::shared_ptr<const PromotionEffectModel> getPromotionEffectModel(int id);
    static std::shared_ptr<const PromotionEffectModel> getPromotionPossessionEffectModel(int id);
    static std::shared_ptr<const PromotionCostValueModel> getPromotionCostValueModel(int grade, int rank);
    // The active skill row of that id; none for an empty id, "0" or an id without a row.
    static std::shared_ptr<const ActiveSkillModel> getActiveModel(const std::string& id);
    static std::shared_ptr<const PassiveSkillModel> getPassiveModel(const std::string& guardianType, int seq);

    // Counts of the last getPartyList: guardians in the deck and waiting ones, and whether either
    // holds a new guardian.
    static inline int curPartyCount = 0;
    static inline int curWaitCount = 0;
    static inline bool newPartyGuardian = false;
    static inline bool newWaitGuardian = false;
    // The highest level and reinforcement among the guardians read so far.
    static inline int guardianHighestLevel = 0;
    static inline int guardianHighestReinforce = 0;

    // Reads the object's "guardian_list" into records stored by type, replacing held ones, each
    // rebuilding its stat sources. With earned each is marked new, the current story deck is
    // recounted, the guide quest's guardian count set from it and guardian_earn raised per guardian.
    // A guardian that cannot be read is logged and skipped.
    static void setGuardianData(const platform::Json& json, bool earned);
    // The owned guardians in map order: status 1 those in story deck `deck`, status 2 those not in it.
    // Recounts curPartyCount and curWaitCount and their new flags for that deck.
    static std::vector<std::shared_ptr<Guardian>> getPartyList(int deck, int status);
    // The owned guardians of the guild war deck, in map order.
    static std::vector<std::shared_ptr<Guardian>> getWarParty();
    // The owned guardians of treasure island deck 1 or 2, in map order; empty for any other deck.
    static std::vector<std::shared_ptr<Guardian>> getIslandParty(int deck);
    // 5 plus the story end value of inc_max_party, as a float rounded half to even.
    static int getPartyCount();

    // Loader of the table set "guardian" ("guardian_model_set"): the definitions, with their derived
    // values, the growth rows and the active skill rows (a skill row that does not read, or repeats an
    // id, is logged and skipped). A row that cannot be read leaves the tables as they were
    // (platform::JsonError); a set without that object or "guardian_model_list" is refused (false)
    // and leaves them as they were too.
    static bool initModel(const platform::Json& json);

    static void reset();
};

}  // namespace game
