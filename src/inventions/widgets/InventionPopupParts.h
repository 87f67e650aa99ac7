// The pieces the invention popups share: the counters of their resource bar, the recycling list of pooled
// "invention_list_slot" rows, a guardian's two equip slots and the listener keys of a changed invention.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "core/foundation/Updater.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/PrefabManager.h"
#include "shell/ui/RecycleScrollList.h"

namespace game {

class Guardian;
class Invention;
class InventionEquipSlot;

namespace invention_ui {

// Sets a bound text; a text the layout lacks is passed over.
void setText(platform::ui::Text* text, const std::string& value);
// The guardian of a popup opened for one, or none for an empty type.
std::shared_ptr<Guardian> guardianOf(const std::string& guardianType);

// The list rows (InventionListSlot) of the inventions for the guardian (or none); a row's tap hands its
// invention's id to open.
ParamList listRows(const std::vector<std::shared_ptr<Invention>>& inventions, const std::shared_ptr<Guardian>& guardian,
                   const std::function<void(int64_t)>& open);

// The keys after which a shown invention's bookmark or reinforcement may read otherwise.
inline constexpr Updater::CallbackKey kRefreshKeys[] = {Updater::CallbackKey::invention_bookmark,
                                                        Updater::CallbackKey::invention_reinforce,
                                                        Updater::CallbackKey::invention_reinforce_reset};

}  // namespace invention_ui

// The counters below a popup's "ResourceBar_Grid/": MicroChip (material), inventionFragment, Flake (shard) and
// Diamond (cash), each bound only when asked for.
struct InventionCounters {
    enum Counter : unsigned { Material = 1, Fragment = 2, Shard = 4, Cash = 8 };

    platform::ui::Text *material = nullptr, *fragment = nullptr, *shard = nullptr, *cash = nullptr;

    // frame is the path to the bar's parent, "PopUp/frame/" say.
    void bind(platform::GameObject* root, const std::string& frame, unsigned counters);
    void applyFont() const;
    void buildMaterial() const;
    void buildFragment() const;
    void buildShard() const;
    void buildCash() const;
    // Every bound counter.
    void buildAll() const;
};

// A recycling list whose rows are Slot components on pooled copies of the "invention_list_slot" layout.
template <class Slot>
class InventionSlotList {
  public:
    RecycleScrollList* list = nullptr;

    // Attaches the list at path and makes poolSize rows at once.
    void bind(platform::GameObject* root, const std::string& path, int poolSize) {
        if (auto* node = platform::ui::requireObject(root, path)) list = RecycleScrollList::attachTo(node);
        if (!list || !list->content) return;
        auto layout = PrefabManager::getInstancePrefab("invention_list_slot");
        pool_ = std::make_unique<ObjectPool<Slot>>(
            [layout](platform::GameObject* p) {
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *list->content->gameObject(), poolSize);
    }

    // Fills the list from the top, or refreshes the rows where they stand.
    void show(ILoopScroll* owner, ParamList params, bool refresh) {
        if (!list) return;
        if (refresh) list->refresh(std::move(params));
        else list->build(RecycleScrollList::makeParam(owner, std::move(params), 0, false, 0, 5000, false));
    }

    ISlotUI* get() { return pool_ ? pool_->GetObj() : nullptr; }

    void giveBack(ISlotUI* slot) {
        if (auto* s = dynamic_cast<Slot*>(slot); s && pool_) pool_->ReturnObj(s);
    }

    // The texts of the waiting rows, and first of the shown ones where withShown.
    void reloadLocale(bool withShown) {
        if (withShown && list)
            for (auto* s : list->getISlotList())
                if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
        if (pool_) pool_->reloadLocale();
    }

  private:
    std::unique_ptr<ObjectPool<Slot>> pool_;
};

// A guardian's two equip slots below "BG/InventionBigSlot" and "BG/InventionBigSlot2".
struct InventionEquipPair {
    InventionEquipSlot* slots[2] = {nullptr, nullptr};

    void bind(platform::GameObject* root, const std::string& frame);
    void hide();
    // Shows what the guardian wears, empty slots without one; a tap on slot n hands the id the guardian
    // then wears there to open when there is one.
    void build(const std::shared_ptr<Guardian>& guardian, std::function<std::shared_ptr<Guardian>()> guardianNow,
               std::function<void(int64_t)> open);
};

}  // namespace game
