// The clothes draw chance popup: the chances per clothes grade and of every clothes, for the base draw
// or one draw event, from the last chance reply.
//
// layout elements (required): dim, PopUP/close_icon (buttons); PopUP/Summary (node) with Title,
// Bar/Grade, Bar/Prob, Row1 .. Row5 with Grade and Prob (texts); PopUP/Detail (node) with Title (text)
// and Scroll (scroll view with Viewport/Content)
#pragma once

#include <array>
#include <map>
#include <memory>

#include "core/foundation/ObjectPool.h"
#include "recruit/RecruitChanceSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

class HueAgencyProbabilityPopup : public UI {
  public:
    static constexpr int kSummaryRows = 5;
    static constexpr int kDetailPoolSize = 10;

    struct GradeSlot {
        platform::ui::Text* _gradeText = nullptr;
        platform::ui::Text* _normalText = nullptr;
    };

    // Key "event_id": 0 is the base draw.
    static UIParam makeParam(int eventId);

    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    void initLocale();
    void buildSummary();
    void buildDetail();
    void onClickCloseBtn();

    int _eventId = 0;
    // The detail rows by clothes id.
    std::map<int, RecruitChanceSlot*> _detailSlotDic;

  private:
    platform::GameObject* _summaryObj = nullptr;
    platform::ui::Text *_summaryTitleText = nullptr, *_summaryGradeText = nullptr, *_summaryProbText = nullptr;
    std::array<GradeSlot, kSummaryRows> _gradeSlotArr{};
    platform::GameObject* _detailObj = nullptr;
    platform::ui::Text* _detailTitleText = nullptr;
    platform::ui::ScrollRect* _detailScroll = nullptr;
    platform::GameObject* _detailContent = nullptr;
    PopupButton _closeBtn, _dimBtn;
    bool _onInit = false;
    std::unique_ptr<ObjectPool<RecruitChanceSlot>> _detailSlotPool;
};

}  // namespace game
