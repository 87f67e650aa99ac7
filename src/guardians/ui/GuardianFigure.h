// The animated guardian figure of the growth screens: a skeleton view on a named layout node.
#pragma once

#include <string>
#include <string_view>

#include "platform/Skeleton.h"
#include "platform/ui/Find.h"

namespace game {

// The node's skeleton view, added when the node has none; null (logged) when the node is missing.
platform::SkeletonAnimation* bindFigure(platform::ui::Root root, std::string_view path);
// Hides the figure's node and takes its skeleton away; a null figure is skipped.
void clearFigure(platform::SkeletonAnimation* sd);
// Shows the figure's node again.
void showFigure(platform::SkeletonAnimation* sd);

}  // namespace game
