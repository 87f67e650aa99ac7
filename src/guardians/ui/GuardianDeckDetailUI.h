// The deck guardian detail: a read-only view of a guardian seen from a content's deck. For now it shows
// the guardian's name, grade frame and figure; the full detail panels come with the guardian screens.
//
// layout elements (all required): Dim (button), PopUp/Text_Name (text), PopUp/Portrait/BG (image) with
// PopUp/Portrait/BG/Guardians (figure), PopUp/Portrait/Frame (image), PopUp/Btn_Close (button)
#pragma once

#include <memory>

#include "guardians/data/Guardian.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianDeckDetailUI : public UI {
public:
    platform::ui::Text* nameText = nullptr;
    platform::ui::Image* bgImage = nullptr;
    platform::ui::Image* frameImage = nullptr;
    platform::SkeletonAnimation* guardianSd = nullptr;
    bool onInit = false;
    std::shared_ptr<Guardian> guardian;  // the data set's record of the guardian asked for
    bool inParty = false;

    static UIParam makeParam(std::shared_ptr<Guardian> g, bool inParty);
    void build(const UIParam& param) override;
    // Closes the screen; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void onClickClose();

private:
    void init();
    PopupButton close_, dim_;
};

}  // namespace game
