// The second step of a re-roll: the current and the drawn options side by side; keep or change, each
// after a question. Only a successful reply closes it.
//
// layout elements (required), below PopUp/frame: ResourceBar_Grid/{MicroChip,Flake,Diamond}/Text (texts);
// before/Title/Text, before/text1 .. text3 (texts), before/Btn_keep (button with Text),
// before/Title/icon_info (button); after/Title/Text, after/text1 .. text3 (texts), after/Btn_change
// (button with Text)
#pragma once

#include <memory>

#include "inventions/Invention.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InventionOptionPopup : public UI {
  public:
    std::shared_ptr<Invention> currentInvention;

    // {"invention": the record}
    static UIParam makeParam(std::shared_ptr<Invention> invention);
    void build(const UIParam& param) override;
    // The back key does nothing here.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void onClickKeepBtn();
    void onClickChangeBtn();
    void onClickInfoBtn();

  private:
    void init();
    void initLocale();
    void buildOptions();
    void afterSettle();

    bool onInit_ = false;
    platform::ui::Text *materialText_ = nullptr, *shardText_ = nullptr, *cashText_ = nullptr;
    platform::ui::Text *beforeTitle_ = nullptr, *afterTitle_ = nullptr, *keepText_ = nullptr, *changeText_ = nullptr;
    platform::ui::Text* beforeTexts_[3] = {nullptr, nullptr, nullptr};
    platform::ui::Text* afterTexts_[3] = {nullptr, nullptr, nullptr};
    PopupButton keep_, change_, info_;
};

}  // namespace game
