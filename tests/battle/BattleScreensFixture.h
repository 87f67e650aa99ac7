// The screen manager on the test canvas with the real battle layouts, guardian records of a chosen
// attack attribute, and look-ups of the screens' trees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/ui/Layout.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game::testing_screens {

// A held guardian of that type with its definition; grade 2, rank 3, reinforcement 4.
inline std::shared_ptr<Guardian> screenGuardian(const std::string& type, const std::string& attribute = "P") {
    auto model = std::make_shared<GuardianModel>();
    model->guardian_type = type;
    model->group = "Patch";
    model->grade = 2;
    model->attack_attribute = attribute;
    model->shot_obj = "0";
    GuardianDataSet::guardian_model_dict[type] = model;
    auto g = std::make_shared<Guardian>();
    g->guardian_type = type;
    g->grade = 2;
    g->rank = 3;
    g->reinforcement = 4;
    g->is_has_ally = true;
    GuardianDataSet::guardian_dict[type] = g;
    return g;
}

inline std::vector<std::shared_ptr<Guardian>> guardians(const std::vector<std::string>& types,
                                                        const std::string& attribute = "P") {
    std::vector<std::shared_ptr<Guardian>> out;
    for (auto& t : types) out.push_back(screenGuardian(t, attribute));
    return out;
}

struct ScreenCanvasTest : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;

    void SetUp() override {
        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
        Setting::cultureInfo.groupSeparator = ',';
    }
    static void texts(const std::vector<std::pair<const char*, const char*>>& entries) {
        for (auto& [key, text] : entries) Locale::codeDict[key] = text;
    }
    static bool shown(UI::Type t) { return testing_support::screenShown(t); }
    static platform::GameObject* view(UI::Type t) { return testing_support::screenView(t); }
    // The message of the open yes/no question ("" when none is open).
    static std::string question() {
        if (!shown(UI::Type::yes_no_popup)) return "";
        return testing_support::textOf(view(UI::Type::yes_no_popup), "PopUp/Text");
    }
};

}  // namespace game::testing_screens
