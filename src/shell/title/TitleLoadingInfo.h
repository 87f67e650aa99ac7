// The title's first loading panel: a notice title and text per region, a percentage gauge and one of
// three loading characters.
//
// layout elements (all required): Title_0, Title_1, Desc_0, Desc_1, Text (texts), Slider (slider),
// Character (node; its skeleton component is added here)
#pragma once

#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/Skeleton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class TitleLoadingInfo : public platform::Component {
  public:
    std::array<platform::ui::Text*, 2> textTitle{};
    std::array<platform::ui::Text*, 2> textDesc{};
    platform::ui::Slider* sliderGauge = nullptr;
    platform::ui::Text* textLoading = nullptr;
    platform::SkeletonAnimation* character = nullptr;
    // The loading characters, one picked per build; the scene gives three.
    std::vector<platform::SkeletonDataPtr> dataSets;

    // Attaches the panel to its node, binds the elements and clears it (hidden, texts empty, gauge 0).
    static TitleLoadingInfo* attach(platform::GameObject& obj);

    // Clears the panel, shows the notice texts of the region, the gauge at 0 and a random character.
    void Build();
    // The gauge at value percent: the text "<value>%", the slider value / 100.
    void BuildGauge(int value);

  private:
    void clear();
};

}  // namespace game
