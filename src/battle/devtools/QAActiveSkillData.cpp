// The skill-row editors: input look-ups, the field tables of the five tables and their stores.
#include "battle/devtools/QAActiveSkillData.h"

#include <charconv>
#include <cmath>

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Json.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

// Lets a tester edit skill table rows through text inputs in builds that are not live. The parsing
// helpers turn input text into numbers or refuse it, and QARowEditor finds the inputs and buttons
// once and connects the buttons to its load and update handlers. Each table class supplies the
// list of editable fields plus a look-up and a store on the shared data dictionaries. Those
// dictionaries belong to the game's data sets, so a stored row replaces the entry for the whole
// game and not just for the editor.
std::string_view trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    // The result is a view into the caller's string, so that string must outlive it. Only spaces
    // and tabs are cut; a line break stays and makes a number unreadable.
    return std::string_view(text).substr(first, last - first + 1);
}

// Accepts the text only if the number fills it completely: " 12 " gives 12, while "12a" gives
// nothing. Blank text is refused before its first character is read.
template <class N>
std::optional<N> parseWhole(const std::string& text) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return std::nullopt;
    N value{};
    const char* begin = t.data();
    if (*begin == '+') ++begin;  // from_chars reads no plus sign
    auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // Two checks are needed because from_chars stops quietly at the first character it can't use:
    // "3.5" read as a whole number yields 3 without an error, and only the end pointer shows the
    // rest. A number too large for the type is reported through ec.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> qaParseInt(const std::string& text) {
    return parseWhole<long long>(text);
}

std::optional<float> qaParseFloat(const std::string& text) {
    auto v = parseWhole<float>(text);
    // from_chars also reads words such as "inf" and "nan" as floats; they are refused here so that
    // they can't reach a table row.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::string qaFloatText(float v) {
    return floatText(v);
}

// ---- QARowEditor

void QARowEditor::init() {
    // Runs once, and in a live build not at all: there the inputs and buttons stay unbound. The
    // other methods must therefore cope with an empty input list and null buttons.
    if (onInit_ || Setting::isLive) return;
    onInit_ = true;
    auto* root = gameObject();
    id_input = platform::ui::requireElement<platform::ui::InputField>(root, "input_space/id_input");
    // The id input goes first in the same list as the fields, so input("id") and clear() reach it
    // too. For the rest the object name is built from the field name: "range" is looked up as
    // "input_space/range_input".
    inputs_.emplace_back("id", id_input);
    for (const auto& name : fieldNames())
        inputs_.emplace_back(name, platform::ui::requireElement<platform::ui::InputField>(
                                       root, "input_space/" + name + "_input"));
    // The buttons are searched from the parent of this object, whereas the inputs lie below the
    // object itself.
    auto* parent = root->parent();
    auto bindButton = [&](const char* name, platform::ui::Button*& button, int& listener,
                          std::weak_ptr<platform::GameObject>& obj, std::function<void()> onClick) {
        button = platform::ui::requireElement<platform::ui::Button>(parent, name);
        if (!button) return;
        // The weak pointer records whether the button's object still exists, which the raw button
        // pointer can't tell. onDestroy depends on it.
        obj = button->gameObject()->weak_from_this();
        listener = button->onClick.addListener(std::move(onClick));
    };
    // The handlers capture this, so they have to be removed before the editor goes away; the
    // stored listener ids serve that purpose.
    bindButton(loadButtonName(), load_btn, loadListener_, loadObj_, [this] { loadPressed(); });
    bindButton(updateButtonName(), update_btn, updateListener_, updateObj_, [this] { updatePressed(); });
}

// The buttons live outside this object and may be destroyed first. The lock succeeds only while
// the button's object is alive, so a dead button is not touched through its raw pointer.
void QARowEditor::onDestroy() {
    if (load_btn && loadObj_.lock()) load_btn->onClick.removeListener(loadListener_);
    if (update_btn && updateObj_.lock()) update_btn->onClick.removeListener(updateListener_);
    // With the pointers cleared, a second call does nothing.
    load_btn = update_btn = nullptr;
}

// Empties the id input as well as the fields; an input that was not found is stored as null and
// passed over.
void QARowEditor::clear() {
    for (auto& [name, field] : inputs_)
        if (field) field->setText("");
}

// Returns null both for an unknown name and for a field whose input was not found, so callers need
// just one check.
platform::ui::InputField* QARowEditor::input(const std::string& field) const {
    for (const auto& [name, f] : inputs_)
        if (name == field) return f;
    return nullptr;
}

// A missing input reads as empty text, which callers can't tell apart from a blank one.
std::string QARowEditor::inputText(const std::string& field) const {
    auto* f = input(field);
    return f ? f->text() : std::string();
}

void QARowEditor::setInputText(const std::string& field, const std::string& text) {
    if (auto* f = input(field)) f->setText(text);
}

// The refused text is clipped before it goes to the log, so a long paste does not flood it.
void QARowEditor::logUnparsed(const std::string& action, const std::string& field,
                              const std::string& text) const {
    Log::w("[QA]", editorName(), action + " skipped:", field, "does not take",
           "\"" + platform::json::clip(text, 60) + "\"");
}

// ---- the five tables

const QAActiveSkillData::Fields& QAActiveSkillData::fields() const {
    using R = ActiveSkillModel;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. exec_type has to match one of the four names that doActiveSkillExec compares; another
    // text plays the cast sound but starts no routine.
    static const Fields kFields = {
        qaTextField("skill_name", &R::skill_name),
        qaTextField("exec_type", &R::exec_type),
        qaIntField("exec_count", &R::exec_count),
        qaFloatField("exec_dist", &R::exec_dist),
        qaFloatField("exec_interval", &R::exec_interval),
        qaIntField("effect_object", &R::effect_object),
        qaTextField("act_cond", &R::act_cond),
        qaIntField("act_prob_count", &R::act_prob_count),
        qaFloatField("range", &R::range),
        qaTextField("dmg_type", &R::dmg_type),
        qaIntField("skill_value", &R::skill_value),
        qaTextField("status_id", &R::status_id),
        qaTextField("main_target_id", &R::main_target_id),
        qaTextField("hit_target_id", &R::hit_target_id),
        qaTextField("buff_id", &R::buff_id),
    };
    return kFields;
}

std::shared_ptr<const ActiveSkillModel> QAActiveSkillData::find(const std::string& id) const {
    return GuardianDataSet::getActiveModel(id);
}

// Unlike the other four tables, this one lives in GuardianDataSet and has text ids. The assignment
// adds a new id or replaces the pointer of an existing one; it does not change the old row, so
// code that shares ownership of that row keeps reading the old values.
void QAActiveSkillData::store(const std::string& id, std::shared_ptr<const ActiveSkillModel> row) {
    GuardianDataSet::active_skill_model_dict[id] = std::move(row);
}

const QAActiveEffectObjectData::Fields& QAActiveEffectObjectData::fields() const {
    using R = EffectObjectModel;
    // Some values are bounded where they are used, not here: a hit_count of 0 still gives a bomb
    // one tick, and a negative delay or hit_interval counts as no wait.
    static const Fields kFields = {
        qaTextField("obj_type", &R::obj_type),
        qaTextField("res_type", &R::res_type),
        qaTextField("res_key", &R::res_key),
        qaTextField("start_pos", &R::start_pos),
        qaTextField("start_x", &R::start_x),
        qaTextField("start_y", &R::start_y),
        qaTextField("end_x", &R::end_x),
        qaTextField("end_y", &R::end_y),
        qaFloatField("move_spd", &R::move_spd),
        qaFloatField("start_spd", &R::start_spd),
        qaFloatField("move_acc", &R::move_acc),
        qaFloatField("move_limit", &R::move_limit),
        qaTextField("curve_value", &R::curve_value),
        qaFloatField("rotate_value", &R::rotate_value),
        qaIntField("end_effect", &R::end_effect),
        qaFloatField("scale", &R::scale),
        qaIntField("hit_count", &R::hit_count),
        qaFloatField("hit_interval", &R::hit_interval),
        qaFloatField("delay", &R::delay),
        qaIntField("is_shake", &R::is_shake),
    };
    return kFields;
}

std::shared_ptr<const EffectObjectModel> QAActiveEffectObjectData::find(const int& id) const {
    return ActiveSkillDataSet::getEffectObjectModel(id);
}

// Rows are shared as const, so an edit arrives as a whole new row. A projectile or routine that
// already holds the previous one finishes with it.
void QAActiveEffectObjectData::store(const int& id, std::shared_ptr<const EffectObjectModel> row) {
    ActiveSkillDataSet::effect_object_model_dict[id] = std::move(row);
}

const QAActiveSkillBuffData::Fields& QAActiveSkillBuffData::fields() const {
    using R = ActiveSkillBuffModel;
    // The value goes through the big-number field here, while the value in the crowd-control table
    // below is a plain float.
    static const Fields kFields = {
        qaTextField("buff_type", &R::buff_type),
        qaIntField("max_stack", &R::max_stack),
        qaFloatField("duration", &R::duration),
        qaBigField("value", &R::value),
    };
    return kFields;
}

std::shared_ptr<const ActiveSkillBuffModel> QAActiveSkillBuffData::find(const int& id) const {
    return ActiveSkillDataSet::getBuffModel(id);
}

void QAActiveSkillBuffData::store(const int& id, std::shared_ptr<const ActiveSkillBuffModel> row) {
    ActiveSkillDataSet::buff_model_dict[id] = std::move(row);
}

const QAActiveSkillCCData::Fields& QAActiveSkillCCData::fields() const {
    using R = ActiveSkillCCModel;
    // The type is an enumeration, so it needs its own pair of functions: one writes the name, the
    // other reads it back. An unknown name returns false before anything is assigned, leaving the
    // row's type as it was.
    static const Fields kFields = {
        {"type", [](const R& r) { return std::string(ccTypeName(r.type)); },
         [](R& r, const std::string& t) {
             auto type = ccTypeOf(trimmed(t));
             if (!type) return false;
             r.type = *type;
             return true;
         }},
        qaFloatField("duration", &R::duration),
        qaFloatField("value", &R::value),
        qaIntField("prob", &R::prob),
    };
    return kFields;
}

std::shared_ptr<const ActiveSkillCCModel> QAActiveSkillCCData::find(const int& id) const {
    return ActiveSkillDataSet::getCCModel(id);
}

void QAActiveSkillCCData::store(const int& id, std::shared_ptr<const ActiveSkillCCModel> row) {
    ActiveSkillDataSet::cc_model_dict[id] = std::move(row);
}

const QAActiveSkillTargetData::Fields& QAActiveSkillTargetData::fields() const {
    using R = ActiveSkillTargetModel;
    // For piercing shots max_count is also handed to the projectile along with its hit callback,
    // so changing it affects those shots as well as the selection.
    static const Fields kFields = {
        qaTextField("target_party", &R::target_party),
        qaIntField("max_count", &R::max_count),
        qaTextField("condition", &R::condition),
    };
    return kFields;
}

std::shared_ptr<const ActiveSkillTargetModel> QAActiveSkillTargetData::find(const int& id) const {
    return ActiveSkillDataSet::getTargetModel(id);
}

// A shot already in flight keeps the selector it was launched with; the replaced entry applies to
// later look-ups.
void QAActiveSkillTargetData::store(const int& id, std::shared_ptr<const ActiveSkillTargetModel> row) {
    ActiveSkillDataSet::target_model_dict[id] = std::move(row);
}

}  // namespace game
