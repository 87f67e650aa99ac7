// A row of the dmon dungeon tower.
#include "dmons/DmonDungeonSlot.h"

#include "dmons/DmonDungeonSlotContent.h"
#include "platform/ui/Find.h"

namespace game {

// Fills one tower row of up to three floors. A caller packs the row's models, the current stage
// and a click callback with makeParam; build unpacks them and hands each floor to the content
// child in the same position, so model 0 goes to Left and model 2 to Right. init looks the
// children up once and build runs it first, which lets a row be rebuilt for other floors at no
// extra set-up. setSlotContentActive changes visibility alone, without a rebuild.
UIParam DmonDungeonSlot::makeParam(DdmArr ddmArr, int currentStage, ClickCb slotContentCb) {
    auto p = newParam();
    (*p)["dmon_dungeon_model_arr"] = std::move(ddmArr);
    (*p)["current_stage"] = currentStage;
    (*p)["slot_content_cb"] = std::move(slotContentCb);
    return p;
}

void DmonDungeonSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    const char* names[] = {"Left", "Middle", "Right"};
    for (size_t i = 0; i < contents.size(); ++i)
        if (auto* node = platform::ui::requireObject(root, names[i])) {
            contents[i] = node->getComponent<DmonDungeonSlotContent>();
            if (!contents[i]) contents[i] = node->addComponent<DmonDungeonSlotContent>();
            contents[i]->init();
        }
    firstBG_ = platform::ui::requireObject(root, "BG_First");
    repeatBG_ = platform::ui::requireObject(root, "BG_Repeat");
    if (firstBG_) firstBG_->setActive(false);
    if (repeatBG_) repeatBG_->setActive(true);
    onInit = true;
}

void DmonDungeonSlot::build(const UIParam& param) {
    init();
    // Hiding all three first removes floors left from an earlier build; buildSlotContent then
    // shows just the places that have a model.
    setSlotContentActive(false);
    if (param) {
        ddmArr = paramOr<DdmArr>(param, "dmon_dungeon_model_arr", DdmArr{});
        currentStage = paramOr<int>(param, "current_stage", 0);
        slotContentCb = paramOr<ClickCb>(param, "slot_content_cb", nullptr);
        buildSlotContent();
    }
    gameObject()->setActive(true);
}

void DmonDungeonSlot::buildSlotContent() {
    for (size_t i = 0; i < contents.size(); ++i) {
        // The model is dereferenced for the player's stage lookup below, so an empty place has to
        // be skipped here.
        if (!contents[i] || !ddmArr[i]) continue;
        contents[i]->build(DmonDungeonSlotContent::makeParam(
            ddmArr[i], DmonDataSet::getPlayerDmonStage(*ddmArr[i]), currentStage, slotContentCb));
        contents[i]->gameObject()->setActive(true);
    }
}

void DmonDungeonSlot::buildFirstBG() {
    init();
    if (firstBG_) firstBG_->setActive(true);
    if (repeatBG_) repeatBG_->setActive(false);
}

void DmonDungeonSlot::setSlotContentActive(bool isActive) {
    for (size_t i = 0; i < contents.size(); ++i)
        if (contents[i]) contents[i]->gameObject()->setActive(isActive && ddmArr[i] != nullptr);
}

}  // namespace game
