// The picture of one look of a guardian used by every clothes screen: the figure in that look, the
// grade images and, on demand, copy count, transcendence, dim cover, selected frame and worn mark.
//
// layout elements of "ui/GuardianClothes/GuardianClothesSlot" (required): BG (image with the tap
// button), BG/Figure (skeleton), Frame (image), Grade (node) with Grade/Icon (image), Count,
// Transcendence (texts), Dim, Selected, Equipped (nodes)
#pragma once

#include <functional>

#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "recruit/ClothesInfo.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianClothesBaseSlot : public UI {
  public:
    platform::SkeletonAnimation* clothesSD = nullptr;
    platform::ui::Image* bgImage = nullptr;
    platform::ui::Image* frameImage = nullptr;
    platform::GameObject* gradeObj = nullptr;
    platform::ui::Image* gradeImage = nullptr;
    platform::ui::Text* countText = nullptr;
    platform::ui::Text* transcedenceText = nullptr;
    platform::ui::Button* thisBtn = nullptr;
    platform::GameObject* dimObj = nullptr;
    platform::GameObject* selectedObj = nullptr;
    platform::GameObject* equipIconObj = nullptr;
    bool onInit = false;
    ClothesInfo clothesInfo;

    // Key "clothes_info": a copy of the look.
    static UIParam makeParam(const ClothesInfo& clothesInfo);

    // init, clear, the look, the figure and the grade images; not the count or transcendence texts.
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Finds the parts once.
    virtual void init();
    void initLocale();
    // Hides the count, transcendence, dim, selected and worn parts.
    void clear();
    void buildSD();
    void buildSlotImage();
    // "x<count>", empty for 0; shown in both cases.
    void buildCount();
    // "+<level>" in #EF6BFF, empty for 0; shown in both cases.
    void buildTranscedence();
    void addListener(std::function<void()> cb);
    void removeListener();
    void setDimActive(bool isActive);

  protected:
    // The grade images of a grade: background, frame and the large grade icon (mark hidden without one).
    void setGradeImages(int grade);

  private:
    int listener_ = 0;
    bool hasListener_ = false;
};

}  // namespace game
