// The dmon dungeon state.
#include "dmons/DmonDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { DmonDataSet::reset(); });

}  // namespace

Dmon::Dmon() {
    static const bool kInit = Bean::initBean<Dmon>({{"player_id", &Dmon::player_id},
                                                    {"dmon_type", &Dmon::dmon_type},
                                                    {"phase", &Dmon::phase},
                                                    {"fragment", &Dmon::fragment}});
    (void)kInit;
}

std::string Dmon::dmonSpriteName(int frame) const {
    return dmon_type + (phase >= 5 ? "ADemon-Idle_" : "Demon-Idle_") + std::to_string(frame);
}

DmonModel::DmonModel() {
    static const bool kInit = Bean::initBean<DmonModel>({{"dmon_type", &DmonModel::dmon_type},
                                                         {"matching_guardian", &DmonModel::matching_guardian},
                                                         {"idx", &DmonModel::idx}});
    (void)kInit;
}

std::shared_ptr<Dmon> DmonDataSet::getDmon(const std::string& dmon_type) {
    const auto it = dmon_dict.find(dmon_type);
    return it == dmon_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const DmonModel> DmonDataSet::getDmonModel(const std::string& dmon_type) {
    const auto it = dmon_model_dict.find(dmon_type);
    return it == dmon_model_dict.end() ? nullptr : it->second;
}

void DmonDataSet::reset() {
    dmon_dict.clear();
    dmon_model_dict.clear();
    dmonDungeonConstModel.reset();
    dungeonClearNewDmon = false;
}

}  // namespace game
