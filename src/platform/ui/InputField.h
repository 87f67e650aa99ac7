// A one-line text input: the text typed, a length limit, and events for each change and the end of typing.
#pragma once

#include <string>

#include "platform/ui/ComponentRef.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // The text element that shows the content; kept equal to text() when set.
    Ref<Text> textComponent;

    const std::string& text() const { return text_; }
    // Cut to the character limit; the listeners of onValueChanged hear of a change only.
    void setText(std::string s) { set(std::move(s), true); }
    void setTextWithoutNotify(std::string s) { set(std::move(s), false); }

    // Characters (UTF-8 code points) the field holds at most; 0 for no limit. Cuts the current text.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int n);

    // Focus for typing.
    void activateInputField() { focused_ = true; }
    bool isFocused() const { return focused_; }
    // Ends typing: loses the focus and tells onEndEdit, when focused.
    void deactivateInputField();

    // The player types s at the end of the text and finishes (onValueChanged, then onEndEdit), when the
    // field can be used; returns whether the typing reached it.
    bool type(const std::string& s);

private:
    void set(std::string s, bool notify);
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

// s cut to at most n UTF-8 code points (n <= 0: unchanged).
std::string cutToCodePoints(std::string s, int n);

}  // namespace platform::ui
