// The eight row slots of the selection-ticket picker, one per kind of choice. A slot draws one choice
// (or nothing for a blank row), shows whether it is the selected row and hands the choice's key to the
// click action of its parameters; a row whose choice did not resolve shows nothing and ignores taps.
//
// layout elements, "equip_list_slot" (equipment and invention slots, see RewardSelectEquipParts): Item
// (node) with Item/bg/Sample
// (image), Item/bg/1 .. Item/bg/9, Item/Star/icon_grade_1 .. 9, Item/NoItem, Item/Disabled, Item/Icon_equip,
// Item/Frame_select (nodes), Item/Text, Item/Text_selected, need_count (texts), Item/ButtonArea (button).
// "reward_select_item_slot": Item with Item/Sample (image), Item/Select, Item/text (text), Text (text),
// ButtonArea (button). "dmon_slot": Portrait/bg/frame1, Portrait/bg/frame2, Portrait/bg/DemonIdle,
// Portrait/GroupIcon/{patch,publi,cheat}, Star/icon_grade_1 .. 7, Portrait/Lock, Portrait/Frame_select
// (nodes), Portrait/text_genome, Text (texts), Portrait/ButtonArea (button). "guardian_list_slot": see
// GuardianListSlot. All required.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "equipment/EquipListSlot.h"
#include "guardians/widgets/GuardianListSlot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
struct EquipmentModel;
class DmonIdle;
class InventionModel;
struct PickableDmonFragmentTicketModel;
struct PickableGuardianRankTicketModel;

using SelectCb = std::function<void(const std::string&)>;

class RewardSelectGuardianSlot : public GuardianListSlot {
public:
    static std::shared_ptr<ParamDict> makeParam(std::shared_ptr<Guardian> g, SelectCb cb, bool isSelected,
                                                int soulstoneCount);
    void build(const UIParam& param) override;
    void OnPointerClick() override;
};

class RewardSelectClothesSlot : public GuardianListSlot {
public:
    int _clothesId = -1;

    // clothesId -1: a blank row.
    static std::shared_ptr<ParamDict> makeParam(int clothesId, bool isSelected, SelectCb cb);
    void build(const UIParam& param) override;
    void OnPointerClick() override;

private:
    bool resolved_ = false;
};

class RewardSelectGuardianRankSlot : public GuardianListSlot {
public:
    std::shared_ptr<const PickableGuardianRankTicketModel> _pgrModel;
    int _grade = 0;

    static std::shared_ptr<ParamDict> makeParam(std::shared_ptr<const PickableGuardianRankTicketModel> pgrModel,
                                                bool isSelected, SelectCb cb);
    // The grade a rank row shows: model grade 5 shows 7 above rank 6, else 6; model grade 4 shows 5
    // above rank 4, else 4; any other model grade 0.
    static int displayedGrade(int modelGrade, int rank);
    void build(const UIParam& param) override;
    void OnPointerClick() override;

private:
    bool resolved_ = false;
};

class RewardSelectEquipmentSlot : public UI, public ISlotUI {
public:
    std::shared_ptr<const EquipmentModel> equipInfo;
    SelectCb clickCb;
    bool isSelected = false;
    RewardSelectEquipParts parts;
    bool onInit = false;

    static std::shared_ptr<ParamDict> makeParam(std::shared_ptr<const EquipmentModel> equipInfo, SelectCb cb,
                                                bool isSelected);
    void build(const UIParam& param) override;
    void reloadLocale() override;
    platform::ui::RectTransform* rectTransform() const override;
    void setSelected(bool flag);
    void setClickCb(SelectCb cb) { clickCb = std::move(cb); }
    void onClickBtn();
    void onDestroy() override { parts.button.release(); }

private:
    void init();
};

class RewardSelectInventionSlot : public UI, public ISlotUI {
public:
    std::shared_ptr<const InventionModel> inventionInfo;
    SelectCb clickCb;
    bool isSelected = false;
    RewardSelectEquipParts parts;
    bool onInit = false;

    static std::shared_ptr<ParamDict> makeParam(std::shared_ptr<const InventionModel> invention, SelectCb cb,
                                                bool isSelected);
    void build(const UIParam& param) override;
    void reloadLocale() override;
    platform::ui::RectTransform* rectTransform() const override;
    void setSelected(bool flag);
    void setClickCb(SelectCb cb) { clickCb = std::move(cb); }
    void onClickBtn();
    void onDestroy() override { parts.button.release(); }

private:
    void init();
};

class RewardSelectItemSlot : public UI, public ISlotUI {
public:
    static constexpr float ICON_SCALE = 1.9f;

    std::string rewardStr;  // a reward data code; empty for a blank row
    SelectCb clickCb;
    bool onInit = false;

    static std::shared_ptr<ParamDict> makeParam(std::string reward, SelectCb cb, bool isSelected);
    void build(const UIParam& param) override;
    void reloadLocale() override;
    platform::ui::RectTransform* rectTransform() const override;
    void onClickBtn();
    void onDestroy() override { button_.release(); }

private:
    void init();
    platform::GameObject *item_ = nullptr, *select_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::Text *count_ = nullptr, *desc_ = nullptr;
    PopupButton button_;
    bool resolved_ = false;
};

class RewardSelectDemonSlot : public UI, public ISlotUI {
public:
    std::shared_ptr<Dmon> dmonInfo;
    SelectCb clickCb;
    bool onInit = false;

    static std::shared_ptr<ParamDict> makeParam(std::shared_ptr<Dmon> dmon, SelectCb clickCb, bool isSelected);
    void build(const UIParam& param) override;
    platform::ui::RectTransform* rectTransform() const override;
    // The fragment text with the count digit-grouped, shown.
    void buildFragment(int count);
    virtual void onClickBtn();
    void onDestroy() override { button_.release(); }

protected:
    void init();
    void clear();
    // The first background frame, the group icon of a group name, the picture and the selected frame.
    void drawCommon(const std::string& group, bool selected);

    platform::GameObject *frame1_ = nullptr, *frame2_ = nullptr, *lock_ = nullptr, *frameSelect_ = nullptr,
                         *idleObj_ = nullptr;
    std::array<platform::GameObject*, 3> groupIcons_{};  // Patch, Publi, Cheat
    std::array<platform::GameObject*, 7> stars_{};
    platform::ui::Text *fragmentText_ = nullptr, *phaseText_ = nullptr;
    DmonIdle* idle_ = nullptr;
    PopupButton button_;
};

class RewardSelectDmonFragmentSlot : public RewardSelectDemonSlot {
public:
    std::shared_ptr<const PickableDmonFragmentTicketModel> _pdfModel;

    static std::shared_ptr<ParamDict> makeParam(std::shared_ptr<const PickableDmonFragmentTicketModel> pdfModel,
                                                SelectCb clickCb, bool isSelected);
    void build(const UIParam& param) override;
    void onClickBtn() override;
};

}  // namespace game
