// The catalogue popups: one catalogue row with its fixed effect at reinforcement 0, and the list of
// every random option a row's pool can draw. Both show material, shard and diamonds.
//
// InventionModelDetailPopup layout elements (required): dim; below PopUp: close_icon (button),
// frame/ResourceBar_Grid/{MicroChip,Flake,Diamond}/Text, frame/Info/Grid/Equip/{text_name,text1},
// frame/Info/Grid/Random/text_name, frame/NameText (texts), frame/Info/Grid/Random/text_name/icon_info
// (button), frame/InventionBigSlot (big slot), frame/GradeImage (image)
// InventionOptionListPopup layout elements (required): dim; below PopUp: close_icon (button),
// frame/ResourceBar_Grid/{MicroChip,Flake,Diamond}/Text, frame/optionlist/subject/Text (texts),
// frame/optionlist/List (scroll view) whose Viewport/Content holds a grid and the option rows (texts)
#pragma once

#include <memory>
#include <vector>

#include "inventions/Invention.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InventionModelDetailPopup : public UI {
  public:
    std::shared_ptr<const InventionModel> im;

    // {"invention_model": the row}
    static UIParam makeParam(std::shared_ptr<const InventionModel> model);
    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    void onClickOptionListBtn();
    void onClickCloseBtn();

  private:
    void init();
    void initLocale();
    void buildCash();
    void buildMaterial();

    bool onInit = false;
    InventionCounters counters;
    platform::ui::Text *equipEffectTitleText = nullptr, *equipEffectDescText = nullptr, *randomEffectTitleText = nullptr;
    platform::ui::Text* inventionNameText = nullptr;
    InventionBigSlot* inventionSlot = nullptr;
    platform::ui::Image* gradeImage = nullptr;
    PopupButton dimBtn, closeBtn, optionListBtn;
};

class InventionOptionListPopup : public UI {
  public:
    std::shared_ptr<const InventionModel> inventionModel;
    std::vector<platform::ui::Text*> optionListTextArr;  // the rows, in layout order

    // {"invention_model": the row}
    static UIParam makeParam(std::shared_ptr<const InventionModel> model);
    void build(const UIParam& param) override;
    // Scrolls the list to its top once shown.
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

  private:
    void init();
    void initLocale();
    void buildCash();
    // Rows like the last one until there are count rows.
    void growRows(size_t count);

    bool onInit = false;
    InventionCounters counters;
    platform::ui::Text* titleText = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    platform::ui::RectTransform* contentRect = nullptr;
    platform::ui::GridLayoutGroup* gridLayoutGroup = nullptr;
    PopupButton closeBtn, dimBtn;
};

}  // namespace game
