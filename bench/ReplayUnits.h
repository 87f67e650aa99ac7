// The guardian rows and skeletons of the replay benchmarks: plain patch guardians of one stat line.
#pragma once

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "GamePaths.h"

namespace bench_support {

// Guardian types whose skeletons are in the asset catalog.
inline const std::vector<std::string> kReplayTypes = {
    "BlackKnight", "Ambitus", "ArchDemon", "ArcaneGolem", "Consecro", "DogLeader", "Fatality",
    "Gogondo",     "Huntsman", "Jigsaw",   "Jupiter",     "Mars",     "Oculy",     "RedDrake",
    "Sasquatch",   "Shark",    "Strength", "Venus",       "Eq",       "Bartender"};

// A table row for the type: attack 10, health 100, reach 2 when ranged, else 0.5.
inline void addGuardianRow(const std::string& type, bool ranged = false) {
    auto m = std::make_shared<game::GuardianModel>();
    m->guardian_type = type;
    m->group = "Patch";
    m->attack_attribute = "P";
    m->move_type = "G";
    m->attack_type = "G/S";
    m->attack_speed = 1;
    m->attack_range = ranged ? 2.0f : 0.5f;
    m->move_speed = 0.3f;
    m->attack = 10;
    m->health = 100;
    m->shot_obj = "0";
    m->setData();
    game::GuardianDataSet::guardian_model_dict[type] = m;
}

// The type's skeleton from the asset folder, as the loading steps register it.
inline void addSkeleton(const std::string& type) {
    std::string key;
    for (char c : type) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    key += "_SkeletonData";
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/sd/" + key + ".json");
    std::stringstream text;
    text << in.rdbuf();
    if (auto data = platform::SkeletonData::fromJson(text.str(), key))
        game::ResourceManager::loadedUnitSpine.put(key, data);
}

}  // namespace bench_support
