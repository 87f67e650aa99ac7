// Pictures loaded as a whole: textures (stage backgrounds) and sprite atlases (named sprites packed in one
// asset). The atlas descriptor format is described in assets/atlas/README.md. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/ui/Image.h"

namespace platform {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string data;  // the encoded picture as loaded

    // A texture of a picture asset under the asset's name; the size is read from a PNG header and is
    // 0 by 0 for any other data.
    static std::shared_ptr<const Texture> fromAsset(const Asset& asset);
};

using TexturePtr = std::shared_ptr<const Texture>;

class SpriteAtlas {
  public:
    std::string name;  // "skill_icon_atlas"

    // An atlas from its catalog descriptor; "name" defaults to the asset's name. Null, with an error
    // line, when the descriptor is not valid.
    static std::shared_ptr<const SpriteAtlas> fromAsset(const Asset& asset);
    // The same from descriptor text; source names it in the log.
    static std::shared_ptr<const SpriteAtlas> fromJson(std::string_view text, std::string defaultName,
                                                       std::string_view source = "inline");

    int spriteCount() const { return static_cast<int>(entries_.size()); }
    // A new sprite object of that name on every call; null when the atlas has none.
    std::shared_ptr<Sprite> getSprite(std::string_view spriteName) const;
    // A new sprite object for every sprite of the atlas, in descriptor order.
    std::vector<std::shared_ptr<Sprite>> getSprites() const;

    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

}  // namespace platform
