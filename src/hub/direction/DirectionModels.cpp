// Reading of the "tutorial" table rows.
#include "hub/direction/DirectionModels.h"

namespace game {
namespace {

namespace json = platform::json;

// Fills the rows of the "tutorial" table from JSON objects, giving each missing field the fallback
// written beside its key. Enum fields are cast straight from the number read, without a range
// check, so a number without an enumerator is kept as it is.
std::string text(const json::Value& j, const char* key) { return json::getText(j, key).value_or(""); }

}  // namespace

void TutorialModel::setdata(const json::Value& j) {
    tutorial_type = static_cast<TutorialType>(json::getInt(j, "tutorial_id", 0));
    tutorial_name = text(j, "tutorial_name");
    next_tutorial = static_cast<TutorialType>(json::getInt(j, "next_tutorial", 0));
}

void TutorialScriptModel::setdata(const json::Value& j) {
    id = json::getInt(j, "id", 0);
    tutorialType = static_cast<TutorialType>(json::getInt(j, "tutorial_type", 0));
    speaker = text(j, "speaker");
    script_key = text(j, "script_key");
    image = text(j, "image");
    react = json::getBool(j, "react", false);
    // A row without script_type is a spoken line, since 1 is SCRIPT.
    script_type = static_cast<TutorialScriptType>(json::getInt(j, "script_type", 1));
}

void TutorialMessageModel::setdata(const json::Value& j) {
    tutorialType = static_cast<TutorialType>(json::getInt(j, "id", 0));
    react = json::getBool(j, "react", false);
    script_key = text(j, "script_key");
}

void CutsceneModel::setdata(const json::Value& j) {
    // The fallback -1 is never above a progress of 0 or more, so loadCutscene does not pick such a
    // row.
    cutscene_type = static_cast<CutsceneType>(json::getInt(j, "episode_id", -1));
    script_id = text(j, "script_id");
    speaker = text(j, "speaker");
    bg = text(j, "bg");
    speaker_image = text(j, "speaker_image");
    anim = json::getText(j, "anim").value_or("None");
}

void CutsceneTitleModel::setdata(const json::Value& j) {
    id = json::getInt(j, "id", 0);
    name = text(j, "name");
    stage = json::getInt(j, "stage", 0);
    // Title id and cut-scene type are one number; this joins a title to the lines with the same
    // episode_id.
    type = static_cast<CutsceneType>(id);
}

}  // namespace game
