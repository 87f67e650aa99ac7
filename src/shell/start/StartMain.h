// The first scene's component: brings up every process-wide service in a fixed order, loads the base
// texts, opens the title scene; then turns the back key into the screen manager's back action, runs
// the idle screen saver and repairs timed state after a suspension.
#pragma once

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Font.h"

namespace game {

class StartMain : public platform::Component {
public:
    static inline const double SCREEN_SAVER_SECONDS = 90.0;

    std::vector<std::shared_ptr<platform::Font>> fontList;
    double touchValue = 0;
    static inline bool isSuspend = false;

    // The object on which services run their routines; null before the first scene starts.
    static StartMain* host();

    // Registers the first scene "Start", whose object carries this component.
    static void registerScene();
    // Registers every scene of the client: "Start", "Title", "UI" and "Game".
    static void registerScenes();

    void start() override;
    void update(double dt) override;
    void onApplicationFocus(bool focusStatus) override;
    void onDestroy() override;

private:
    platform::Routine run();
    int logHook_ = 0;
};

}  // namespace game
