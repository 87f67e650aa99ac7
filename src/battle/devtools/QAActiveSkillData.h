// The skill-row editors of the developer QA panel: one form per skill table (active skills, effect
// objects, buffs, crowd control, target selectors) that loads a live row into its input fields and
// stores the edited fields back into the table. Nothing is saved; an edit lasts until the tables load
// again.
//
// layout elements, below the editor's object: input_space/id_input and input_space/<field>_input
// (input fields, one per edited field); beside it (children of its parent): the load and update
// buttons named by the editor ("_active_skill_load", "_active_skill_update", ...)
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "core/foundation/BigDouble.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace game {

// One edited field of a row: its name, its text form, and its setting from a text, which is false
// (the row unchanged) when the text does not parse.
template <class Row>
struct QAField {
    std::string name;
    std::function<std::string(const Row&)> get;
    std::function<bool(Row&, const std::string&)> set;
};

// The text forms of the editors: whole and decimal numbers (surrounding spaces allowed), big numbers
// in their text form.
std::optional<long long> qaParseInt(const std::string& text);
std::optional<float> qaParseFloat(const std::string& text);

template <class Row>
QAField<Row> qaTextField(const char* name, std::string Row::*member) {
    return {name, [member](const Row& r) { return r.*member; },
            [member](Row& r, const std::string& t) {
                r.*member = t;
                return true;
            }};
}

template <class Row, class N>
QAField<Row> qaIntField(const char* name, N Row::*member) {
    return {name, [member](const Row& r) { return std::to_string(r.*member); },
            [member](Row& r, const std::string& t) {
                auto v = qaParseInt(t);
                if (!v || *v < std::numeric_limits<N>::min() || *v > std::numeric_limits<N>::max())
                    return false;
                r.*member = static_cast<N>(*v);
                return true;
            }};
}

std::string qaFloatText(float v);

template <class Row>
QAField<Row> qaFloatField(const char* name, float Row::*member) {
    return {name, [member](const Row& r) { return qaFloatText(r.*member); },
            [member](Row& r, const std::string& t) {
                auto v = qaParseFloat(t);
                if (!v) return false;
                r.*member = *v;
                return true;
            }};
}

template <class Row>
QAField<Row> qaBigField(const char* name, BigDouble Row::*member) {
    return {name, [member](const Row& r) { return (r.*member).ToString(); },
            [member](Row& r, const std::string& t) {
                auto v = BigDouble::tryParse(t);
                if (!v) return false;
                r.*member = *v;
                return true;
            }};
}

// The part of an editor that knows no row type: its input fields and buttons.
class QARowEditor : public platform::Component {
  public:
    platform::ui::InputField* id_input = nullptr;
    platform::ui::Button* load_btn = nullptr;
    platform::ui::Button* update_btn = nullptr;

    void start() override { init(); }
    void onDestroy() override;
    // Looks up the input fields and the two buttons and hooks the buttons, once.
    void init();
    virtual void loadPressed() = 0;
    virtual void updatePressed() = 0;
    // Empties every input field, id included (fillData with no row).
    void clear();
    // The input field of a field name ("id" for the id field); null when the layout lacks it.
    platform::ui::InputField* input(const std::string& field) const;

  protected:
    virtual const char* editorName() const = 0;
    virtual std::vector<std::string> fieldNames() const = 0;
    virtual const char* loadButtonName() const = 0;
    virtual const char* updateButtonName() const = 0;
    std::string inputText(const std::string& field) const;
    void setInputText(const std::string& field, const std::string& text);
    // Logs that a field's text does not parse, and that the action changed nothing.
    void logUnparsed(const std::string& action, const std::string& field, const std::string& text) const;

  private:
    bool onInit_ = false;
    std::vector<std::pair<std::string, platform::ui::InputField*>> inputs_;
    int loadListener_ = 0, updateListener_ = 0;
    std::weak_ptr<platform::GameObject> loadObj_, updateObj_;
};

// An editor of one table: the row type, its id type (int, or text for active skills), its fields.
template <class Row, class Id>
class QARowEditorOf : public QARowEditor {
  public:
    using Fields = std::vector<QAField<Row>>;

    // Shows the row in the input fields; none empties them all.
    void fillData(const Row* row) {
        if (!row) {
            clear();
            return;
        }
        setInputText("id", idText(*row));
        for (const auto& f : fields()) setInputText(f.name, f.get(*row));
    }

    // Shows the row of the id field, when the table has one.
    void loadPressed() override {
        auto id = readId("load");
        if (!id) return;
        if (auto row = find(*id)) fillData(row.get());
    }

    // Sets every edited field of the id field's row from its input, reruns the row's init where it has
    // one and stores the row again under that id. Nothing changes when the table has no such row, or
    // when an input (or the init) does not take.
    void updatePressed() override {
        auto id = readId("update");
        if (!id) return;
        auto found = find(*id);
        if (!found) return;
        auto row = std::make_shared<Row>(*found);
        for (const auto& f : fields()) {
            const std::string text = inputText(f.name);
            if (!f.set(*row, text)) {
                logUnparsed("update", f.name, text);
                return;
            }
        }
        if (auto bad = initRow(*row)) {
            logUnparsed("update", *bad, inputText(*bad));
            return;
        }
        store(*id, std::move(row));
    }

  protected:
    virtual const Fields& fields() const = 0;
    virtual std::shared_ptr<const Row> find(const Id& id) const = 0;
    virtual void store(const Id& id, std::shared_ptr<const Row> row) = 0;
    // The row's init, for the tables that derive fields; the field that does not take, or none.
    virtual std::optional<std::string> initRow(Row&) { return std::nullopt; }
    virtual std::string idText(const Row& row) const = 0;

    std::vector<std::string> fieldNames() const override {
        std::vector<std::string> names;
        for (const auto& f : fields()) names.push_back(f.name);
        return names;
    }

  private:
    std::optional<Id> readId(const char* action) const {
        const std::string text = inputText("id");
        if constexpr (std::is_same_v<Id, std::string>) {
            return text;
        } else {
            auto v = qaParseInt(text);
            if (!v || *v < std::numeric_limits<Id>::min() || *v > std::numeric_limits<Id>::max()) {
                logUnparsed(action, "id", text);
                return std::nullopt;
            }
            return static_cast<Id>(*v);
        }
    }
};

class QAActiveSkillData : public QARowEditorOf<ActiveSkillModel, std::string> {
  protected:
    const char* editorName() const override { return "QAActiveSkillData"; }
    const char* loadButtonName() const override { return "_active_skill_load"; }
    const char* updateButtonName() const override { return "_active_skill_update"; }
    const Fields& fields() const override;
    std::shared_ptr<const ActiveSkillModel> find(const std::string& id) const override;
    void store(const std::string& id, std::shared_ptr<const ActiveSkillModel> row) override;
    std::optional<std::string> initRow(ActiveSkillModel& row) override { return row.init(); }
    std::string idText(const ActiveSkillModel& row) const override { return row.id; }
};

class QAActiveEffectObjectData : public QARowEditorOf<EffectObjectModel, int> {
  protected:
    const char* editorName() const override { return "QAActiveEffectObjectData"; }
    const char* loadButtonName() const override { return "_active_effect_object_load"; }
    const char* updateButtonName() const override { return "_active_effect_object_update"; }
    const Fields& fields() const override;
    std::shared_ptr<const EffectObjectModel> find(const int& id) const override;
    void store(const int& id, std::shared_ptr<const EffectObjectModel> row) override;
    std::optional<std::string> initRow(EffectObjectModel& row) override { return row.init(); }
    std::string idText(const EffectObjectModel& row) const override { return std::to_string(row.id); }
};

class QAActiveSkillBuffData : public QARowEditorOf<ActiveSkillBuffModel, int> {
  protected:
    const char* editorName() const override { return "QAActiveSkillBuffData"; }
    const char* loadButtonName() const override { return "_active_skill_buff_load"; }
    const char* updateButtonName() const override { return "_active_skill_buff_update"; }
    const Fields& fields() const override;
    std::shared_ptr<const ActiveSkillBuffModel> find(const int& id) const override;
    void store(const int& id, std::shared_ptr<const ActiveSkillBuffModel> row) override;
    std::string idText(const ActiveSkillBuffModel& row) const override { return std::to_string(row.id); }
};

class QAActiveSkillCCData : public QARowEditorOf<ActiveSkillCCModel, int> {
  protected:
    const char* editorName() const override { return "QAActiveSkillCCData"; }
    const char* loadButtonName() const override { return "_active_skill_cc_load"; }
    const char* updateButtonName() const override { return "_active_skill_cc_update"; }
    const Fields& fields() const override;
    std::shared_ptr<const ActiveSkillCCModel> find(const int& id) const override;
    void store(const int& id, std::shared_ptr<const ActiveSkillCCModel> row) override;
    std::string idText(const ActiveSkillCCModel& row) const override { return std::to_string(row.id); }
};

class QAActiveSkillTargetData : public QARowEditorOf<ActiveSkillTargetModel, int> {
  protected:
    const char* editorName() const override { return "QAActiveSkillTargetData"; }
    const char* loadButtonName() const override { return "_active_skill_target_load"; }
    const char* updateButtonName() const override { return "_active_skill_target_update"; }
    const Fields& fields() const override;
    std::shared_ptr<const ActiveSkillTargetModel> find(const int& id) const override;
    void store(const int& id, std::shared_ptr<const ActiveSkillTargetModel> row) override;
    std::optional<std::string> initRow(ActiveSkillTargetModel& row) override { return row.init(); }
    std::string idText(const ActiveSkillTargetModel& row) const override { return std::to_string(row.id); }
};

}  // namespace game
