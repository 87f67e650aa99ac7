// The popup of what the offline progress granted: time away, stage before and after, speed, flask and
// gold. Its one button raises the flask and gold changes and closes it.
//
// layout elements (all required), below PopUP: Title/Text; Frame/Text; Frame/Result_title/Text;
// Frame/Result_frame/{time,start,finish,velocity,item,gold}/{text,text_quantity}; Frame/Btn_Yellow
// (button) with its label Text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class OvertimeUI : public UI {
public:
    // Keys "time", "start_stage", "end_stage", "spd", "flask", "gold".
    static UIParam makeParam(int64_t time, int start_stage, int end_stage, float spd, const BigDouble& flask,
                             const BigDouble& gold);
    // "25h 1m 1s" for 90061 seconds.
    static std::string timeText(int64_t seconds);
    // The float's shortest decimal form: 1.18 gives "1.18".
    static std::string spdText(float spd);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;
    void onClickExit();

    bool onInit = false;
    // Labels: title, description, result title, then time, start, end, speed, flask, gold, button.
    std::array<platform::ui::Text*, 10> labels{};
    platform::ui::Text* timeValue = nullptr;
    platform::ui::Text* startValue = nullptr;
    platform::ui::Text* endValue = nullptr;
    platform::ui::Text* spdValue = nullptr;
    platform::ui::Text* flaskValue = nullptr;
    platform::ui::Text* goldValue = nullptr;

private:
    void init();
    void initLocale();
    PopupButton exit_;
};

}  // namespace game
