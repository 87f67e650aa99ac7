// What the resource bar shows of the inventions: the player's material.
#include "inventions/InventionDataSet.h"
#include "player/ResourceBarUI.h"

namespace game {
namespace {

const bool kInventionResourceBarMaterial = ResourceBarUI::materialAmount.provide([] {
    const auto& inv = InventionDataSet::player_invention;
    return BigDouble(inv ? inv->material : 0);
});

}  // namespace
}  // namespace game
