// One welfare buff of the welfare tab: icon, title, effect, level and one of five button states.
//
// template "guild_welfare_slot", elements (each logged when missing): BuffPortrait/BuffMask/icon_Buff
// (image); text_name, text, text_Level (texts); under Btn: Dept_Research/on and LevelUP/on (buttons),
// Dept_Research/disable, LevelUP/disable, LevelMAX (objects), each of the four priced ones with price/Text
// and Text, LevelMAX with Text.
#pragma once

#include <memory>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class GuildWelfareSlot : public platform::Component {
  public:
    // Which of the five button objects a state shows.
    enum class BtnState { max, research, cantResearch, levelUp, cantLevelUp };

    platform::ui::Image* iconImage = nullptr;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* descText = nullptr;
    platform::ui::Text* levelText = nullptr;
    platform::GameObject* researchBtn = nullptr;
    platform::ui::Text* researchPriceText = nullptr;
    platform::ui::Text* researchBtnText = nullptr;
    platform::GameObject* cantResearchObj = nullptr;
    platform::ui::Text* cantResearchPriceText = nullptr;
    platform::ui::Text* cantResearchObjText = nullptr;
    platform::GameObject* levelUpBtn = nullptr;
    platform::ui::Text* levelUpPriceText = nullptr;
    platform::ui::Text* levelUpBtnText = nullptr;
    platform::GameObject* cantLevelUpObj = nullptr;
    platform::ui::Text* cantLevelUpPriceText = nullptr;
    platform::ui::Text* cantLevelUpObjText = nullptr;
    platform::GameObject* maxResearchObj = nullptr;
    platform::ui::Text* maxResearchObjText = nullptr;
    bool onInit = false;
    std::shared_ptr<const GuildWelfareModel> guildWelfareModel;

    // The state of a buff at level `level` of a row topped at maxLevel, with the pool and the price.
    static BtnState btnStateOf(int level, int maxLevel, const BigDouble& pool, const BigDouble& cost);

    // The held buff of the row (level 0 when never reported) and the guild.
    std::shared_ptr<GuildWelfare> guildWelfare() const;
    std::shared_ptr<Guild> guild() const;

    void init(std::shared_ptr<const GuildWelfareModel> model);
    void initLocale();
    void build();
    void clear();
    void buildIcon();
    void buildInfo();
    void buildBtn();
    void onClickLevelUpBtn();
    void afterWelfareLevelUp();
    void reloadLocale();
    void onDestroy() override;

  private:
    PopupButton researchButton_, levelUpButton_;
};

}  // namespace game
