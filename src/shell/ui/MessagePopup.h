// The shared body of the message popups (the alert, the yes/no question with and without a cost line, the
// text input): the one-time set-up of their parts and buttons, the language reload, the removal of the
// button handlers, and the steps of a button that answers with a callback; and the yes/no question's two
// kept callbacks.
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class MessagePopup : public UI {
public:
    bool onInit = false;

    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Binds the parts and the buttons once, then sets the texts.
    void init();
    // Fonts and the fixed labels.
    virtual void initLocale() = 0;

protected:
    // Finds the popup's parts below root and binds its buttons (bindYes, bindNo).
    virtual void bindParts(platform::GameObject* root) = 0;
    // Binds the yes or the no button of the popup; false when it is missing.
    bool bindYes(platform::GameObject* root, std::string_view path, std::function<void()> onClick) {
        return yes_.bind(root, path, std::move(onClick));
    }
    bool bindNo(platform::GameObject* root, std::string_view path, std::function<void()> onClick) {
        return no_.bind(root, path, std::move(onClick));
    }

    enum class SoundAt { beforeCallback, afterCallback };
    // One answer: the button sound of kind soundKind before or after the callback (run with its array
    // while the popup is still open), then the popup closes.
    void answer(UICallback callback, UICallbackParam param, SoundAt at, int soundKind);

private:
    PopupButton yes_, no_;
};

// A yes/no question: the callbacks of the keys "yes_cb", "yes_param", "no_cb" and "no_param", each run by
// its button; the back key answers no.
class QuestionPopup : public MessagePopup {
public:
    UICallback yesCb;
    UICallbackParam yesParam;
    UICallback noCb;
    UICallbackParam noParam;

    // The same as the no button; handled.
    bool onBack() override;
    void onClickYes();
    void onClickNo();

protected:
    explicit QuestionPopup(SoundAt soundAt) : soundAt_(soundAt) {}
    // Keeps the four callback entries of the parameters (null when absent).
    void keepCallbacks(const UIParam& param);

private:
    SoundAt soundAt_;
};

}  // namespace game
