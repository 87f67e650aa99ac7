// A member's participation row.
#include "guild/GuildParticipicationSlot.h"

#include <string>

#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Fills one participation row from a member's daily counter. Build binds the elements on its first
// call, resets the whole row, then writes what the counter holds. The welfare points are not part
// of the counter, so they come from the membership record that GuildDataSet finds under the same
// name. Elements that failed to bind stay null and are skipped when written.
void guildParticipicationSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void GuildParticipicationSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    objGradeIcon[0] = platform::ui::requireObject(root, "frame/icon/icon_Master");
    objGradeIcon[1] = platform::ui::requireObject(root, "frame/icon/icon_Manager");
    objGradeIcon[2] = platform::ui::requireObject(root, "frame/icon/icon_Member");
    textName = requireElement<Text>(root, "frame/text_name");
    textLevel = requireElement<Text>(root, "frame/memberinfo/text_memberlevel");
    textGrade = requireElement<Text>(root, "frame/memberinfo/text_membergrade");
    textWarCount = requireElement<Text>(root, "frame/Text_ForceFightScore");
    textRaidCount = requireElement<Text>(root, "frame/Text_DeptRaidScore");
    textPoint = requireElement<Text>(root, "frame/Text_DeptMoney");
    // A player's name shows as written.
    if (textName) textName->richText = false;
    onInit = true;
    initLocale();
}

void GuildParticipicationSlot::initLocale() {
    for (auto* t : {textName, textLevel, textGrade, textWarCount, textRaidCount, textPoint})
        if (t) Locale::setFontByLocale(t);
}

void GuildParticipicationSlot::Build(std::shared_ptr<const DailyGuildContentCounter> counter) {
    initUI();
    // The reset comes before the null check, so a reused row keeps nothing of the member it showed
    // before, whichever way Build ends.
    for (auto* icon : objGradeIcon) platform::ui::setShown(icon, false);
    for (auto* t : {textName, textLevel, textGrade}) guildParticipicationSet(t, "");
    for (auto* t : {textWarCount, textRaidCount, textPoint}) guildParticipicationSet(t, "0");
    if (!counter) return;
    // The name needs no escaping here because initUI turned rich text off for this element.
    guildParticipicationSet(textName, counter->player_name);
    guildParticipicationSet(textLevel, "Lv." + std::to_string(counter->player_level));
    guildParticipicationSet(textGrade, "/ " + counter->getGradeName());
    // Grades count up while the icons run from the master down: grade 3 takes index 0 and grade 1
    // takes index 2. Another grade leaves the three icons hidden.
    switch (counter->grade) {
        case 3:
            platform::ui::setShown(objGradeIcon[0], true);
            break;
        case 2:
            platform::ui::setShown(objGradeIcon[1], true);
            break;
        case 1:
            platform::ui::setShown(objGradeIcon[2], true);
            break;
        default:
            break;
    }
    guildParticipicationSet(textWarCount, ZUtil::commaInt(counter->war_count));
    guildParticipicationSet(textRaidCount, ZUtil::commaInt(counter->guildboss_count));
    // The lookup goes by name, not by player_id. When it finds no member, the "0" from the reset
    // stays.
    if (const auto member = GuildDataSet::getPlayerGuild(counter->player_name))
        guildParticipicationSet(textPoint, ZUtil::getSimplifiedBigDouble(member->welfare_point, 0, 2));
}

}  // namespace game
