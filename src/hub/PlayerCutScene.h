// The player's progress through the story cut-scenes.
#pragma once

#include <cstdint>

#include "core/foundation/Bean.h"

namespace game {

class PlayerCutScene : public Bean {
public:
    PlayerCutScene() {
        static const bool kInit =
            Bean::initBean<PlayerCutScene>({{"cut_scene_progress", &PlayerCutScene::cut_scene_progress}});
        (void)kInit;
    }

    // The number of the last cut-scene counted as seen; 0: not even the intro.
    int32_t cut_scene_progress = 0;
};

}  // namespace game
