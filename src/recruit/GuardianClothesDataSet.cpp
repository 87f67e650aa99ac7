// Clothes catalogue look-ups.
#include "recruit/GuardianClothesDataSet.h"

#include "platform/Reset.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { GuardianClothesDataSet::reset(); });

}  // namespace

GuardianClothesModel::GuardianClothesModel() {
    static const bool kInit = Bean::initBean<GuardianClothesModel>({{"id", &GuardianClothesModel::id},
                                                                    {"guardian_type", &GuardianClothesModel::guardian_type},
                                                                    {"grade", &GuardianClothesModel::grade},
                                                                    {"locale_id", &GuardianClothesModel::locale_id},
                                                                    {"is_event", &GuardianClothesModel::is_event}});
    (void)kInit;
}

std::string GuardianClothesModel::getName() const {
    return Locale::getGuardianName(guardian_type) + " : " +
           Locale::get("GUARDIAN_CLOTHES_LOCALE_" + std::to_string(locale_id));
}

std::shared_ptr<const GuardianClothesModel> GuardianClothesDataSet::getGuardianClothesModel(int32_t clothes_id) {
    const auto it = guardian_clothes_model_dict.find(clothes_id);
    return it == guardian_clothes_model_dict.end() ? nullptr : it->second;
}

void GuardianClothesDataSet::reset() {
    guardian_clothes_model_dict.clear();
}

}  // namespace game
