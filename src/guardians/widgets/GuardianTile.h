// The parts and builders that the guardian portrait tiles share: the list tile (GuardianListSlot) and
// the stand-alone portrait of layouts that are not lists (GuardianPortraitSlot).
//
// layout elements (below the tile, all required): Portrait/BGImage (image) with
// Portrait/BGImage/Guardians (figure; a skeleton view is added when the node has none),
// Portrait/FrameImage (image), Portrait/Select with Portrait/Select/Text (text), Portrait/Lock with
// Portrait/Lock/icon, Portrait/PartyJoin with Btn_Add and Btn_Remove (buttons), Portrait/text_power
// (text), Portrait/soulstone with Portrait/soulstone/Text (text), Portrait/GroupIcon/{patch,publi,cheat},
// Text_Promote (text), SoulStone_Amount with SoulStone_Amount/Text (text), GradeImage (image)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "guardians/data/Guardian.h"
#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class GuardianModel;

class GuardianTile {
public:
    using ClickCb = std::function<void(const std::string&)>;

    std::shared_ptr<Guardian> guardianInfo;  // none for an empty preparation cell
    ClickCb clickCb;
    int soulstoneNeed = 0;
    bool isBlocked = false;
    bool isSelected = false;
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

    virtual ~GuardianTile() = default;

    // Fonts of the tile's texts; the select cover reads "SELECTED".
    void initLocale();
    // No click action, not blocked or selected, no soul-stone need; every mark, cover, button and the
    // grade stars hidden (the lock icon shown inside its hidden cover). Keeps guardianInfo.
    void clear();

    void setSelected(bool flag);
    void setClickCb(ClickCb cb) { clickCb = std::move(cb); }
    void setInfo(std::shared_ptr<Guardian> guardian) { guardianInfo = std::move(guardian); }
    void setSoulstoneNeed(int amount) { soulstoneNeed = amount; }
    void setBlocked(bool flag) { isBlocked = flag; }
    // The data set's current record of the same type in place of guardianInfo.
    void refreshGuardian();

    // Grade background, frame and stars (at natural size, shown) of the guardian's own grade with
    // promotedFrame, else of its model's; the figure playing "idle" (the promoted look with
    // promotedSd, else the model's normal one); the group icon of the model.
    void buildCommon(bool promotedSd, bool promotedFrame);
    // "+N" with the reinforcement, shown.
    void buildReinforce();
    // The party area with the add button (isAdd) or the remove button.
    void buildAddRemoveBtn(bool isAdd);
    void buildRaidJoinButton() { buildAddRemoveBtn(true); }
    void buildRaidRemoveButton() { buildAddRemoveBtn(false); }
    // The promotion rank's name, shown.
    void buildPromote();
    // The lock cover without its icon (a barred guardian).
    void buildOnlyLockObj();
    // The lock cover with its icon.
    void buildLockObj();
    // The soul-stone badge with the held count; a guardian not owned also gets the lock cover with
    // its icon.
    void buildSouldustSlot();
    // The soul-stone badge with the held count.
    void buildSoulstone();
    // A preparation cell: with a guardian its figure and grade (promoted look) without stars; without
    // one the grade-1 background and frame and no figure.
    void buildPreparation();
    // The model-grade frame in the promoted look, then the held soul stones against soulstoneNeed
    // (red below the need, digit-grouped).
    void buildIngredientSlot();
    // The data set's current record of the same type in place of guardianInfo, then the badge anew.
    void refreshSoulstone();

    // The tap: ignored while blocked or selected or without a click action; otherwise the action
    // runs with the guardian's type (the empty string without a guardian).
    void onClickThis();

protected:
    // Finds the shared parts below root.
    void bindParts(platform::GameObject* root);
    // The grade sprites of a grade on background, frame and stars, the stars at natural size and shown.
    void drawGrade(int grade);
    // The group icon of a group name; none for any other name.
    void showGroupIcon(const std::string& group);
    // Reinforcement and badge numbers: digit-grouped on the list tile.
    virtual std::string number(int value) const;
    // The figure of buildCommon with promotedSd: the list tile wears the clothes' skin.
    virtual void buildPromotedFigure(const GuardianModel& model);
};

}  // namespace game
