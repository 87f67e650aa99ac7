// The one-button result of a workshop or shop action: the material of a disassembly or the invention
// of an assembly or purchase; its invention picture; the small material amount cell.
//
// layout elements (required): PopUP/Title/Text (text), PopUP/Btn_ok (button) with its Text,
// PopUP/Invention with InventionSlot (an invention slot) and text_name, PopUP/Reward with RewardSlot (a
// reward slot) and text_name, PopUP/Guardian with GradeImage, text_name, text_group, icon_new, Owned
// (with Text and text_desc) and SD. MaterialSlot: Frame/Text (text).
#pragma once

#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "inventions/Invention.h"
#include "inventions/widgets/InventionSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class RewardSlot;

// The success result's picture: grade background and frame, big grade stars, picture and type icon.
class SuccessResultInventionSlot : public InventionSlot {
  public:
    // {"invention_model": im}
    static UIParam makeParam(std::shared_ptr<const InventionModel> im);
    void build(const UIParam& param) override;
};

class SuccessResultPopup : public UI {
  public:
    enum class SuccessType { ITEM = 0, MATERIAL = 1, INVENTION = 2, GUARDIAN = 3 };

    // {"success_type": MATERIAL, "material": amount}
    static UIParam makeDisassembleParam(int material);
    // {"success_type": INVENTION, "invention_model": im, "title": title}
    static UIParam makeInventionParam(std::shared_ptr<const InventionModel> im, const std::string& title);

    void build(const UIParam& param) override;
    // Only the OK button closes it.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void onClickOk();

  private:
    void init();
    void initLocale();
    void buildInvention(const UIParam& param);
    void buildMaterial(int material);

    bool onInit_ = false;
    platform::ui::Text *title_ = nullptr, *okText_ = nullptr, *inventionName_ = nullptr, *rewardName_ = nullptr,
                       *ownedText_ = nullptr;
    platform::GameObject *inventionObj_ = nullptr, *rewardObj_ = nullptr, *guardianObj_ = nullptr;
    SuccessResultInventionSlot* inventionSlot_ = nullptr;
    RewardSlot* rewardSlot_ = nullptr;
    PopupButton ok_;
};

// A material amount in short form.
class MaterialSlot : public UI {
  public:
    platform::ui::Text* amountText = nullptr;
    bool onInit = false;

    void setInfo(const BigDouble& amount);
    void reloadLocale() override;

  private:
    void init();
};

}  // namespace game
