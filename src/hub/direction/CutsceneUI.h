// The cut-scene screen: plays one story cut-scene line by line and counts its progress at the end.
//
// layout elements (required): Cutscene1/Title/text (text), btn_skip (button), dim (button), Cutscene1 with
// Frame/image (image), script1 with text_script (text), Guardian (image), text_name (text), and script2 (text);
// Cutscene2 with Frame/image (image), text (text); Intro with image (image), image/text (text)
#pragma once

#include <memory>
#include <string>

#include "hub/direction/DirectionDataSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RollingText.h"
#include "shell/ui/UI.h"

namespace game {

class CutsceneUI : public UI {
public:
    static constexpr const char* BG_PATH = "cutscene/bg/";
    static constexpr const char* CHARACTER_PATH = "cutscene/character/";
    static constexpr const char* NARRATION = "Narration";
    static constexpr const char* SYSTEM = "System";
    static constexpr float ROLLING_SPEED_BASE = 0.05f;
    static constexpr float ROLLING_SPEED_UP = 0.01f;

    CutsceneType cutsceneType = CutsceneType::None;
    bool isReplay = false;
    // The lines as the table held them at the opening (a copy: a later table read leaves them).
    DirectionDataSet::CutsceneList cutsceneModelList;
    size_t currentIdx = 0;
    float rollingSpeed = ROLLING_SPEED_BASE;
    RollingText* activeRolling = nullptr;
    bool isRolling = false;
    bool onInit = false;
    // Background animator state last played ("" for none).
    std::string bgAnim;

    static UIParam makeParam(CutsceneType cutsceneType, bool isReplay);

    void build(const UIParam& param) override;
    void afterActivate() override;
    bool onBack() override { return true; }
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;

    void buildCutscene();
    void onClickDim();
    void onClickSkip();
    void unloadCutsceneUI();

private:
    void init();
    void type(RollingText* rolling, const std::string& key);
    void buildBGImage(platform::ui::Image* image, const std::string& name);
    void hideAll();

    platform::GameObject* base_ = nullptr;
    platform::GameObject* dialogue_ = nullptr;
    platform::GameObject* system_ = nullptr;
    platform::GameObject* intro_ = nullptr;
    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* name_ = nullptr;
    platform::ui::Image* bg_ = nullptr;
    platform::ui::Image* systemBg_ = nullptr;
    platform::ui::Image* character_ = nullptr;
    platform::ui::Image* introImage_ = nullptr;
    RollingText* dialogueText_ = nullptr;
    RollingText* narration_ = nullptr;
    RollingText* systemText_ = nullptr;
    RollingText* introText_ = nullptr;
    PopupButton dim_, skip_;
    bool pointerDown_ = false;
    bool ended_ = false;
};

}  // namespace game
