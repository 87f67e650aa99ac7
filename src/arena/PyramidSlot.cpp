// A floor row of the tower screen.
#include "arena/PyramidSlot.h"

#include <string>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/RewardSlot.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireObject;
using platform::ui::setShown;

// Draws one row of the tower's floor list. Rows are recycled, so build() first hides what the last
// floor left, then compares the floor's stage with the player's current and best floor to choose a
// Look, and passes the stage to buildOpen() or buildPassed(). A row without a model is drawn as
// the ground. init() finds the elements once, and both build() and reloadLocale() call it first.
constexpr platform::ui::Color kPyramidSlotOpenColor{1, 1, 1, 1};
constexpr platform::ui::Color kPyramidSlotPassedColor{140.f / 255, 140.f / 255, 140.f / 255, 1};

}  // namespace

UIParam PyramidSlot::makeParam(std::shared_ptr<const TowerModel> model, int idx) {
    // The index travels as text because build() asks for a std::string and parses it back.
    auto p = newParam();
    (*p)["tower_model"] = std::move(model);
    (*p)["idx"] = std::to_string(idx);
    return p;
}

void PyramidSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    background[0] = requireObject(root, "Background/Background1");
    background[1] = requireObject(root, "Background/Background2");
    background[2] = requireObject(root, "Background/Background3");
    dimObj = requireObject(root, "Background/dim");
    groundObj = requireObject(root, "Background/Background4");
    lockObj = requireObject(root, "Icon_lock");
    lock2Obj = requireObject(root, "Icon_lock2");
    torchLeft = requireObject(root, "Torch_left");
    torchRight = requireObject(root, "Torch_Right");
    rewardSlot = RewardSlot::attachTo(requireObject(root, "RewardSlot"));
    if (rewardSlot) rewardSlot->init();
    floorText = platform::ui::requireElement<platform::ui::Text>(root, "Text_floor");
    if (floorText) Locale::setFontByLocale(floorText);
    onInit = true;
}

platform::ui::RectTransform* PyramidSlot::rectTransform() const {
    // Kept after the first successful lookup; a null result is looked up again on the next call.
    if (!rect_) rect_ = platform::ui::rectOf(gameObject());
    return rect_;
}

void PyramidSlot::build(const UIParam& param) {
    init();
    towerModel = paramOr<std::shared_ptr<const TowerModel>>(param, "tower_model", nullptr);
    const std::string idxText = paramOr<std::string>(param, "idx", "-1");
    try {
        // std::stoi throws on text without a leading number and on overflow. Both end as -1, which
        // draws the ground row even when a model was given.
        idx = std::stoi(idxText);
    } catch (...) {
        Log::w("[PyramidSlot]", "index not a number:", idxText);
        idx = -1;
    }
    gameObject()->setName("PyramidSlot" + std::to_string(idx));
    for (auto* o : background) setShown(o, false);
    for (auto* o : {dimObj, groundObj, lockObj, lock2Obj}) setShown(o, false);
    if (rewardSlot) setShown(rewardSlot->gameObject(), false);
    if (floorText) setShown(floorText->gameObject(), false);
    // The torches start lit because the ground row is the one look that puts them out.
    setShown(torchLeft, true);
    setShown(torchRight, true);
    gameObject()->setActive(true);

    if (!towerModel || idx == -1) {
        look = Look::ground;
        setShown(groundObj, true);
        setShown(torchLeft, false);
        setShown(torchRight, false);
        return;
    }
    const auto& record = TowerDataSet::player_tower;
    const int s = towerModel->stage;
    const int f = record ? record->floor : 1;
    // Before the tower record has arrived, the best floor comes from the login data and the
    // current floor counts as 1.
    const int b = record ? record->best_floor : TowerDataSet::login_best_floor;
    // The order of the tests matters. With floor 5 and best 8, stage 5 is current, 9
    // never_reached, 7 reached and 4 passed. Equality is tested first, so with floor 9 and best 8
    // stage 9 is current although it lies above the best floor.
    if (s == f) {
        look = Look::current;
        setShown(lockObj, true);
        buildOpen(s);
    } else if (s > b) {
        look = Look::never_reached;
        setShown(lockObj, true);
        setShown(lock2Obj, true);
        buildOpen(s);
    } else if (s > f) {
        look = Look::reached;
        setShown(lockObj, true);
        buildOpen(s);
    } else {
        look = Look::passed;
        buildPassed(s);
    }
}

void PyramidSlot::buildOpen(int stage) {
    // The three backgrounds alternate by stage: 34 % 3 is 1, which shows Background2. A negative
    // stage would give a negative index.
    setShown(background[stage % 3], true);
    setShown(dimObj, false);
    if (floorText) {
        floorText->color = kPyramidSlotOpenColor;
        floorText->text = std::to_string(stage);
        floorText->fontSize = 34;
        setShown(floorText->gameObject(), true);
    }
    // A floor without a reward keeps the slot hidden, as build() left it. towerModel is not null
    // here, since build() returned earlier for a row without one.
    if (rewardSlot && towerModel->reward) {
        rewardSlot->clear();
        rewardSlot->setInfo(*towerModel->reward);
        rewardSlot->buildPyramidReward();
        setShown(rewardSlot->gameObject(), true);
    }
}

void PyramidSlot::buildPassed(int stage) {
    auto* bg = background[stage % 3];
    setShown(bg, true);
    // The dim cover sits just above the shown background.
    if (dimObj && bg && bg->parent()) {
        // The cover may still hang under the background of the row's previous floor, which build()
        // has hidden; there it would stay invisible.
        dimObj->setParent(bg, false);
    }
    setShown(dimObj, true);
    if (floorText) {
        // Color and size are written in both looks, because a recycled row may come from the other
        // one.
        floorText->color = kPyramidSlotPassedColor;
        floorText->text = std::to_string(stage);
        floorText->fontSize = 30;
        setShown(floorText->gameObject(), true);
    }
}

void PyramidSlot::reloadLocale() {
    // A pooled row can be asked for the new language before its first build, so the elements are
    // found here if need be.
    init();
    if (floorText) Locale::setFontByLocale(floorText);
    if (rewardSlot) rewardSlot->reloadLocale();
}

}  // namespace game
