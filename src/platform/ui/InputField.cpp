// Text input fields.
#include "platform/ui/InputField.h"

#include <memory>

namespace platform::ui {

std::string cutToCodePoints(std::string s, int n) {
    if (n <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (count == n) {
            s.resize(i);
            break;
        }
        ++count;
    }
    return s;
}

void InputField::set(std::string s, bool notify) {
    s = cutToCodePoints(std::move(s), limit_);
    if (s == text_) return;
    text_ = std::move(s);
    if (auto* t = textComponent.get()) t->text = text_;
    if (!notify) return;
    std::string value = text_;  // listeners may change the text
    onValueChanged.invoke(value);
}

void InputField::setCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    set(text_, true);
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    std::string value = text_;
    onEndEdit.invoke(value);
}

bool InputField::type(const std::string& s) {
    if (!canBeUsed()) return false;
    auto keep = gameObject()->shared_from_this();  // a listener may release the field's object
    activateInputField();
    setText(text_ + s);
    deactivateInputField();
    return true;
}

}  // namespace platform::ui
