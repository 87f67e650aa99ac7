// The shard shop tab: six rewards for shards or diamonds, guardian recruit tickets among them.
#pragma once

#include "core/foundation/RewardType.h"
#include "inventions/soulstation/SoulStationState.h"

namespace game {

class ShardShopState : public SoulStationTabState {
  public:
    explicit ShardShopState(SoulStationPopup* popup);

    std::shared_ptr<InventionShopShardProduct> selectedProduct;

    // The ticket number of a recruit-ticket reward (4, 45, 5); 0 for any other kind.
    static int ticketNumberOf(RewardType type);

    int maxRefresh() const override;
    int refreshTick() const override;
    void buildSlot() override;
    void initLocale() override;
    void shardPopup(std::shared_ptr<InventionShopShardProduct> product);
    // The cost question's yes: refused with a toast when the currency falls short.
    void buyShard();
    void afterBuyShard();
};

}  // namespace game
