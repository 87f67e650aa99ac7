// The idle picture of a dmon: its two idle frames from "demon_atlas", shown in turn.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Image.h"

namespace game {

struct Dmon;
struct DmonDungeonModel;

// Added to a node at run time; draws on the node's image (added when the node has none).
class DmonIdle : public platform::Component {
public:
    static constexpr double FRAME_TIME = 0.5;  // seconds of frame time per idle frame

    // Shows the dmon's frames (its advanced frames from phase 5 on; the no-data frames for the type
    // "None") and activates the picture.
    void setInfo(const Dmon& dmon);
    // The same for the player's dmon of a type; a type the player does not hold shows its frames at
    // phase 0.
    void setInfo(const std::string& dmonType);
    // A dungeon floor's dmon: the grown form on difficulty 3, the no-data frames for "None".
    void setInfo(const DmonDungeonModel& ddm);

    // The frame shown now, 1 or 2; 0 before setInfo.
    int frame() const { return frame_; }
    const std::string& spriteName() const { return names_[frame_ == 2 ? 1 : 0]; }

    void update(double dt) override;

private:
    void showFrame(int frame);
    void setFrames(const std::string& first, const std::string& second);

    platform::ui::Image* image_ = nullptr;
    std::shared_ptr<platform::Sprite> sprites_[2];
    std::string names_[2];
    int frame_ = 0;
    double elapsed_ = 0;
};

}  // namespace game
