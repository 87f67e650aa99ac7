// The frame every filter popup shares: below "Frame/" the title, the clear and confirm buttons with their
// labels and the search field with its guide, typed text and button label; the dim at the root; and the
// drawing of a choice toggle from the criteria it edits.
//
// layout elements (all required): Frame/Text_Title; Frame/Btn/Btn_Refresh, Frame/Btn/Btn_Ok (buttons with
// Text); Frame/Input_Chat/FrameInput (input field) with TextGuide, Text and button/Text; dim (button)
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"

namespace game {

struct FilterFrame {
    platform::ui::Text *title = nullptr, *clearText = nullptr, *confirmText = nullptr;
    platform::ui::InputField* search = nullptr;
    platform::ui::Text *searchGuide = nullptr, *searchInput = nullptr, *searchBtnText = nullptr;
    PopupButton clear, confirm, dim;

    // Binds the frame; onSearch gets the text when typing ends.
    void bind(platform::GameObject* root, std::function<void()> onClear, std::function<void()> onConfirm,
              std::function<void()> onDim, std::function<void(const std::string&)> onSearch);
    // The fonts of every text of the frame.
    void applyFont() const;
    // The search field shows text (telling its listeners) where it shows another.
    void showSearch(const std::string& text) const;
    // Removes the listeners; a field destroyed already took its own with it.
    void release();

  private:
    int endEditId_ = 0;
    std::weak_ptr<platform::GameObject> searchObj_;
};

namespace filter_choices {

template <class T>
bool holds(const std::optional<std::vector<T>>& list, const T& value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Sets the toggle without telling it again where it shows on already.
inline void draw(platform::ui::Toggle* toggle, bool on) {
    if (toggle && toggle->isOn() != on) toggle->setIsOn(on);
}

}  // namespace filter_choices

}  // namespace game
