// One entry card of the limited dungeon screen: name, featured guardian, allowed groups and the lock
// after the fighting period.
//
// layout elements, under the card's root (found on the first build; each logged when missing):
// Frame_Title/Text (text, shown as plain text), Frame_Slot (button), Frame_Slot/GuardianSD (figure),
// Frame_Slot/Grid_Group/Icon_Patch, Icon_Publi, Icon_Cheat, Frame_Slot/SlotLocked with text_notice (text).
#pragma once

#include <map>
#include <memory>

#include "core/util/ZUtil.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "platform/Skeleton.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonSlot : public UI {
  public:
    platform::ui::Text* titleText = nullptr;
    platform::SkeletonAnimation* guardianSD = nullptr;
    std::map<ZUtil::EntryLimitType, platform::GameObject*> entryObjDic;
    platform::GameObject* lockObj = nullptr;
    platform::ui::Text* lockObjText = nullptr;
    bool onInit = false;
    LimitedDungeonDataSet::InfoPtr limitedDungeonInfo;

    // Key "limited_dungeon_info": the entry.
    static UIParam makeParam(LimitedDungeonDataSet::InfoPtr ldi);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void clear();
    void buildTitle();
    void buildSlot();
    void buildCanEnter();
    void buildLock();
    void onClickEnterBtn();

  private:
    PopupButton enterBtn;
};

}  // namespace game
