// The invention tables and the player's inventions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "inventions/Invention.h"
#include "platform/Json.h"

namespace game {

// The player's invention state.
struct PlayerInvention {
    int32_t material = 0;  // the invention material owned
    int32_t shard = 0;     // flakes owned
};

class InventionDataSet {
  public:
    // None before a reply carried "player_invention".
    static inline std::shared_ptr<PlayerInvention> player_invention;
    static inline std::map<int, std::shared_ptr<const InventionModel>> invention_model_dict;
    static inline std::map<int, std::shared_ptr<const InventionOptionModel>> invention_option_model_dict;
    static inline std::map<int64_t, std::shared_ptr<Invention>> invention_dict;  // the player's, by id
    static inline std::map<int, std::shared_ptr<const InventionGradeModel>> invention_grade_model_dict;
    // The constants row "invention_const_model" of the last set loaded; none when it had none.
    static inline std::shared_ptr<const InventionConstModel> invention_const_model;

    static std::shared_ptr<const InventionModel> getInventionModel(int id);
    static std::shared_ptr<const InventionOptionModel> getInventionOptionModel(int id);
    static std::shared_ptr<const InventionGradeModel> getInventionGrade(int grade);

    // The login's "invention_data": its "invention_list" is stored.
    static void setInventionData(const platform::Json& json);
    // Replaces the player's invention record from its object ("material"); none or no object: kept.
    static void setPlayerInvention(const platform::Json* json);
    // Reads each element into a record, stores it by id and rebuilds its stat source.
    static void setInventionList(const platform::Json& array);

    // Loader (false for a set without its object) of the table set "invention" ("invention_model_set"):
    // catalogue, grade and option rows.
    static bool initModel(const platform::Json& json);
    static void reset();
};

}  // namespace game
