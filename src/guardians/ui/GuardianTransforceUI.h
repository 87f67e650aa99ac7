// The transforce screen (one step up for soul stones and group transtones), its undo popup and its
// result popup.
//
// layout elements of "Guardian/UI-PopUP-GuardianTransforce" and "Guardian/UI-PopUP-GuardianTransforceReset"
// (all required): PopUp/frame/Text, PopUp/frame/AwakeningEffectsFrame/title_frame/Text,
// PopUp/frame/ResourcesFrame/title_frame/Text (texts); PopUp/frame/btn/btn_no and btn_yes (buttons) with
// Text; PopUp/frame/ResourceBar/Resource/{Patch,Publi,Cheat}Stone/Text; under
// PopUp/frame/AwakeningEffectsFrame/{Before,After}: frame/icon/0 to 5, Text_Dmg, Text_Life, Text;
// PopUp/frame/ResourcesFrame/Resource/SoulStone/Text, GroupStone/Text and GroupStone/{patch,publi,cheat};
// the transforce screen also PopUp/frame/Text_AwakeningLevel (text), PopUp/frame/btn_AwakeningLevelReset
// and PopUp/frame/btn_AwakeningStoneChange (buttons)
//
// layout elements of "Guardian/UI-TransforceResult" (all required): those of GrowthResultPanel and
// Result/GuardianStat/Text (text)
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "guardians/data/Guardian.h"
#include "guardians/ui/GrowthResultPanel.h"
#include "guardians/ui/SendOnce.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class TransforceModel;

// The parts the transforce screen and the undo popup share.
class TransforceBox {
public:
    void bind(platform::GameObject* root);
    // Every step icon and group icon hidden; the three transtone counts.
    void clear();
    void buildResourceBar();
    // One side of the effect box from row r at step s; a missing row shows the maximum text.
    void drawSide(int side, const TransforceModel* r, int step);
    // The group icon of the guardian's group.
    void showGroup(const Guardian& g);

    platform::ui::Text *desc = nullptr, *effectTitle = nullptr, *resourceTitle = nullptr;
    platform::ui::Text *noLabel = nullptr, *yesLabel = nullptr;
    platform::ui::Text *soulStone = nullptr, *groupStone = nullptr;
    PopupButton no, yes;

private:
    std::array<platform::ui::Text*, 3> stones_{};
    std::array<std::array<platform::GameObject*, 6>, 2> icons_{};
    std::array<std::array<platform::ui::Text*, 3>, 2> sides_{};  // attack, health, skill
    std::array<platform::GameObject*, 3> groups_{};
};

class GuardianTransforceUI : public UI {
public:
    std::shared_ptr<Guardian> guardianInfo;
    bool onInit = false;

    // Key "guardian".
    static UIParam makeParam(std::shared_ptr<Guardian> model);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Re-reads the guardian from the data set and redraws everything.
    void refresh();
    void buildResourceBar() { box_.buildResourceBar(); }
    // Closes with the whole layer.
    void exitUI();
    void onClickTransforce();
    void afterTransforce();
    void onClickReset();
    void onClickTranstoneChange();

private:
    void init();
    void initLocale();
    void draw();

    TransforceBox box_;
    platform::ui::Text* level_ = nullptr;
    PopupButton reset_, change_;
    SendOnce sending_;
};

class GuardianTransforceResetUI : public UI {
public:
    std::shared_ptr<Guardian> guardianInfo;
    bool onInit = false;

    // Key "guardian".
    static UIParam makeParam(std::shared_ptr<Guardian> guardian);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // As the left button; handled.
    bool onBack() override;
    void onDestroy() override;

    void onClickReset();
    void afterReset();
    // Refreshes the transforce screen, then closes without the whole layer.
    void onClickExit();

private:
    void init();
    void initLocale();
    void draw();

    TransforceBox box_;
    SendOnce sending_;
};

class GuardianTransforceResultUI : public UI {
public:
    using Callback = std::function<void()>;
    std::shared_ptr<Guardian> prevInfo;
    Callback okCb;
    bool onInit = false;

    // Keys "ok_callback", "prev_guardian".
    static UIParam makeParam(std::shared_ptr<Guardian> guardian, Callback cb);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // As OK; handled.
    bool onBack() override;
    void onDestroy() override;

    // Runs the OK action, then closes without the whole layer.
    void onClickOk();

private:
    void init();
    void initLocale();

    GrowthResultPanel panel_;
    platform::ui::Text* passive_ = nullptr;
};

}  // namespace game
