// The shared frame of the filter popups.
#include "guardians/ui/FilterFrame.h"

#include "platform/ui/Find.h"
#include "shell/ui/LocaleFont.h"

namespace game {

// Looks up the shared popup controls, passes the caller's callbacks to them, and undoes that
// wiring on release. bind comes first, since the other methods work on the pointers it fills. It
// also stores the listener id and a weak reference to the search field's object, and release needs
// both to detach the search callback.
void FilterFrame::bind(platform::GameObject* root, std::function<void()> onClear, std::function<void()> onConfirm,
                       std::function<void()> onDim, std::function<void(const std::string&)> onSearch) {
    using platform::ui::requireElement;
    using platform::ui::Text;
    title = requireElement<Text>(root, "Frame/Text_Title");
    clear.bind(root, "Frame/Btn/Btn_Refresh", std::move(onClear));
    clearText = requireElement<Text>(root, "Frame/Btn/Btn_Refresh/Text");
    confirm.bind(root, "Frame/Btn/Btn_Ok", std::move(onConfirm));
    confirmText = requireElement<Text>(root, "Frame/Btn/Btn_Ok/Text");
    dim.bind(root, "dim", std::move(onDim));
    search = requireElement<platform::ui::InputField>(root, "Frame/Input_Chat/FrameInput");
    searchGuide = requireElement<Text>(root, "Frame/Input_Chat/FrameInput/TextGuide");
    searchInput = requireElement<Text>(root, "Frame/Input_Chat/FrameInput/Text");
    searchBtnText = requireElement<Text>(root, "Frame/Input_Chat/FrameInput/button/Text");
    // Without a search field no listener is added and searchObj_ stays empty, so release skips the
    // removal.
    if (search) {
        endEditId_ = search->onEndEdit.addListener(std::move(onSearch));
        searchObj_ = search->gameObject()->weak_from_this();
    }
}

void FilterFrame::applyFont() const {
    applyLocaleFont({title, clearText, confirmText, searchGuide, searchInput, searchBtnText});
}

void FilterFrame::showSearch(const std::string& text) const {
    if (search && search->text() != text) search->setText(text);
}

void FilterFrame::release() {
    // The raw search pointer does not turn null when its object is destroyed, so the weak
    // reference decides whether it may still be used.
    if (search && searchObj_.lock()) search->onEndEdit.removeListener(endEditId_);
    searchObj_.reset();
    clear.release();
    confirm.release();
    dim.release();
}

}  // namespace game
