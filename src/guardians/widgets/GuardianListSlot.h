// The guardian portrait tile: grade background, frame and stars, the animated figure, the group icon,
// select and lock covers, party buttons and soul-stone marks, each switched on by a small builder.
//
// layout elements (below the tile): ButtonArea (button over the whole tile, the tap); Portrait,
// Portrait/BGImage (image) with Portrait/BGImage/Guardians (figure; a skeleton view is added when the
// node has none), Portrait/FrameImage (image), Portrait/Select with Portrait/Select/Text (text),
// Portrait/Lock with Portrait/Lock/icon, Portrait/PartyJoin with Btn_Add and Btn_Remove (buttons),
// Portrait/text_power (text), Portrait/soulstone with Portrait/soulstone/Text (text),
// Portrait/GroupIcon/{patch,publi,cheat}, Text_Promote (text), SoulStone_Amount with
// SoulStone_Amount/Text (text), GradeImage (image); all required
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/foundation/RecycleScrollList.h"
#include "guardians/data/Guardian.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianListSlot : public UI, public ISlotUI {
public:
    using ClickCb = std::function<void(const std::string&)>;

    std::shared_ptr<Guardian> guardianInfo;
    ClickCb clickCb;
    int soulstoneNeed = 0;
    bool isBlocked = false;
    bool isSelected = false;
    platform::GameObject* portraitObj = nullptr;
    platform::SkeletonAnimation* guardianSd = nullptr;
    platform::GameObject *selectObj = nullptr, *lockObj = nullptr, *lockImageObj = nullptr,
                         *partyJoinObj = nullptr;
    platform::ui::Button *partyAddBtn = nullptr, *partyRemoveBtn = nullptr;
    platform::ui::Text* reinforceText = nullptr;
    platform::GameObject* soulstoneObj = nullptr;
    platform::ui::Text* soulstoneText = nullptr;
    platform::GameObject *patchIconObj = nullptr, *publiIconObj = nullptr, *cheatIconObj = nullptr;
    platform::ui::Text* promoteText = nullptr;
    platform::GameObject* soulstoneAmountObj = nullptr;
    platform::ui::Text* soulstoneAmountText = nullptr;
    platform::ui::Image *bgImage = nullptr, *frameImage = nullptr, *gradeImage = nullptr;
    platform::ui::Text* textLocaleSelected = nullptr;
    bool onInit = false;

    // Finds the parts once and hooks the tile's button to the tap, then initLocale.
    void init();
    // Fonts of the tile's texts; the select cover reads "SELECTED".
    void initLocale();
    void reloadLocale() override;
    // No click action, not blocked or selected, no soul-stone need; every mark, cover, button and the
    // grade stars hidden (the lock icon shown inside its hidden cover). Keeps guardianInfo and the
    // portrait's visibility.
    void clear();

    void setPortraitActive(bool flag);
    void setSelected(bool flag);
    void setClickCb(ClickCb cb) { clickCb = std::move(cb); }

    // Grade background, frame and stars (at natural size, shown) of the guardian's own grade with
    // promotedFrame, else of its model's; the figure playing "idle"; the group icon of the model.
    void buildCommon(bool promotedSd, bool promotedFrame);
    // "+N" with the reinforcement digit-grouped, shown.
    void buildReinforce();
    // The party area with the add button (isAdd) or the remove button.
    void buildAddRemoveBtn(bool isAdd);
    // The promotion rank's name, shown.
    void buildPromote();
    // The lock cover without its icon (a barred guardian).
    void buildOnlyLockObj();
    // A count below 1 hides the soul-stone mark; otherwise it shows the count digit-grouped.
    void buildSoulstoneRewardCount(int count);
    // The soul-stone badge with the held count digit-grouped; a guardian not owned also gets the lock
    // cover with its icon.
    void buildSouldustSlot();
    // The lock cover with its icon.
    void buildLockObj();
    // The data set's current record of the same type in place of guardianInfo, then the badge anew.
    void refreshSoulstone();

    platform::ui::RectTransform* rectTransform() const override;
    // The tile's own list build (its six keys) is not built yet: logged.
    void build(const UIParam& param) override;

    // The tap: ignored while blocked or selected or without a click action; otherwise the action
    // runs with the guardian's type (the empty string without a guardian).
    virtual void OnPointerClick();
    void onDestroy() override;

protected:
    // The grade sprites of a grade on background, frame and stars, the stars at natural size and shown.
    void drawGrade(int grade);
    // The group icon of a group name; none for any other name.
    void showGroupIcon(const std::string& group);

private:
    PopupButton tap_;
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

}  // namespace game
