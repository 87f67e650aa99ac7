// The guild founding popup: name and introduction through the text input, legion, emblem and join type,
// and the create button, which asks before it sends the founding.
//
// layout "Dept/UI-PopUP-DeptCreat", elements (each logged when missing): PopUP/frame/Name/Text (label),
// PopUP/frame/Name/InputText/Text (the name shown), PopUP/frame/Name/InputText (button),
// PopUP/frame/Name/btn_Enter (button); the same under PopUP/frame/Intro for the introduction; the choice
// controls under PopUP/frame/Choice (GuildChoiceControls); PopUP/frame/btn_Create (button) with Text and
// Price (texts); PopUP/close_icon (button); PopUP/frame/ResourceBar/<Diamond|HonorCoin|Plask|Gold>/Text
// (texts).
#pragma once

#include "guild/GuildChoiceControls.h"
#include "platform/ui/Text.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuildCreatePopup : public UI {
  public:
    GuildChoiceControls choice;  // curLegeion, curEmblem, curJoinType and their controls
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textIntro = nullptr;
    platform::ui::Text* textLocaleName = nullptr;
    platform::ui::Text* textLocaleIntro = nullptr;
    platform::ui::Text* textLocaleCreate = nullptr;
    platform::ui::Text* textPrice = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textHonor = nullptr;
    platform::ui::Text* textFlask = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    bool onInit = false;

    // No parameters.
    void build(const UIParam& param) override;
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    // Closes at once, without sound or question; handled.
    bool onBack() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void initUI();
    void initLocale();
    void BuildMain();
    // Empties the name and introduction.
    void ClearUI();
    void BuildToggle();
    void changeLegion(int n) { choice.changeLegion(n); }
    void changeEmblem(int n) { choice.changeEmblem(n); }
    void changeJoinType(int n) { choice.changeJoinType(n); }
    void onClickInputName();
    void onClickInputIntro();
    void onClickCreate();
    void onRealMake(const ObjectArray* args);
    void makeCallback();
    void onClickClose();
    void onClose(const ObjectArray* args);

  private:
    PopupButton nameField_, nameEnter_, introField_, introEnter_, create_, close_;
};

}  // namespace game
