// Textures from picture assets and sprite atlases from their descriptors.
#include "platform/SpriteAtlas.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/Json.h"
#include "platform/LogSink.h"

namespace platform {
namespace {

// A whole number of pixels, 0 or more.
bool isSize(const Json& v) {
    // The JSON library stores parsed integers of 0 or more as unsigned, so this branch takes
    // ordinary sizes. The shift binds before the comparison: 16777216 passes and 16777217 fails,
    // which keeps the later get<int>() in range. A value written as 64.0 is a float and is refused
    // below.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= 1u << 24;
    if (v.is_number_integer()) return v.get<long long>() >= 0 && v.get<long long>() <= 1 << 24;
    return false;
}

// Reads an entry: a sprite name, or {"name": ..., "width": ..., "height": ...}. Empty why on success.
SpriteAtlas::Entry readEntry(const Json& v, std::string& why) {
    // On failure the entry comes back partly filled, so the caller has to test why before using
    // it.
    SpriteAtlas::Entry e;
    if (v.is_string()) {
        e.name = v.get<std::string>();
    } else if (v.is_object()) {
        for (auto& [key, value] : v.items()) {
            if (key == "name") {
                if (!value.is_string()) {
                    why = "a sprite name is not a text";
                    return e;
                }
                e.name = value.get<std::string>();
            } else if (key == "width" || key == "height") {
                if (!isSize(value)) {
                    why = "a sprite " + key + " is not a whole number of pixels";
                    return e;
                }
                (key == "width" ? e.width : e.height) = value.get<int>();
            } else {
                why = "unknown entry " + key + " in a sprite";
                return e;
            }
        }
    } else {
        why = "a sprite is neither a name nor an object";
        return e;
    }
    // Catches an object without "name" as well as an empty string in either form.
    if (e.name.empty()) why = "a sprite has no name";
    return e;
}

std::shared_ptr<Sprite> makeSprite(const SpriteAtlas::Entry& e) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = e.name;
    sprite->width = e.width;
    sprite->height = e.height;
    return sprite;
}

}  // namespace

std::shared_ptr<const Texture> Texture::fromAsset(const Asset& asset) {
    auto texture = std::make_shared<Texture>();
    texture->name = asset.name;
    pngSize(asset.data, texture->width, texture->height);
    texture->data = asset.data;
    return texture;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::fromAsset(const Asset& asset) {
    return fromJson(asset.data, asset.name, asset.key);
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::fromJson(std::string_view text, std::string defaultName,
                                                         std::string_view source) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = std::move(defaultName);
    std::string why;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing, so
    // it ends in the same log line as the other errors.
    auto doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) why = "not a JSON object";
    std::set<std::string, std::less<>> seen;
    if (why.empty()) {
        for (auto& [key, value] : doc.items()) {
            if (key == "name") {
                if (!value.is_string()) {
                    why = "name is not a text";
                    break;
                }
                atlas->name = value.get<std::string>();
            } else if (key == "sprites") {
                if (!value.is_array()) {
                    why = "sprites are not a list";
                    break;
                }
                for (auto& v : value) {
                    Entry e = readEntry(v, why);
                    if (!why.empty()) break;
                    // The set takes its own copy of the name, so moving the entry into the list
                    // afterwards is fine. Names compare exactly: "Coin" and "coin" can both be
                    // listed.
                    if (!seen.insert(e.name).second) {
                        why = "sprite " + e.name + " twice";
                        break;
                    }
                    atlas->entries_.push_back(std::move(e));
                }
                // The breaks above leave only the sprite loop; this one stops the walk over the
                // descriptor's keys, so the first error is the one logged.
                if (!why.empty()) break;
            } else {
                why = "unknown entry " + key;
                break;
            }
        }
    }
    // An explicit "name": "" replaces the default and fails here. Missing "sprites" is no error:
    // {} with a non-empty default name gives an atlas without entries.
    if (why.empty() && atlas->name.empty()) why = "no name";
    // One bad entry rejects the whole atlas, including the sprites already read.
    if (!why.empty()) {
        writeLog(LogKind::Error, "[SpriteAtlas] " + std::string(source) + ": " + why + "; skipped");
        return nullptr;
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::getSprite(std::string_view spriteName) const {
    // Linear search; names are unique after parsing, so the first match is the only one. Each call
    // builds a new Sprite, so two lookups of one name return different objects.
    for (auto& e : entries_)
        if (e.name == spriteName) return makeSprite(e);
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::getSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(entries_.size());
    // Keeps the descriptor's list order.
    for (auto& e : entries_) out.push_back(makeSprite(e));
    return out;
}

}  // namespace platform
