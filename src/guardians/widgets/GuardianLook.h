// The look a guardian wears: its skeleton skin and the picker of its looks, both of which the clothes
// (recruit/) give the guardians' screens from their own folder.
#pragma once

#include <string>

#include "core/foundation/Provided.h"
#include "guardians/data/Guardian.h"

namespace game {

struct GuardianLook {
    // The skeleton skin of a clothes id: a built-in look's or a clothes row's.
    static inline constinit Provided<std::string(int clothesId)> skinOfClothes{"GuardianLook.skinOfClothes"};
    // Opens the look picker of a guardian type on the look it wears.
    static inline constinit Provided<void(const std::string& guardianType, int clothesId)> openPicker{
        "GuardianLook.openPicker"};

    // The skin the guardian wears now.
    static std::string wornSkin(const Guardian& guardian) { return skinOfClothes(guardian.clothes_id); }
};

}  // namespace game
