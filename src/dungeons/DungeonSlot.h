// One dungeon card of the dungeon main screen.
//
// layout elements, under the card's root (found on the first setInfo; each logged when missing):
// Frame_Slot (button), Frame_Slot/Frame_Slot_BrokenWorld, Frame_Slot/GuardianSD (figure),
// Frame_Slot/Frame_Resource/Icon_Resource/Icon_{feather,glove,nametag,slime,crystal,yellowstone,gotcha},
// Frame_Slot/Frame_day/Text, Frame_Slot/Text_day (texts), Frame_Slot/Grid_Group/Icon_{Patch,Publi,Cheat}/CanEnter,
// Frame_Slot/disabled, Frame_Title/Text (text).
#pragma once

#include <map>
#include <memory>

#include "core/foundation/RewardType.h"
#include "core/foundation/UnitEnums.h"
#include "dungeons/DungeonDataSet.h"
#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class DungeonSlot : public UI {
  public:
    std::shared_ptr<const DungeonSettingModel> dungeonSetting;
    platform::GameObject* crackedHistoryObj = nullptr;
    platform::SkeletonAnimation* guardianSD = nullptr;
    std::map<RewardType, platform::GameObject*> resourceObjDic;
    platform::ui::Text* frameDayText = nullptr;
    platform::ui::Text* dayText = nullptr;
    std::map<UnitGroup, platform::GameObject*> banObjDic;
    platform::GameObject* disabledObj = nullptr;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Button* thisBtn = nullptr;
    bool onInit = false;
    bool canEnter = false;
    int now = 0;  // the weekday the card was built for

    // The figure of a dungeon's card; "" for none.
    static const char* figureOf(const std::string& dungeon);

    void setInfo(std::shared_ptr<const DungeonSettingModel> setting, int weekday);
    void reloadLocale() override;
    void unLoad();
    void onDestroy() override;
    void onClickThis();

  private:
    void init();
    void buildTitle();
    void buildDays();

    int listener_ = -1;
};

}  // namespace game
