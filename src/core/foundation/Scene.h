// The game's scenes: which scene file fills which slot, and scene switches run one at a time.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/Routine.h"

namespace game {

class Scene {
public:
    enum class Type { title = 0, ui = 1, game = 2, content_battle = 3 };

    struct SceneInfo {
        std::string filename;  // the scene's name
        int level = 0;         // the slot it occupies
    };

    // Keeps the start-up host on which scene routines run.
    static void init(platform::RoutineHost* host);
    // Starts over from the scene "Start", replacing everything loaded, when init never ran.
    static void checkInit();
    // True when slot 1 is held (or was requested) by "Game".
    static bool isExistGameScene();
    // Makes type's scene the holder of its slot: unloads the previous holder, then loads the scene
    // beside those loaded.
    static void load(Type type);

    // Unloads unloadName (when given) and then loads loadName, after any other such routine ended.
    static platform::Routine sceneRoutine(std::optional<std::string> unloadName, std::string loadName);

    static void reset();

    static const std::map<Type, SceneInfo> dict;  // content_battle has no entry
    static inline std::map<int, SceneInfo> levelDict;
    static inline platform::RoutineHost* m = nullptr;
    static inline bool isInit = false;
    static inline bool onAction = false;
};

}  // namespace game
