// The dispatch content's piece table, as far as the reward popup reads it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "player/Reward.h"

namespace game {

// One piece row: what assembling piece_count pieces grants.
struct PieceModel {
    int id = 0;
    int piece_count = 0;
    Reward reward;
};

class Guardian;

class DispatchDataSet {
public:
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the dispatch deck being arranged
    // Piece rows by id, filled by the dispatch tables' loader.
    static inline std::map<int, PieceModel> pieceModelDic;

    // The row of a piece id; null when the table has none.
    static const PieceModel* getPieceModel(int pieceId);

    static void reset();
};

}  // namespace game
