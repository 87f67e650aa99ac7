// The hero skin popup: one row per skin of the table, by hero level, each locked, selected or selectable.
//
// layout elements: PopUp/txt_title (text), PopUp/btn_close (button), PopUp/Scroll (scroll view) with
// Viewport/Content (the rows' parent), all required.
// Row layout "hero_skin_slot": hero (node, the preview figure), txt_name, txt_lock (texts), selected (node)
// with Text ("SELECTED"), btn_select (button) with Text ("SELECT"), all required.
#pragma once

#include <map>
#include <memory>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "recruit/HeroDataSet.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
}

namespace game {

class HeroSkinSlot : public UI {
  public:
    std::shared_ptr<const SkinModel> skinInfo;

    void setInfo(std::shared_ptr<const SkinModel> info) { skinInfo = std::move(info); }
    // Finds its parts once, dresses the preview, writes the name, then its state.
    void buildSlot();
    // Locked below the skin's hero level; else selected when it is the player's skin, else selectable.
    void buildBtn();
    void onClickSelect();
    void reloadLocale() override;
    void onDestroy() override;

    platform::SkeletonAnimation* heroSD = nullptr;
    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* lockText = nullptr;
    platform::ui::Text* selectedText = nullptr;
    platform::ui::Text* selectText = nullptr;
    platform::GameObject* selectedObj = nullptr;

  private:
    void init();
    bool onInit_ = false;
    PopupButton select_;
};

class HeroSkinUI : public UI {
  public:
    std::map<HeroDataSet::SkinType, HeroSkinSlot*> curSlotDict;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    // Hides every row, then shows one per skin of the table in hero-level order and scrolls to the top.
    void buildSlot();
    void refreshSlotBtn();

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    platform::ui::Text* title_ = nullptr;
    platform::ui::ScrollRect* scroll_ = nullptr;
    platform::GameObject* content_ = nullptr;
    PopupButton close_;
    std::map<HeroDataSet::SkinType, std::shared_ptr<platform::GameObject>> rows_;
};

}  // namespace game
