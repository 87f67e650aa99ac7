// The shard shop's chance popup: the chance of each star grade for the three invention draws, from the
// invention constants' pick weights.
//
// layout elements (required): dim (button); for each section S of 3to6, 4to6, 5to6:
// PopUp/S/Text_subject (text) and PopUp/S/content/G/text (text) for each grade G the section draws
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InventionConstModel;

class InventionProbabilityPopup : public UI {
  public:
    // One line's text: "<grade name> : <weight / 100 with at most two decimals>%".
    static std::string chanceLine(int grade, int weight);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

  private:
    struct Line {
        int grade = 0;
        int32_t InventionConstModel::*weight = nullptr;
        platform::ui::Text* text = nullptr;
    };
    struct Section {
        const char* name = "";
        const char* titleKey = "";
        platform::ui::Text* title = nullptr;
        std::vector<Line> lines;
    };

    void init();
    void setTexts();
    void onClickDim();

    bool onInit_ = false;
    std::vector<Section> sections_;
    PopupButton dimBtn_;
};

}  // namespace game
