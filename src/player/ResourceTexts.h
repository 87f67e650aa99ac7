// A screen's resource texts: each shows one value and is written again when its key is raised while the
// screen is linked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "platform/ui/Text.h"

namespace game {

class ResourceTexts {
  public:
    // The text a value shows; none leaves the text as it stands.
    using Value = std::function<std::optional<std::string>()>;

    // The player's own resources as the resource bars write them: cash in grouped digits, gold and flask
    // shortened (two decimals); none without a player.
    static Value cash();
    static Value gold();
    static Value flask();
    // Honour coins in grouped digits, dragon gems shortened.
    static Value honor();
    static Value dragonGem();

    // text shows value, written again on key; a null text is passed over.
    void add(Updater::CallbackKey key, platform::ui::Text* text, Value value);
    // The cash, gold or flask text on its own key.
    void addCash(platform::ui::Text* text) { add(Updater::CallbackKey::resource_change_cash, text, cash()); }
    void addGold(platform::ui::Text* text) { add(Updater::CallbackKey::resource_change_gold, text, gold()); }
    void addFlask(platform::ui::Text* text) {
        add(Updater::CallbackKey::resource_change_flask, text, flask());
    }
    void addHonor(platform::ui::Text* text) {
        add(Updater::CallbackKey::resource_change_honor, text, honor());
    }

    // Writes every text.
    void write() const;
    // Writes the texts of one key.
    void write(Updater::CallbackKey key) const;
    // Listens to each key once; a second link adds nothing.
    void link();
    // Stops listening; harmless when not linked.
    void unlink();

  private:
    struct Entry {
        Updater::CallbackKey key;
        platform::ui::Text* text;
        Value value;
    };
    std::vector<Entry> entries_;
    std::vector<Updater::CallbackKey> linked_;
};

}  // namespace game
