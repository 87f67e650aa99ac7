// The rows of the "tutorial" table: tutorials, their steps, cut-scene lines and cut-scene titles.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"
#include "hub/CutsceneType.h"
#include "hub/direction/TutorialType.h"

namespace game {

class TutorialModel : public Bean {
public:
    TutorialType tutorial_type = TutorialType::NONE;
    std::string tutorial_name;
    TutorialType next_tutorial = TutorialType::NONE;  // NONE ends a chain

    void setdata(const platform::json::Value& json) override;
};

// One step of a tutorial.
class TutorialScriptModel : public Bean {
public:
    int32_t id = 0;  // selects the host screen of a MESSAGE step
    TutorialType tutorialType = TutorialType::NONE;
    std::string speaker;
    std::string script_key;
    // SCRIPT: the speaker picture; MESSAGE: the message animation state and host routine; empty: none.
    std::string image;
    bool react = false;
    TutorialScriptType script_type = TutorialScriptType::SCRIPT;

    void setdata(const platform::json::Value& json) override;
};

class TutorialMessageModel : public Bean {
public:
    TutorialType tutorialType = TutorialType::NONE;
    bool react = false;
    std::string script_key;

    void setdata(const platform::json::Value& json) override;
};

// One line of a cut-scene.
class CutsceneModel : public Bean {
public:
    CutsceneType cutscene_type = CutsceneType::None;
    std::string script_id;
    std::string speaker;  // "Narration", "System" or a character's name key
    std::string bg;
    std::string speaker_image;
    std::string anim;  // "None" for none

    void setdata(const platform::json::Value& json) override;
};

class CutsceneTitleModel : public Bean {
public:
    int32_t id = 0;
    std::string name;
    int32_t stage = 0;  // story stage from which the cut-scene plays
    CutsceneType type = CutsceneType::None;

    void setdata(const platform::json::Value& json) override;
};

}  // namespace game
