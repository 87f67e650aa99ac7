// A headless player for unattended runs: accepts the agreement, touches to start, picks the first
// account, names a new player, and prints a summary once the game scene is up. It acts only through
// the screens' own buttons and fields, as a player would.
#pragma once

#include <string>

namespace game {

class AutoPlayer {
  public:
    // Looks at the screens once; call every frame.
    void step();
    // True once the game scene is loaded.
    bool inGame() const { return inGame_; }
    // The summary lines ("player ...", "stage ...", "tables ...", "progress ...", "guide quest ...",
    // "main screen ..." as the main screen shows it),
    // taken when asked;
    // empty before the game scene.
    std::string summary() const;

  private:
    void onGameScene();
    void closeDailyPopups();
    void visitHero();
    // Once the hero screen is closed: the raid page, once.
    void askRaidPage();

    bool agreed_ = false;
    bool touched_ = false;
    bool picked_ = false;
    bool named_ = false;
    bool inGame_ = false;
    double gameAt_ = 0;  // wall seconds from the first step to the game scene
    bool heroPressed_ = false, heroClosed_ = false;
    bool raidAsked_ = false, raidAnswered_ = false;
    std::string heroLine_;  // what the hero screen showed: its level labels and the places with a piece
};

}  // namespace game
