// The invention slot family: grade background and frame, picture, type icon, grade stars, one bookmark
// marker and a level label, drawn the same way in lists, a guardian's two slots and the big pictures.
//
// layout elements below each slot, required:
//   base: Item/BGImage, Item/FrameImage, Item/ItemImage, Item/GradeImage, Item/Icon_type (images),
//     Item/text_amount, Item/text_level (texts), Item/Disabled with its text,
//     Item/Bookmark/Bookmark{Patch,Publi,Cheat,Stage,ForceFight}
//   InventionSlot adds: Item/BGNo, Item/FrameNo, Item/FrameReward, Item/select with its text,
//     Item/Icon_equip, Item/Icon_add, Item/Icon_lock, Item/Icon_piece, Item/Icon_soulstone,
//     GradeOutImage (image), Text (text) and a button on the slot's root
//   InventionEquipSlot adds: Item/add and a button on Item
//   InventionBigSlot adds: Item/text_name (text)
//   InventionFragmentSlot: Frame/Text (text)
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "inventions/Invention.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class Guardian;

class InventionBaseSlot : public UI {
  public:
    platform::ui::Image* bgImage = nullptr;
    platform::ui::Image* frameImage = nullptr;
    platform::ui::Image* inventionImage = nullptr;
    platform::ui::Text* amountText = nullptr;
    platform::ui::Image* gradeImage = nullptr;
    platform::GameObject* disabledObj = nullptr;
    platform::ui::Text* disabledText = nullptr;
    platform::ui::Image* typeImage = nullptr;
    std::map<Invention::Bookmark, platform::GameObject*> _bookmarkObjDic;
    platform::ui::Text* reinforceText = nullptr;
    std::shared_ptr<const InventionModel> im;

    void reloadLocale() override { initLocale(); }
    virtual void init();
    virtual void initLocale();

    void buildBG();
    void buildFrame();
    // Picture of the model id and icon of its type.
    void buildInventionImage();
    void buildGrade();
    // The marker of that group only; None hides all.
    void buildBookmark(Invention::Bookmark bookmark);
    // "Lv." and reinforcement + 1 from the first reinforcement on; hidden otherwise.
    void buildReinforce(const Invention* invention);
};

// A clickable slot with the markers its derived slots switch.
class InventionSlot : public InventionBaseSlot {
  public:
    platform::GameObject *bgNoObj = nullptr, *frameNoObj = nullptr, *frameRewardObj = nullptr, *selectObj = nullptr;
    platform::ui::Text* selectText = nullptr;
    platform::GameObject *equipIconObj = nullptr, *addIconObj = nullptr, *lockIconObj = nullptr,
                         *pieceIconObj = nullptr, *soulstoneIconObj = nullptr;
    platform::ui::Image* gradeOutImage = nullptr;
    platform::ui::Text* optionCountText = nullptr;
    platform::ui::Button* thisBtn = nullptr;
    bool onInit = false;

    void init() override;
    void initLocale() override;
    void buildGradeOut();
    virtual void onClickThisBtn() {}
    void onDestroy() override;

  private:
    int thisListener_ = 0;
};

// One row of the inventory and pick lists.
class InventionListSlot : public InventionSlot, public ISlotUI {
  public:
    std::shared_ptr<Invention> invention;
    std::shared_ptr<Guardian> g;
    std::function<void()> cb;

    // "invention", "guardian" (may be none), "cb".
    static UIParam makeParam(std::shared_ptr<Invention> invention, std::shared_ptr<Guardian> g,
                             std::function<void()> cb);
    void build(const UIParam& param) override;
    void onClickThisBtn() override;
    platform::ui::RectTransform* rectTransform() const override;

  private:
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

// Slot 1 or 2 of a guardian: the invention worn, or the free marker, or the lock with its text.
class InventionEquipSlot : public InventionBaseSlot {
  public:
    platform::GameObject* addObj = nullptr;
    platform::ui::Button* thisBtn = nullptr;
    int slotId = 0;
    std::shared_ptr<Invention> invention;
    std::shared_ptr<Guardian> guardian;
    std::function<void()> clickCb;
    bool onInit = false;

    // "slot_id", "invention" (or none), "guardian" (or none), "cb" (or none).
    static UIParam makeParam(int slotId, std::shared_ptr<Invention> invention, std::shared_ptr<Guardian> g,
                             std::function<void()> cb);
    void init() override;
    void build(const UIParam& param) override;
    void clear();
    void buildSlot();
    void onClickThisBtn();
    void onDestroy() override;

  private:
    int thisListener_ = 0;
};

// A big picture with the catalogue name.
class InventionBigSlot : public InventionBaseSlot {
  public:
    platform::ui::Text* nameText = nullptr;
    bool onInit = false;

    void init() override;
    void initLocale() override;
    void buildBase(std::shared_ptr<const InventionModel> model);
    // Nothing happens without an invention.
    void buildInvention(const std::shared_ptr<Invention>& invention);
    void buildNull(const std::string& name);
    // Hides the amount, name, lock cover, type icon and bookmark markers.
    void clear();
};

class InventionFragmentSlot : public UI {
  public:
    platform::ui::Text* amountText = nullptr;
    bool onInit = false;

    // Shows the slot with the amount in short notation.
    void setInfo(const BigDouble& amount);
    void reloadLocale() override;

  private:
    void init();
};

}  // namespace game
