// The invention slots of the result screens: the big invention slot (grade background and frame,
// grade stars, picture, type icon, bookmark markers and the catalogue name), the material won and the
// fragments won.
//
// layout elements, each required below its slot:
//   big slot: Item/BGImage, Item/FrameImage, Item/ItemImage, Item/GradeImage, Item/Icon_type (images),
//     Item/text_amount, Item/text_level, Item/text_name (texts), Item/Disabled with its text,
//     Item/Bookmark/Bookmark{Patch,Publi,Cheat,Stage,ForceFight}
//   material slot and fragment slot: Frame/Text (text)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "inventions/Invention.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

// The parts and drawing steps the invention slots share; the big slot is the one built so far.
class InventionBaseSlot : public UI {
public:
    platform::ui::Image *bgImage = nullptr, *frameImage = nullptr, *inventionImage = nullptr,
                        *gradeImage = nullptr, *typeImage = nullptr;
    platform::ui::Text *amountText = nullptr, *disabledText = nullptr, *reinforceText = nullptr;
    platform::GameObject* disabledObj = nullptr;
    std::array<platform::GameObject*, 5> bookmarkObjs{};  // Patch, Publi, Cheat, Stage, ForceFight
    std::shared_ptr<const InventionModel> im;

    void init();
    void initLocale();
    void reloadLocale() override { initLocale(); }
    void buildBG();
    void buildFrame();
    // Picture of the model id and icon of its type.
    void buildInventionImage();
    void buildGrade();
    // Every bookmark marker hidden.
    void buildNoBookmark();
};

class InventionBigSlot : public InventionBaseSlot {
public:
    platform::ui::Text* nameText = nullptr;
    bool onInit = false;

    void init();
    // The catalogue row drawn in full, its name written, the slot shown.
    void buildBase(std::shared_ptr<const InventionModel> model);
    // No picture: only the name, the slot shown.
    void buildNull(const std::string& name);
    // Hides the amount, name, lock cover, type icon and bookmark markers.
    void clear();
    void reloadLocale() override;
};

class MaterialSlot : public UI {
public:
    platform::ui::Text* amountText = nullptr;
    // Shows the slot with the amount in short notation.
    void setInfo(const BigDouble& amount);
    void reloadLocale() override;
};

class InventionFragmentSlot : public UI {
public:
    platform::ui::Text* amountText = nullptr;
    // Shows the slot with the amount in short notation.
    void setInfo(const BigDouble& amount);
    void reloadLocale() override;
};

}  // namespace game
