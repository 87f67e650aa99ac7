// The clothes bonus popup: one row per stat the owned clothes and complete collections give, with its
// total, and one row per clothes collection with the owned count. It only reads.
//
// layout elements (required): dim, PopUP/close_icon (buttons), PopUP/frame/BuffList/Title,
// PopUP/frame/CollectionList/Title (texts), PopUP/frame/BuffList/Scroll (scroll view with
// Viewport/Content), PopUP/frame/CollectionList/Scroll (recycling list)
#pragma once

#include <map>
#include <memory>

#include "core/foundation/ObjectPool.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"
#include "stats/Stat.h"

namespace platform::ui {
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

// One row: a stat with its total, or a collection with its owned count.
class HueAgencyBuffSlot : public platform::Component, public ISlotUI {
  public:
    enum class Type { Effect = 0, Collection = 1 };

    static UIParam makeEffectParam(Stat effectType);
    static UIParam makeCollectionParam(int collectionId);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void init();
    void initLocale();
    void reloadLocale() { initLocale(); }
    void clear();
    void buildEffect(Stat stat);
    void buildCollection(int collectionId);

  private:
    mutable platform::ui::RectTransform* _thisRect = nullptr;
    platform::GameObject* _effectObj = nullptr;
    platform::ui::Text *_effectNameText = nullptr, *_effectValueText = nullptr;
    platform::GameObject* _collectionObj = nullptr;
    platform::ui::Text *_collectionNameText = nullptr, *_collectionCountText = nullptr;
    bool _onInit = false;
};

class HueAgencyBuffPopup : public UI, public ILoopScroll {
  public:
    static constexpr int kPoolSize = 10;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void init();
    void initLocale();
    void buildEffect();
    void buildCollection();
    void onClickCloseBtn();

    RecycleScrollList* collectionScroll() const { return _collectionScroll; }
    std::map<Stat, HueAgencyBuffSlot*> _effectSlotDic;

  private:
    platform::ui::Text *_effectTitleText = nullptr, *_collectionTitleText = nullptr;
    platform::ui::ScrollRect* _effectScroll = nullptr;
    platform::GameObject* _effectContent = nullptr;
    RecycleScrollList* _collectionScroll = nullptr;
    PopupButton _closeBtn, _dimBtn;
    bool _onInit = false;
    std::unique_ptr<ObjectPool<HueAgencyBuffSlot>> _slotPool;
};

}  // namespace game
