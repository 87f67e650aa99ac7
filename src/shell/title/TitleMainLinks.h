// What the title's content preparation calls of contents that live elsewhere, as hooks that each content
// installs once it exists. An empty hook is a content not built yet: the call logs its name once and
// does nothing else.
#pragma once

#include <functional>

namespace game {

class UI;

struct TitleMainLinks {
    // The dmon dungeon screen (DmonDungeonUI.init, then DmonDungeonUI.buildScroll), given its screen.
    static inline std::function<void(UI* dmonDungeon)> dmonDungeonInit;
    static inline std::function<void(UI* dmonDungeon)> dmonDungeonBuildScroll;

    static void dmonDungeonUIInit(UI* ui);
    static void dmonDungeonUIBuildScroll(UI* ui);

    static void reset();
};

}  // namespace game
