// The piece bag.
#include "inventions/PiecePopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "dungeons/DispatchDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows one recycled row per piece model and keeps the list current. The static registration makes
// the popup known to UIRegistry by name. build runs init, then gives the scroll list one param per
// model and the popup itself as the source of rows, which GetSlot takes from slotPool_ and
// ReturnSlot gives back. While linkCallback is in force, piece_changed leads to refreshList, which
// feeds the same list again.
const bool kPiecePopupRegistered = UIRegistry::add<PiecePopup>("PiecePopup");
constexpr const char* kPiecePopupTag = "[PiecePopup]";

}  // namespace

// Safe to call on every build: the flag lets the lookups, button bindings and pool creation happen
// once.
void PiecePopup::init() {
    if (onInit_) return;
    onInit_ = true;
    auto* root = gameObject();
    titleText_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Title");
    closeBtn_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dimBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    if (auto node = root->find("PopUp/LoopScroll"))
        scroll_ = RecycleScrollList::attachTo(node.get());
    else
        Log::w(kPiecePopupTag, "PopUp/LoopScroll missing");
    // The pool needs both the list's content node as parent and the piece_slot template. Without
    // either, slotPool_ stays null and GetSlot returns null.
    if (scroll_ && scroll_->content) {
        if (auto layout = PrefabManager::getInstancePrefab("piece_slot"))
            slotPool_ = std::make_unique<ObjectPool<PieceSlot>>(
                [layout](platform::GameObject* parent) { return layout->instantiate(parent); },
                *scroll_->content->gameObject(), kPieceSlotPoolSize);
        else
            Log::e(kPiecePopupTag, "no template piece_slot");
    }
    reloadLocale();
}

// Null models are skipped. The params carry models only; each row looks up its owned count itself
// in PieceSlot::build.
ParamList PiecePopup::pieceParams() {
    ParamList items;
    for (const PieceModel* pm : DispatchDataSet::getPieceModelList())
        if (pm) items.push_back(PieceSlot::makeParam(*pm));
    return items;
}

void PiecePopup::build(const UIParam&) {
    init();
    if (scroll_) scroll_->build(RecycleScrollList::makeParam(this, pieceParams(), 0, false, 0, 5000, false));
    gameObject()->setActive(true);
}

void PiecePopup::refreshList() {
    if (scroll_) scroll_->refresh(pieceParams());
}

void PiecePopup::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::piece_changed, this, &PiecePopup::refreshList);
}

// Must name the same key, object and method as linkCallback, or the registration is not matched.
void PiecePopup::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::piece_changed, this, &PiecePopup::refreshList);
}

void PiecePopup::reloadLocale() {
    if (titleText_) {
        Locale::setFontByLocale(titleText_);
        titleText_->text = Locale::get("PIECE_BAG_TITLE");
    }
    // Rows that were never built ignore the call, since their texts are not bound yet.
    for (auto* row : shownRows()) row->reloadLocale();
    if (slotPool_) slotPool_->reloadLocale();
}

ISlotUI* PiecePopup::GetSlot() { return slotPool_ ? slotPool_->GetObj() : nullptr; }

void PiecePopup::ReturnSlot(ISlotUI* slot) {
    // The cast turns a null or a slot of another type into null, so neither reaches the pool.
    if (auto* row = dynamic_cast<PieceSlot*>(slot); row && slotPool_) slotPool_->ReturnObj(row);
}

std::vector<PieceSlot*> PiecePopup::shownRows() const {
    std::vector<PieceSlot*> out;
    if (!scroll_) return out;
    for (auto* s : scroll_->getISlotList())
        if (auto* row = dynamic_cast<PieceSlot*>(s)) out.push_back(row);
    return out;
}

void PiecePopup::onClickCloseBtn() { UIManager::unload(UI::Type::piece_inven, false); }

void PiecePopup::onDestroy() {
    closeBtn_.release();
    dimBtn_.release();
}

}  // namespace game
