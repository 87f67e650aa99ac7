// One member's participation of the day: grade icon, name, level, grade, guild war and raid counts and
// the member's welfare points. A row of the member's guild information popup.
//
// row template "guild_participication", elements (each logged when missing): frame/icon/icon_Master,
// frame/icon/icon_Manager, frame/icon/icon_Member (objects); frame/text_name,
// frame/memberinfo/text_memberlevel, frame/memberinfo/text_membergrade, frame/Text_ForceFightScore,
// frame/Text_DeptRaidScore, frame/Text_DeptMoney (texts)
#pragma once

#include <array>
#include <memory>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class GuildParticipicationSlot : public platform::Component {
  public:
    std::array<platform::GameObject*, 3> objGradeIcon{};  // master, manager, member
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textWarCount = nullptr;
    platform::ui::Text* textRaidCount = nullptr;
    platform::ui::Text* textPoint = nullptr;
    bool onInit = false;

    // Binds once and runs initLocale.
    void initUI();
    // The UI language's font on the six texts.
    void initLocale();
    // A null counter leaves the row reset (no icon, empty texts, counts "0"). The points are those of
    // the held member of the same name, "0" when none.
    void Build(std::shared_ptr<const DailyGuildContentCounter> counter);
};

}  // namespace game
