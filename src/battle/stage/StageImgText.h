// The floating status texts of the battle lane: a stage layout that shows one kind's picture where it
// was started and rises and fades by its own animation for 0.75 s of game time.
#pragma once

#include <map>
#include <string>

#include "battle/stage/StageCommonObject.h"
#include "platform/Engine.h"

namespace platform {
class Animator;
class SpriteRenderer;
class TextMesh;
}  // namespace platform

namespace game {

class StageImgText : public StageCommonObject {
  public:
    enum class TXT_TYPE {
        MISS = 0, CRITICAL = 1, MAG_IMMUNE = 2, MAG_RESIST = 3, PHY_IMMUNE = 4, PHY_RESIST = 5,
        POWER_UP = 6, SLOW_IMMUNE = 7, STUN_IMMUNE = 8, KNOCKBACK_IMMUNE = 9
    };
    static inline const std::string STAGE_TXT_ATLAS_GLOBAL = "stage_ui_atlas";
    static inline const std::string STAGE_TXT_ATLAS_CN = "stage_ui_atlas_cn";
    static constexpr float TEXT_DURATION = 0.75f;
    static const std::string& STAGE_TXT_ATLAS();
    static const std::map<TXT_TYPE, std::string>& imgTxtKeyDict();

    // Instantiates the stage layout "StageImgTextObject" under the instant layer (or under parent).
    explicit StageImgText(platform::GameObject* parent = nullptr);

    platform::TextMesh* dmgTxt = nullptr;
    platform::SpriteRenderer* imgSpr = nullptr;
    platform::Animator* objAnim = nullptr;
    platform::Vec3 start_pos;

    void playText(TXT_TYPE type, const platform::Vec3& pos);
    void playDmgText(const std::string& str, const platform::Vec3& pos);
    void update() override;

  private:
    void start(const platform::Vec3& pos);
};

}  // namespace game
