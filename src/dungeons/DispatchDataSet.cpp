// The dispatch piece table.
#include "dungeons/DispatchDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {

const bool kDispatchDataSetReset = platform::onReset([] { DispatchDataSet::reset(); });

}  // namespace

const PieceModel* DispatchDataSet::getPieceModel(int pieceId) {
    auto it = pieceModelDic.find(pieceId);
    return it == pieceModelDic.end() ? nullptr : &it->second;
}

void DispatchDataSet::reset() {
    pieceModelDic.clear();
    partyList.clear();
}

}  // namespace game
