// The drag flag's hooks on its scroll view.
#include "battle/ui/DragCheck.h"

#include "core/foundation/Log.h"

namespace game {

void DragCheck::bind() {
    if (scroll_) return;
    scroll_ = gameObject() ? gameObject()->getComponent<platform::ui::ScrollRect>() : nullptr;
    if (!scroll_) {
        Log::w("[DragCheck] no scroll view on", gameObject() ? gameObject()->name() : std::string("nothing"));
        return;
    }
    begin_ = scroll_->onBeginDrag.addListener([this] { isDrag = true; });
    end_ = scroll_->onEndDrag.addListener([this] { isDrag = false; });
}

void DragCheck::onDestroy() {
    // The scroll view is a component of the same object: it is still there while this one goes.
    if (scroll_) {
        scroll_->onBeginDrag.removeListener(begin_);
        scroll_->onEndDrag.removeListener(end_);
    }
    scroll_ = nullptr;
}

}  // namespace game
