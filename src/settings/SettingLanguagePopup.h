// The language popup: one button per shipped language, named by the language's value name; a pick
// switches the interface language, and closing after a change runs the opener's return action.
//
// layout elements (all required): Popup/List/<value name> (button, one per shipped language) with its
// Text (text); Popup/btn_close (button)
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "core/config/Language.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class SettingLanguagePopup : public UI {
  public:
    using Callback = std::function<void()>;

    Callback retCallback;
    // A language was changed since this open.
    bool isChanged = false;
    bool onInit = false;

    // Key "retCallback": run when the popup closes after a language change.
    static UIParam makeParam(std::function<void()> retCallback);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // Closes as the close button does; handled.
    bool onBack() override;
    void onDestroy() override;

    void init();
    // Each label in its own language's font.
    void initLocale();
    // Nothing when language is the current one. Otherwise holds "title", stores the language, reloads
    // the texts, tells the server, and once "title" is lowered reloads every screen's texts and raises
    // title_init_locale; then renews the push registration.
    void changeLanguage(Language language);
    // Closes; runs retCallback when a language was changed.
    void onClickClose();

  private:
    platform::Routine waitReload();
    std::map<Language, PopupButton> buttons_;
    std::map<Language, platform::ui::Text*> labels_;
    PopupButton close_;
};

}  // namespace game
