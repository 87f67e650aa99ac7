// The guild war research screen: the player's resources and force points, the guild's four researches with
// their research buttons, and the members' research contribution ranking; each press and the refresh ask
// the server and redraw everything from its reply.
//
// layout "ForceFight/UI-PopUP-ForceResearch" (all required), under PopUP/frame: ResourceBar/<Diamond|
// ForceCoin|FP|Gold>/Text, ForceResearch/Text_subject, ForceResearch/ForceFightPoint/Text,
// frame_inner/title_frame/Text (texts); ForceResearch/btn_refresh (button);
// ForceResearch/ScrollView/Viewport/Content and frame_inner/ForceResearchRanking/Viewport/Content (row
// parents); PopUP/close_icon and dim (buttons). Row templates "war_research_slot", "war_research_rank_slot".
#pragma once

#include <map>
#include <memory>

#include "guildwar/ForcefightResearchSlot.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class ForcefightResearchUI : public UI {
  public:
    std::map<int, ForcefightResearchRankingSlot*> rankDict;  // by position from 0
    std::map<int, ForcefightResearchSlot*> researchDict;     // by research type 1 to 4
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textForceCoin = nullptr;
    platform::ui::Text* textFp = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    platform::ui::Text* textSubject = nullptr;
    platform::ui::Text* textFp2 = nullptr;
    platform::ui::Text* textRankingTitle = nullptr;
    platform::GameObject* trResearch = nullptr;
    platform::GameObject* trRanking = nullptr;
    bool onInit = false;

    void build(const UIParam& param) override;
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    // Closes the screen; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    void BuildMain();
    void BuildResource();
    void BuildRankList();
    void BuildResearchList();
    void onCallResearchOne(int type);
    void onClickRefresh();
    void onCallAfterReq();
    void onClickClose();

  private:
    std::weak_ptr<platform::GameObject> handle() const;
    PopupButton close_, dim_, refresh_;
};

}  // namespace game
