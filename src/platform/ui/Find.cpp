// Element look-ups below a node.
#include "platform/ui/Find.h"

#include <deque>
#include <string>

#include "platform/LogSink.h"

namespace platform::ui {

// Searches a node tree for an element. findElement hands a text with '/' to the node's own path
// look-up and a plain name to findDeep, whose queue finishes one level before the next, so the
// shallowest match wins.
std::shared_ptr<GameObject> findDeep(Root root, std::string_view name) {
    if (!root.go || name.empty()) return nullptr;
    std::deque<const GameObject*> queue{root.go};
    while (!queue.empty()) {
        const GameObject* cur = queue.front();
        queue.pop_front();
        for (auto& c : cur->children()) {
            if (c->name() == name) return c;
            queue.push_back(c.get());
        }
    }
    return nullptr;
}

std::shared_ptr<GameObject> findElement(Root root, std::string_view nameOrPath) {
    if (!root.go || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) return root.go->find(nameOrPath);
    return findDeep(root, nameOrPath);
}

namespace detail {
void warnMissing(Root root, std::string_view nameOrPath, bool nodeFound) {
    // requireElement also comes here with a null root, so the name is read after a check.
    std::string owner = root.go ? root.go->name() : "(none)";
    writeLog(LogKind::Warning, "[UI] " + owner + ": " +
                                   (nodeFound ? "element lacks the expected component: " : "no element ") +
                                   std::string(nameOrPath));
}
}  // namespace detail

}  // namespace platform::ui
