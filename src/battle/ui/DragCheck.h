// A flag on a scroll view that is set from the start of a drag to its end; the mailbox and
// headquarters screens poll it each frame.
#pragma once

#include <memory>

#include "platform/Engine.h"
#include "platform/ui/ScrollRect.h"

namespace game {

class DragCheck : public platform::Component {
public:
    bool isDrag = false;

    // Hooks the scroll view on the same object (once); start() does it on the first frame.
    void bind();
    void start() override { bind(); }
    void onDestroy() override;

private:
    platform::ui::ScrollRect* scroll_ = nullptr;
    int begin_ = 0, end_ = 0;
};

}  // namespace game
