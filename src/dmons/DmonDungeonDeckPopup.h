// The dmon dungeon party editor on the battle deck popup: the floor's bans as icons, no entry check on
// joining; closing rebuilds the preparation popup's party.
#pragma once

#include <memory>

#include "battle/ui/BattleDeckPopup.h"

namespace game {

struct DmonDungeonModel;

class DmonDungeonDeckPopup : public BattleDeckPopup {
  public:
    // "demon_dungeon_model": the floor row.
    static UIParam makeParam(std::shared_ptr<const DmonDungeonModel> ddm);

    // Rebuilds the preparation popup's party, resets the filter and closes.
    void close();
};

}  // namespace game
