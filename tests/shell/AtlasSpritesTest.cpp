// The shipped sprite atlases against what asks for their sprites: every sprite a layout names, every sprite
// name the source passes whole to a sprite look-up, and the pictures the local server's sample tables name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/data/GuardianModel.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/DirectionModels.h"
#include "hub/direction/TutorialType.h"
#include "inventions/InventionDataSet.h"
#include "island/PirateDataSet.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/SpriteAtlas.h"
#include "shell/assets/ResourceManager.h"
#include "shell/ui/UIMain.h"
#include "support/SampleTables.h"
#include "GamePaths.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

std::string atlasSpritesRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// Atlas name to its sprite names: every atlas of the catalog's "atlas" and "atlas_cn" labels and the UI
// scene's own list. A descriptor that does not load fails the test.
std::map<std::string, std::set<std::string>> atlasSpritesShipped() {
    const fs::path assets = GAME_ASSETS_DIR;
    const auto catalog = platform::Json::parse(atlasSpritesRead(assets / "catalog.json"), nullptr, false);
    std::vector<std::string> keys = {UIMain::kUiImagesKey};
    for (const char* label : {"atlas", "atlas_cn"})
        for (const auto& key : catalog["labels"][label]) keys.push_back(key.get<std::string>());
    std::map<std::string, std::set<std::string>> out;
    for (const auto& key : keys) {
        auto atlas = platform::SpriteAtlas::fromJson(atlasSpritesRead(assets / key),
                                                     fs::path(key).stem().string(), key);
        EXPECT_TRUE(atlas) << key;
        if (!atlas) continue;
        EXPECT_EQ(atlas->name, fs::path(key).stem().string()) << key;
        auto& names = out[atlas->name];
        for (const auto& e : atlas->entries()) names.insert(e.name);
    }
    return out;
}

// Every "sprite" text of a layout (images and sprite renderers), with the file that names it.
void atlasSpritesOfLayout(const platform::Json& node, const std::string& file,
                          std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "sprite" && value.is_string())
                out.emplace(value.get<std::string>(), file);
            else
                atlasSpritesOfLayout(value, file, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) atlasSpritesOfLayout(value, file, out);
    }
}

std::map<std::string, std::string> atlasSpritesOfLayouts(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const auto layout = platform::Json::parse(atlasSpritesRead(entry.path()), nullptr, false);
        EXPECT_FALSE(layout.is_discarded()) << entry.path();
        atlasSpritesOfLayout(layout, entry.path().filename().string(), out);
    }
    return out;
}

bool atlasSpritesNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// A literal standing whole as an argument, a list entry or a value set: after "(", ",", "?", ":", "{" or "="
// and before ",", ")", ":", "}" or ";" (so not a piece of a composed name), made only of name characters,
// not a prefix ending in "_".
struct AtlasSpritesLiteral {
    size_t begin;  // the opening quote
    size_t end;    // past the closing quote
    std::string text;
};

std::vector<AtlasSpritesLiteral> atlasSpritesWholeLiterals(const std::string& s, size_t from, size_t to) {
    std::vector<AtlasSpritesLiteral> out;
    for (size_t i = s.find('"', from); i != std::string::npos && i < to; i = s.find('"', i + 1)) {
        size_t close = s.find('"', i + 1);
        if (close == std::string::npos || close >= to) break;
        const std::string text = s.substr(i + 1, close - i - 1);
        size_t before = i;
        while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
        size_t after = close + 1;
        while (after < s.size() && std::isspace(static_cast<unsigned char>(s[after]))) ++after;
        const bool whole =
            before > 0 && std::string_view("(,?:{=").find(s[before - 1]) != std::string_view::npos &&
            after < s.size() && std::string_view(",):};").find(s[after]) != std::string_view::npos;
        bool plain = !text.empty() && text.back() != '_';
        for (char c : text) plain = plain && atlasSpritesNameChar(c);
        if (whole && plain) out.push_back({i, close + 1, text});
        i = close;
    }
    return out;
}

// The end of the argument list whose "(" is at open.
size_t atlasSpritesCloseOf(const std::string& s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '"') {
            i = s.find('"', i + 1);
            if (i == std::string::npos) return s.size();
        } else if (s[i] == '(') {
            ++depth;
        } else if (s[i] == ')' && --depth == 0) {
            return i;
        }
    }
    return s.size();
}

// The look-ups that take a sprite name: the function, the file it is called in ("" for any) and its atlas
// ("" when the first argument names the atlas).
struct AtlasSpritesLookup {
    const char* call;
    const char* file;
    const char* atlas;
};
const AtlasSpritesLookup kAtlasSpritesLookups[] = {
    {"PrefabManager::getSprite", "", "ui_icon_atlas"},
    {"ui", "Reward.cpp", "ui_icon_atlas"},
    {"setFrames", "DmonIdle.cpp", "demon_atlas"},
    {"setSprite", "TutorialUI.cpp", "tutorial_atlas"},
    {"getSpriteFromAtlas", "", ""},
};

// Names of known families that stand whole in the source outside such a call (lists and tables of
// names): the prefix, the file ("" for any) and the atlases that must hold them. The first match wins.
struct AtlasSpritesFamily {
    const char* prefix;
    const char* file;
    std::vector<std::string> atlases;
};
const AtlasSpritesFamily kAtlasSpritesFamilies[] = {
    {"ui_icon_skill_", "GuardianEffectModels.cpp", {"skill_icon_atlas"}},
    {"ui_dmg_text_", "", {"stage_ui_atlas", "stage_ui_atlas_cn"}},
    {"ui_icon_", "", {"ui_icon_atlas"}},
    {"ui_grade_", "", {"ui_icon_atlas"}},
    {"ui_slot_", "", {"ui_icon_atlas"}},
    {"ui_dept_emblem_", "", {"ui_icon_atlas"}},
};

// The atlas an argument names: a literal, a constant of the file ("NAME = "..."") or the stage text atlas.
std::vector<std::string> atlasSpritesAtlasArgument(const std::string& s, const std::string& arg) {
    size_t a = arg.find_first_not_of(" \n\t");
    size_t b = arg.find_last_not_of(" \n\t");
    if (a == std::string::npos) return {};
    const std::string word = arg.substr(a, b - a + 1);
    if (word.size() > 1 && word.front() == '"') return {word.substr(1, word.size() - 2)};
    if (word == "STAGE_TXT_ATLAS()") return {"stage_ui_atlas", "stage_ui_atlas_cn"};
    for (size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
        size_t eq = s.find_first_not_of(" ", at + word.size());
        if (eq == std::string::npos || s[eq] != '=' || s[eq + 1] == '=') continue;
        size_t q = s.find_first_not_of(" ", eq + 1);
        if (q != std::string::npos && s[q] == '"') return {s.substr(q + 1, s.find('"', q + 1) - q - 1)};
    }
    return {};
}

// (atlas, sprite name) to the file that asks for it, for every sprite name that stands whole in src/.
std::map<std::pair<std::string, std::string>, std::string> atlasSpritesOfSource(const fs::path& root) {
    std::map<std::pair<std::string, std::string>, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string file = entry.path().filename().string();
        const std::string s = atlasSpritesRead(entry.path());
        std::set<size_t> taken;  // literals of a look-up call, by their quote
        for (const auto& lookup : kAtlasSpritesLookups) {
            if (*lookup.file && file != lookup.file) continue;
            const std::string call = std::string(lookup.call) + "(";
            for (size_t at = s.find(call); at != std::string::npos; at = s.find(call, at + 1)) {
                if (at > 0 && (atlasSpritesNameChar(s[at - 1]) || s[at - 1] == ':' || s[at - 1] == '.' ||
                               s[at - 1] == '>'))
                    continue;
                const size_t open = at + call.size() - 1;
                const size_t close = atlasSpritesCloseOf(s, open);
                size_t namesFrom = open;
                std::vector<std::string> atlases = {lookup.atlas};
                if (!*lookup.atlas) {
                    size_t comma = s.find(',', open);
                    // A declaration names its parameters.
                    if (comma == std::string::npos || comma > close || s.compare(open + 1, 6, "const ") == 0)
                        continue;
                    atlases = atlasSpritesAtlasArgument(s, s.substr(open + 1, comma - open - 1));
                    EXPECT_FALSE(atlases.empty()) << file << ": no atlas in " << s.substr(at, close - at + 1);
                    namesFrom = comma;
                }
                for (const auto& lit : atlasSpritesWholeLiterals(s, namesFrom, close + 1)) {
                    taken.insert(lit.begin);
                    for (const auto& atlas : atlases) found.emplace(std::make_pair(atlas, lit.text), file);
                }
            }
        }
        for (const auto& lit : atlasSpritesWholeLiterals(s, 0, s.size())) {
            if (taken.count(lit.begin)) continue;
            for (const auto& family : kAtlasSpritesFamilies) {
                if ((*family.file && file != family.file) || !lit.text.starts_with(family.prefix)) continue;
                for (const auto& atlas : family.atlases) found.emplace(std::make_pair(atlas, lit.text), file);
                break;
            }
        }
    }
    return found;
}

// The sample table set `set` loaded into its data set.
void atlasSpritesLoad(const char* set, bool (*initModel)(const platform::json::Value&)) {
    const auto table = testing_support::BothWays::sampleTable(set);
    ASSERT_TRUE(initModel(table.inPlace())) << set;
}

}  // namespace

TEST(AtlasSpritesTest, EverySpriteALayoutNamesIsInItsAtlas) {
    const auto atlases = atlasSpritesShipped();
    const fs::path assets = GAME_ASSETS_DIR;
    // Screens and list slots draw from the UI scene's list; stage objects from the stage UI atlas.
    const std::pair<const char*, const char*> folders[] = {{"ui", "ui_icon_atlas"},
                                                           {"stage", "stage_ui_atlas"}};
    for (const auto& [folder, atlas] : folders) {
        const auto names = atlasSpritesOfLayouts(assets / folder);
        ASSERT_FALSE(names.empty()) << folder;
        ASSERT_TRUE(atlases.count(atlas)) << atlas;
        const auto& have = atlases.at(atlas);
        for (const auto& [name, file] : names)
            EXPECT_TRUE(have.count(name))
                << atlas << " lacks " << name << " (" << folder << "/.../" << file << ")";
    }
    // The scan itself sees an image of a screen and a sprite renderer of a stage object.
    EXPECT_TRUE(atlasSpritesOfLayouts(assets / "ui").count("popup_frame"));
    EXPECT_TRUE(atlasSpritesOfLayouts(assets / "stage").count("stage_hp_bar_fill"));
}

TEST(AtlasSpritesTest, EverySpriteNameTheSourcePassesWholeIsInItsAtlas) {
    const auto found = atlasSpritesOfSource(fs::path(GAME_TEST_DATA_DIR) / ".." / "src");
    // The scan itself: names of each kind of look-up and of name lists, and no piece of a composed name.
    const std::pair<const char*, const char*> seen[] = {
        {"ui_icon_atlas", "ui_slot_quest_reward"},     // PrefabManager::getSprite
        {"ui_icon_atlas", "ui_icon_armor_magic"},      // a choice between two names
        {"ui_icon_atlas", "ui_icon_item_pvp_ticket"},  // the reward's own look-up
        {"ui_icon_atlas", "DemonPatchEgg-Hatch_1"},    // the same, outside the families
        {"ui_icon_atlas", "ui_icon_item_equip_5"},     // a list of names
        {"ui_icon_atlas", "ui_icon_flask_piece"},      // a table of names
        {"demon_atlas", "DemonNodata-Idle_2"},         // the dmon picture's frames
        {"tutorial_atlas", "patch_normal"},            // the tutorial's pictures
        {"stage_ui_atlas_cn", "ui_dmg_text_miss"},     // the stage texts, both editions
        {"skill_icon_atlas", "ui_icon_skill_passive_group_all"},
    };
    for (const auto& [atlas, name] : seen) EXPECT_TRUE(found.count({atlas, name})) << atlas << " " << name;
    for (const auto& [key, file] : found) EXPECT_NE(key.second, "Demon-Idle_1") << file;
    EXPECT_GT(found.size(), 90u);

    const auto atlases = atlasSpritesShipped();
    for (const auto& [key, file] : found) {
        const auto& [atlas, name] = key;
        ASSERT_TRUE(atlases.count(atlas)) << "no atlas " << atlas << " (" << file << ")";
        EXPECT_TRUE(atlases.at(atlas).count(name)) << atlas << " lacks " << name << " (" << file << ")";
    }
}

TEST(AtlasSpritesTest, TheGuildEmblemsAreInTheUiList) {
    const auto atlases = atlasSpritesShipped();
    const auto& ui = atlases.at("ui_icon_atlas");
    for (const char* emblem :
         {"action", "mobile", "classic", "racing", "rhythm", "shooting", "sports", "simulation", "horor",
          "adventure", "puzzle", "fps", "rpg", "adult", "arcade", "kids"})
        EXPECT_TRUE(ui.count(std::string("ui_dept_emblem_") + emblem)) << emblem;
}

// What the sample tables name is found through the code's own look-ups, with no missing-sprite line.
TEST(AtlasSpritesTest, EveryPictureTheSampleTablesNameIsFound) {
    const fs::path assets = GAME_ASSETS_DIR;
    for (const auto& [name, sprites] : atlasSpritesShipped()) {
        (void)sprites;
        const std::string key = name == "ui_icon_atlas" ? UIMain::kUiImagesKey : "atlas/" + name + ".json";
        ResourceManager::loadedAtlas.put(
            name, platform::SpriteAtlas::fromJson(atlasSpritesRead(assets / key), name));
    }
    atlasSpritesLoad("equipment", EquipmentDataSet::initModel);
    atlasSpritesLoad("guardian", GuardianDataSet::initModel);
    atlasSpritesLoad("invention", InventionDataSet::initModel);
    atlasSpritesLoad("dmon", DmonDataSet::initModel);
    atlasSpritesLoad("pirate", PirateDataSet::initModel);
    atlasSpritesLoad("tutorial", DirectionDataSet::initModel);

    platform::LogCapture log;
    int asked = 0;
    auto expect = [&](const std::string& atlas, const std::string& name) {
        ++asked;
        EXPECT_TRUE(ResourceManager::getSpriteFromAtlas(atlas, name)) << atlas << " " << name;
    };
    ASSERT_FALSE(EquipmentDataSet::equipment_model_dict.empty());
    for (const auto& [name, model] : EquipmentDataSet::equipment_model_dict) {
        ++asked;
        EXPECT_TRUE(model->icon()) << name;
    }
    ASSERT_FALSE(GuardianDataSet::guardian_model_dict.empty());
    // The hero's row has no active skill.
    for (const auto& [type, model] : GuardianDataSet::guardian_model_dict)
        if (!model->active_skill_id.empty() && model->active_skill_id != "0")
            expect("skill_icon_atlas", model->active_key());
    for (const auto& [type, rows] : GuardianDataSet::passive_skill_model_dict)
        for (const auto& [seq, row] : rows) {
            expect("skill_icon_atlas", row->icon_key());
            if (!row->target_icon_key().empty()) expect("skill_icon_atlas", row->target_icon_key());
        }
    ASSERT_FALSE(InventionDataSet::invention_model_dict.empty());
    for (const auto& [id, model] : InventionDataSet::invention_model_dict) {
        asked += 2;
        EXPECT_TRUE(ResourceManager::getInventionSprite(id)) << id;
        EXPECT_TRUE(ResourceManager::getInventionTypeSprite(model->type)) << model->type;
    }
    ASSERT_FALSE(DmonDataSet::dmon_model_dict.empty());
    for (const auto& [type, model] : DmonDataSet::dmon_model_dict) {
        Dmon dmon(type);
        for (int phase : {1, 5}) {
            dmon.phase = phase;
            expect("demon_atlas", dmon.dmonSpriteName(1));
            expect("demon_atlas", dmon.dmonSpriteName(2));
        }
    }
    for (const auto& [difficulty, floors] : DmonDataSet::dmon_dungeon_model_dict)
        for (const auto& [stage, floor] : floors)
            if (floor->dmon_type != "None") {
                expect("demon_atlas", floor->dmonSpriteName(1));
                expect("demon_atlas", floor->dmonSpriteName(2));
            }
    const auto& relics = PirateDataSet::pirateModelSet["pirate_relic_model_list"];
    ASSERT_FALSE(relics.empty());
    for (const auto& relic : relics) {
        ++asked;
        EXPECT_TRUE(ResourceManager::getPirateRelicSprite(relic["relic_id"].get<int>())) << relic.dump();
    }
    ASSERT_FALSE(DirectionDataSet::tutorialScriptModelDic.empty());
    for (const auto& [type, steps] : DirectionDataSet::tutorialScriptModelDic)
        for (const auto& step : steps)
            if (step->script_type == TutorialScriptType::SCRIPT && !step->image.empty())
                expect("tutorial_atlas", step->image);

    EXPECT_GT(asked, 100);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("Sprite is NULL"), std::string::npos) << line;
}
