// The tutorial's hosts: lifting a host's pointer above the overlay.
#include "shell/ui/TutorialHost.h"

#include "platform/ui/RectTransform.h"
#include "shell/ui/UIManager.h"

namespace game {

void TutorialHost::activeTutorialObj(platform::GameObject* obj) {
    UIData* d = UIManager::data(UI::Type::tutorial);
    if (!obj || !d || !d->ui) return;
    // The pivot's position in the root's space, summed up the chain of rectangles.
    auto rootPosition = [](platform::ui::RectTransform* rect) {
        platform::ui::Vec2 p{0, 0};
        for (; rect; rect = rect->parentRect()) {
            const auto local = rect->localPosition();
            p.x += local.x;
            p.y += local.y;
        }
        return p;
    };
    auto* rect = platform::ui::rectOf(obj);
    const auto before = rootPosition(rect);
    d->ui->gameObject()->attach(obj->shared_from_this());
    if (rect) {
        // Keeps its place on screen under the new parent.
        const auto after = rootPosition(rect);
        rect->anchoredPosition.x += before.x - after.x;
        rect->anchoredPosition.y += before.y - after.y;
    }
    obj->setActive(true);
}

}  // namespace game
