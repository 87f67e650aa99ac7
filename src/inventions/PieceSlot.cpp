// One row of the piece bag.
#include "inventions/PieceSlot.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "dungeons/DispatchLogic.h"
#include "dungeons/DispatchSlot.h"
#include "guardians/data/Guardian.h"
#include "inventions/widgets/PieceInventionSlot.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using PieceSlotKey = Updater::CallbackKey;
// Draws one piece row and runs its assembly. build copies the model into pm, looks up the player's
// piece and fills the row through buildItem and buildGauge, which also picks the assemble button
// or the disabled node. A click sends the assembly through DispatchLogic, and afterAssemble then
// shows the grant, reads the player's piece again and runs piece_changed. PiecePopup answers that
// key by refreshing its list.
constexpr const char* kPieceSlotTag = "[PieceSlot]";

}  // namespace

UIParam PieceSlot::makeParam(const PieceModel& piece) {
    auto p = newParam();
    (*p)["piece"] = piece;
    return p;
}

// Looked up on first use and cached; rect_ is mutable so that this const getter can fill it. A
// null result is not remembered, so the next call looks again.
platform::ui::RectTransform* PieceSlot::rectTransform() const {
    if (!rect_) rect_ = gameObject()->getComponent<platform::ui::RectTransform>();
    return rect_;
}

void PieceSlot::init() {
    if (onInit_) return;
    onInit_ = true;
    auto* root = gameObject();
    if (auto* reward = platform::ui::requireObject(root, "Reward")) {
        // Uses the component already on the node if there is one, so a second is not added beside
        // it.
        rewardSlot_ = reward->getComponent<PieceInventionSlot>();
        if (!rewardSlot_) rewardSlot_ = reward->addComponent<PieceInventionSlot>();
    }
    nameText_ = requireElement<platform::ui::Text>(root, "Text_name");
    gauge_ = requireElement<platform::ui::Slider>(root, "Gauge");
    gaugeText_ = requireElement<platform::ui::Text>(root, "Gauge/Text");
    assembleText_ = requireElement<platform::ui::Text>(root, "Btn_assemble/Text");
    disabledObj_ = platform::ui::requireObject(root, "Disabled");
    disabledText_ = requireElement<platform::ui::Text>(root, "Disabled/Text");
    assembleBtn_.bind(root, "Btn_assemble", [this] { onClickAssembleBtn(); });
    // Comes last because it writes to the texts found above.
    setTexts();
}

void PieceSlot::setTexts() {
    for (auto* t : {nameText_, gaugeText_, assembleText_, disabledText_}) Locale::setFontByLocale(t);
    if (assembleText_) assembleText_->text = Locale::get("INVENTION_ASSEMBLE");
    if (disabledText_) disabledText_->text = Locale::get("INVENTION_ASSEMBLE");
}

void PieceSlot::build(const UIParam& param) {
    init();
    const PieceModel* piece = paramOf<PieceModel>(param, "piece");
    // Without a piece the row keeps its former contents and active state, as nothing past init has
    // run.
    if (!piece) {
        Log::w(kPieceSlotTag, "no piece row");
        return;
    }
    // Set before the build steps, which read pm and pPiece rather than the param. Rows are reused,
    // so both must be replaced together.
    pm = *piece;
    pPiece = DispatchDataSet::getPlayerPiece(pm.id);
    // Both start hidden, so a reused row does not carry over the state of its last piece;
    // buildGauge shows the right one.
    setShown(assembleBtn_.button, false);
    setShown(disabledObj_, false);
    buildItem();
    buildGauge();
    gameObject()->setActive(true);
}

void PieceSlot::buildItem() {
    if (rewardSlot_) rewardSlot_->build(PieceInventionSlot::makeParam(pm.reward, nullptr));
    // When the locale has no such text, the key itself is shown.
    if (nameText_)
        nameText_->text = Locale::getValue("PIECE_SLOT_ITEM_NAME", std::vector<std::string>{pm.reward.getMsg(true)})
                              .value_or("PIECE_SLOT_ITEM_NAME");
}

void PieceSlot::buildGauge() {
    // A null pPiece means the kind is not owned and counts as 0.
    const int owned = pPiece ? pPiece->count : 0;
    const int needed = pm.piece_count;
    if (gaugeText_) gaugeText_->text = Util::digit(owned) + "/" + Util::digit(needed);
    // Leaves early to avoid dividing by zero below. The assemble button is not touched here: it is
    // still hidden from build.
    if (needed < 1) {
        // A row that needs no pieces cannot be assembled.
        Log::w(kPieceSlotTag, "piece row with a count below 1", pm.id);
        if (gauge_) gauge_->setValueWithoutNotify(0);
        setShown(disabledObj_, true);
        return;
    }
    // With 3 owned of 10 needed the value is 0.3 and the disabled node shows; with 10 of 10 it is
    // 1 and the assemble button shows. The cast to float keeps 3 / 10 from becoming 0 in integer
    // division.
    if (gauge_) gauge_->setValueWithoutNotify(static_cast<float>(owned) / static_cast<float>(needed));
    setShown(assembleBtn_.button, owned >= needed);
    setShown(disabledObj_, owned < needed);
}

void PieceSlot::reloadLocale() {
    if (!onInit_) return;
    setTexts();
    if (rewardSlot_) rewardSlot_->reloadLocale();
    buildGauge();
    buildItem();
}

void PieceSlot::onClickAssembleBtn() {
    if (!pPiece) return;
    // The answer may come after the row is destroyed. The weak pointer does not keep the game
    // object alive, and the callback touches this only if the object still exists.
    auto weak = std::weak_ptr<platform::GameObject>(gameObject()->shared_from_this());
    DispatchLogic::pieceAssemble(pPiece->piece_id, [this, weak] {
        if (weak.lock()) afterAssemble();
    });
}

void PieceSlot::afterAssemble() {
    // Neither button shows until buildGauge runs again, which prevents a second click on the old
    // count.
    setShown(assembleBtn_.button, false);
    setShown(disabledObj_, false);
    DispatchSlot::showGrantResult(DispatchDataSet::pieceAssembleReward, DispatchDataSet::pieceAssembleGuardian);
    // Read again before piece_changed runs, so that this row already holds the new record when
    // listeners react.
    pPiece = DispatchDataSet::getPlayerPiece(pm.id);
    Updater::runCallback(PieceSlotKey::piece_changed);
}

void PieceSlot::onDestroy() { assembleBtn_.release(); }

}  // namespace game
