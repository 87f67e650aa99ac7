// Invention catalogue look-ups.
#include "inventions/InventionDataSet.h"

#include "platform/Reset.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { InventionDataSet::reset(); });

}  // namespace

InventionModel::InventionModel() {
    static const bool kInit = Bean::initBean<InventionModel>({{"id", &InventionModel::id},
                                                              {"grade", &InventionModel::grade},
                                                              {"type", &InventionModel::type},
                                                              {"option_stat", &InventionModel::option_stat},
                                                              {"option_target", &InventionModel::option_target},
                                                              {"option_value", &InventionModel::option_value},
                                                              {"incre_per_level_up", &InventionModel::incre_per_level_up}});
    (void)kInit;
}

std::string InventionModel::getName() const {
    return Locale::get("INVENTION_" + std::to_string(id));
}

std::shared_ptr<const InventionModel> InventionDataSet::getInventionModel(int32_t id) {
    const auto it = invention_model_dict.find(id);
    return it == invention_model_dict.end() ? nullptr : it->second;
}

void InventionDataSet::reset() {
    invention_model_dict.clear();
}

}  // namespace game
