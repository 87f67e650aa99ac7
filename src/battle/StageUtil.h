// The battle's own random generator and its chance rolls.
#pragma once

namespace game {

class StageUtil {
  public:
    // True when a draw from 0 to 99 is below prob (percent points): 0 or less never hits, 100 or more
    // always does.
    static bool isHit(int prob);
    // A uniform draw from 0 to count - 1; 0 when count is below 1.
    static int range(int count);
    // A uniform draw in [0, 1].
    static float value();
};

}  // namespace game
