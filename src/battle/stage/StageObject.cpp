// The lane object base.
#include "battle/stage/StageObject.h"

#include "battle/stage/StageObjectUI.h"

namespace game {

StageObject::StageObject() = default;
StageObject::~StageObject() = default;

}  // namespace game
