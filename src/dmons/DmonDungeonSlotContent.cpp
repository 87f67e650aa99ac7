// A floor of the dmon dungeon tower.
#include "dmons/DmonDungeonSlotContent.h"

#include <string>

#include "core/foundation/Util.h"
#include "dmons/DmonIdle.h"
#include "platform/ui/Find.h"

namespace game {

// Shows one floor and reports clicks on it. build reads the parameters into the members, resets
// the marks with clear and lets buildInfo switch on what applies to the floor, so the same object
// can be built again and again. The click callback gets the stage of whichever model the last
// build stored.
UIParam DmonDungeonSlotContent::makeParam(std::shared_ptr<const DmonDungeonModel> ddm,
                                          std::shared_ptr<PlayerDmonStage> pds, int currentStage,
                                          ClickCb cb) {
    auto p = newParam();
    (*p)["dmon_dungeon_model"] = std::move(ddm);
    (*p)["player_dmon_stage"] = std::move(pds);
    (*p)["current_stage"] = currentStage;
    (*p)["click_cb"] = std::move(cb);
    return p;
}

void DmonDungeonSlotContent::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    auto* root = gameObject();
    if (auto* dmon = requireObject(root, "Dmon")) {
        // The component may already sit on the node from the layout; it is added only when absent.
        dmonIdle = dmon->getComponent<DmonIdle>();
        if (!dmonIdle) dmonIdle = dmon->addComponent<DmonIdle>();
    }
    for (size_t i = 0; i < starOff.size(); ++i)
        starOff[i] = requireObject(root, "Stars/Off" + std::to_string(i + 1));
    selectObj = requireObject(root, "Select");
    lockObj = requireObject(root, "Lock");
    floorText = requireElement<platform::ui::Text>(root, "Floor");
    button_.bind(root, "Button", [this] { onClickBtn(); });
    onInit = true;
}

void DmonDungeonSlotContent::build(const UIParam& param) {
    init();
    ddm = paramOr<std::shared_ptr<const DmonDungeonModel>>(param, "dmon_dungeon_model", nullptr);
    pds = paramOr<std::shared_ptr<PlayerDmonStage>>(param, "player_dmon_stage", nullptr);
    currentStage = paramOr<int>(param, "current_stage", 0);
    clickCb = paramOr<ClickCb>(param, "click_cb", nullptr);
    clear();
    buildInfo();
}

void DmonDungeonSlotContent::clear() {
    for (auto* off : starOff)
        if (off) off->setActive(true);
    if (lockObj) lockObj->setActive(false);
    if (selectObj) selectObj->setActive(false);
}

void DmonDungeonSlotContent::buildInfo() {
    // Without a model the floor stays in the state clear left: all stars off, no lock, no
    // selection.
    if (!ddm) return;
    if (dmonIdle) dmonIdle->setInfo(*ddm);
    if (floorText) floorText->text = Util::digit(ddm->stage);
    if (selectObj) selectObj->setActive(ddm->stage == currentStage);
    // A missing player record is what marks a floor as locked; returning here leaves its star-off
    // markers on.
    if (!pds) {
        if (lockObj) lockObj->setActive(true);
        return;
    }
    const int achieved = (pds->mission1 ? 1 : 0) + (pds->mission2 ? 1 : 0) + (pds->mission3 ? 1 : 0);
    // Markers go by count, not by mission: with mission1 and mission3 done, achieved is 2, so Off1
    // and Off2 are hidden and Off3 stays. At most three missions count, which matches the size of
    // starOff.
    for (int i = 0; i < achieved; ++i)
        if (starOff[i]) starOff[i]->setActive(false);
}

void DmonDungeonSlotContent::onClickBtn() {
    if (ddm && clickCb) clickCb(ddm->stage);
}

void DmonDungeonSlotContent::onDestroy() {
    button_.release();
}

}  // namespace game
