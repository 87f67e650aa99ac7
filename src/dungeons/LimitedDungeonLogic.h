// The limited dungeon's requests (stand-in until they land).
#pragma once

#include "dungeons/DungeonLogic.h"
