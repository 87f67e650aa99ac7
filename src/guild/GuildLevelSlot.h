// One row of the guild level table: level, daily attendance reward and level bonus. Also a row of the
// member's guild information popup.
//
// row template "guild_level_slot", elements (each logged when missing): frame/LevelFrame/Text,
// frame/Award/Text_DailyCheckAward, frame/Award/Text_DeptLevelAward (texts)
#pragma once

#include <memory>
#include <string>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class GuildLevelSlot : public platform::Component {
  public:
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textAttendance = nullptr;
    platform::ui::Text* textBonus = nullptr;
    std::shared_ptr<const GuildLevelModel> selectModel;
    bool onInit = false;

    // Binds once and runs initLocale.
    void initUI();
    // The UI language's font on the three texts.
    void initLocale();
    // The level, the attendance reward's count (0 when its code does not read) and the bonus by
    // buf_type (empty for "None" and unlisted types).
    void Build(std::shared_ptr<const GuildLevelModel> levelModel);

    // A float in plain decimal form with up to 7 significant digits (100 gives "100", 2.5 gives "2.5").
    static std::string plainNumber(double value);
};

}  // namespace game
