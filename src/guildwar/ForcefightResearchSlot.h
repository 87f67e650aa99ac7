// The rows of the guild war research screen: one research with its level, effect, progress gauge and
// research button, and one member of the research contribution ranking.
//
// template "war_research_slot", elements (each logged when missing): LabPortrait/LabMask/LabResearch/
// forcefight_research_1 ... forcefight_research_4 (objects); test_name, test_Level, text, Btn/button/Text,
// Btn/button/FP/Text, Guage/background/Text (texts); Btn/button (button); Guage/background/mask (image).
// template "war_research_rank_slot": Rank/icon_gold, Rank/icon_silver, Rank/icon_bronze (objects);
// Rank/Text, Player/Text_name, Player/Text_level, Text_Score (texts).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "guildwar/WarRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class ForcefightResearchSlot : public platform::Component {
  public:
    using ResearchCb = std::function<void(int)>;

    // The gauge of a research at level `level` with total exp `exp`, from the research table.
    struct Progress {
        std::string text;      // done + "/" + needed
        float fill = 0;        // done / needed
        bool isMax = false;    // the highest level
        bool hasRows = true;   // the table held the rows the gauge needs
        int32_t increase = 0;  // the effect the next level adds
    };
    static Progress progressOf(int type, int level, int exp);
    // The level and exp of research `type` (1 to 4) in a guild's war record.
    static std::pair<int, int> levelOf(const GuildWar& guildWar, int type);

    int curIdx = 0;  // research type 1 to 4
    ResearchCb callbackResearch;
    std::array<platform::GameObject*, 4> objIcon{};
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textDesc = nullptr;
    platform::ui::Text* textBtn = nullptr;
    platform::ui::Text* textCost = nullptr;
    platform::ui::Image* imgGauge = nullptr;
    platform::ui::Text* textGauge = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Clear();
    void Build(int type, ResearchCb callback);
    void onClickResearch();
    void onDestroy() override;

  private:
    PopupButton btn_;
};

class ForcefightResearchRankingSlot : public platform::Component {
  public:
    std::shared_ptr<const WarResearchUserRank> curRank;
    std::array<platform::GameObject*, 3> objMedal{};  // gold, silver, bronze
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textScore = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Clear();
    // Fills the row; none clears it.
    void Build(std::shared_ptr<const WarResearchUserRank> rank);
};

}  // namespace game
