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
    // "raid battle ..." with the battle's damage, point, time, the boss HP after and the story stage,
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
    // Then the raid: the lobby, the deck freed of the floor's banned group, one attack left after a few
    // seconds through the exit question, and the result confirmed, back to the lobby and the story.
    void playRaid();

    bool agreed_ = false;
    bool touched_ = false;
    bool picked_ = false;
    bool named_ = false;
    bool inGame_ = false;
    double gameAt_ = 0;  // wall seconds from the first step to the game scene
    bool heroPressed_ = false, heroClosed_ = false;
    bool raidAsked_ = false, raidAnswered_ = false;
    enum class RaidStep { lobby, deck, deckSent, attack, battle, exitAsked, result, back, done };
    RaidStep raidStep_ = RaidStep::lobby;
    double raidStepAt_ = 0;  // wall seconds when the current raid step began
    bool storyResumed_ = false;
    std::string heroLine_;  // what the hero screen showed: its level labels and the places with a piece
};

}  // namespace game
