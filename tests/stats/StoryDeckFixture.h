// A story deck of made-up guardians for the stat tests: the player and one guardian per call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"

namespace game {

struct StoryDeckTest : testing::Test {
    void SetUp() override {
        platform::resetAll();
        auto player = std::make_shared<Player>();
        player->id = 1;
        player->current_guardian_deck = 1;
        PlayerDataSet::player = player;
    }

    // A guardian of the story deck with its definition; melee when shot is "0".
    static std::shared_ptr<Guardian> member(const std::string& type, const std::string& group,
                                            const char* shot, int attack = 100) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = 1;
        m->group = group;
        m->shot_obj = shot;
        m->attack = attack;
        m->health = 1000;
        m->attack_speed = 1;
        m->setData();
        GuardianDataSet::guardian_model_dict[type] = m;
        auto g = std::make_shared<Guardian>();
        g->player_id = 1;
        g->guardian_type = type;
        g->grade = 1;
        g->rank = 1;
        g->is_has_ally = true;
        g->party_one = true;
        GuardianDataSet::guardian_dict[type] = g;
        StatManager::updateGuardian(g);
        return g;
    }
};

}  // namespace game
