// The dmon idle picture.
#include "dmons/DmonIdle.h"

#include "dmons/DmonDataSet.h"
#include "shell/assets/ResourceManager.h"

namespace game {

// Animates a dmon by swapping two sprites of one image. The setInfo overloads choose a pair of
// sprite names and hand it to setFrames, which loads both sprites, resets the clock, shows frame 1
// and activates the node. From then on update flips the frames.
void DmonIdle::setInfo(const Dmon& dmon) {
    if (dmon.dmon_type == "None")
        setFrames("DemonNodata-Idle_1", "DemonNodata-Idle_2");
    else
        setFrames(dmon.dmonSpriteName(1), dmon.dmonSpriteName(2));
}

void DmonIdle::setInfo(const DmonDungeonModel& ddm) {
    if (ddm.dmon_type == "None")
        setFrames("DemonNodata-Idle_1", "DemonNodata-Idle_2");
    else
        setFrames(ddm.dmonSpriteName(1), ddm.dmonSpriteName(2));
}

void DmonIdle::setFrames(const std::string& first, const std::string& second) {
    if (!image_) {
        image_ = gameObject()->getComponent<platform::ui::Image>();
        if (!image_) image_ = gameObject()->addComponent<platform::ui::Image>();
    }
    names_[0] = first;
    names_[1] = second;
    for (int i = 0; i < 2; ++i) sprites_[i] = ResourceManager::getSpriteFromAtlas("demon_atlas", names_[i]);
    elapsed_ = 0;
    showFrame(1);
    gameObject()->setActive(true);
}

void DmonIdle::setInfo(const std::string& dmonType) {
    if (auto held = DmonDataSet::getDmon(dmonType)) {
        setInfo(*held);
        return;
    }
    setInfo(Dmon(dmonType));
}

void DmonIdle::showFrame(int frame) {
    frame_ = frame;
    if (image_) image_->sprite = sprites_[frame == 2 ? 1 : 0];
}

void DmonIdle::update(double dt) {
    // Frame 0 means that no sprites have been set yet.
    if (frame_ == 0) return;
    elapsed_ += dt;
    // A loop, so that a long frame catches up: 1.2 seconds from zero flips twice, back to the same
    // picture, and keeps 0.2 for the next call.
    while (elapsed_ >= FRAME_TIME) {
        elapsed_ -= FRAME_TIME;
        showFrame(frame_ == 1 ? 2 : 1);
    }
}

}  // namespace game
