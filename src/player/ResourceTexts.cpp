// The resource texts of a screen and their listeners.
#include "player/ResourceTexts.h"

#include <algorithm>

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

// Pairs on-screen texts with callables that yield a string or nothing. add stores each pair under
// a key, and write copies the yielded strings into the texts. link registers one callback per
// distinct key, which rewrites that key's entries until unlink removes it.
constexpr const char* kResourceTextsOp = "ResourceTexts.write";

// The text of the current player's record; none without a player.
ResourceTexts::Value playerText(std::string (*text)(const Player&)) {
    // The player is looked up when the callable runs, not when it is built, so one made before a
    // player exists works later.
    return [text]() -> std::optional<std::string> {
        const auto& p = PlayerDataSet::player;
        return p ? std::optional<std::string>(text(*p)) : std::nullopt;
    };
}

}  // namespace

ResourceTexts::Value ResourceTexts::cash() {
    return playerText([](const Player& p) { return Util::digit(p.cash); });
}

ResourceTexts::Value ResourceTexts::gold() {
    return playerText([](const Player& p) { return ZUtil::getSimplifiedBigDouble(p.gold(), 0, 2); });
}

ResourceTexts::Value ResourceTexts::flask() {
    return playerText([](const Player& p) { return ZUtil::getSimplifiedBigDouble(p.flask(), 0, 2); });
}

ResourceTexts::Value ResourceTexts::honor() {
    return playerText([](const Player& p) { return Util::digit(p.honor_coin); });
}

ResourceTexts::Value ResourceTexts::dragonGem() {
    return playerText([](const Player& p) { return ZUtil::getSimplifiedBigDouble(p.dragon_gem, 0, 2); });
}

void ResourceTexts::add(Updater::CallbackKey key, platform::ui::Text* text, Value value) {
    if (!text || !value) return;
    // The pointer is kept without ownership and written through later, so the text must outlive
    // those writes.
    entries_.push_back({key, text, std::move(value)});
}

void ResourceTexts::write() const {
    for (const auto& e : entries_)
        if (auto v = e.value()) e.text->text = std::move(*v);
}

void ResourceTexts::write(Updater::CallbackKey key) const {
    for (const auto& e : entries_)
        if (e.key == key)
            if (auto v = e.value()) e.text->text = std::move(*v);
}

void ResourceTexts::link() {
    for (const auto& e : entries_) {
        // Entries sharing a key need one callback, since write(key) covers them all.
        if (std::find(linked_.begin(), linked_.end(), e.key) != linked_.end()) continue;
        const auto key = e.key;
        linked_.push_back(key);
        // The callback holds this, so unlink must come before the object ends.
        Updater::addCallbackNoParam(key, this, kResourceTextsOp, [this, key] { write(key); });
    }
}

void ResourceTexts::unlink() {
    for (const auto key : linked_) Updater::removeCallbackNoParam(key, this, kResourceTextsOp);
    // Emptied so that a later link registers the keys again.
    linked_.clear();
}

}  // namespace game
