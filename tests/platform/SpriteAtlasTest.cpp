// Sprite atlas descriptors and textures: what reads, what is refused, and the sprites an atlas hands out.
#include <gtest/gtest.h>

#include "platform/LogSink.h"
#include "platform/SpriteAtlas.h"

using namespace platform;

TEST(SpriteAtlasTest, NamesAndSizedEntriesReadInOrder) {
    // The descriptor holds no name of its own, so the second argument becomes the atlas name.
    // Entry order is kept: "a" comes out at index 0 and "b" at index 1.
    auto atlas =
        SpriteAtlas::fromJson(R"({"sprites": ["a", {"name": "b", "width": 64, "height": 32}]})", "icons");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name, "icons");
    ASSERT_EQ(atlas->spriteCount(), 2);
    auto b = atlas->getSprite("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 64);
    EXPECT_EQ(b->height, 32);
    EXPECT_NE(atlas->getSprite("b"), b) << "a new object on each request";
    EXPECT_EQ(atlas->getSprite("c"), nullptr);
    auto all = atlas->getSprites();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "a");
    // An entry written as a bare string carries no size, and its width then reads as 0.
    EXPECT_EQ(all[0]->width, 0);
}

TEST(SpriteAtlasTest, InvalidDescriptorsAreLoggedAndLeftOut) {
    const char* bad[] = {
        "not json",
        "[]",
        R"({"name": 3})",
        R"({"sprites": {}})",
        R"({"sprites": [3]})",
        R"({"sprites": [{"width": 3}]})",
        R"({"sprites": [{"name": "a", "width": -1}]})",
        R"({"sprites": [{"name": "a", "height": 1.5}]})",
        R"({"sprites": [{"name": "a", "depth": 1}]})",
        R"({"sprites": ["a", "a"]})",
        R"({"sprites": [""]})",
        R"({"pages": 2})",
        R"({"name": ""})",
    };
    for (const char* text : bad) {
        // A new capture for each descriptor, so a line logged by an earlier case cannot satisfy
        // the check for this one.
        LogCapture log;
        EXPECT_EQ(SpriteAtlas::fromJson(text, "x", "atlas/x.json"), nullptr) << text;
        EXPECT_TRUE(log.contains("atlas/x.json")) << text;
    }
}

TEST(SpriteAtlasTest, ATextureTakesItsSizeFromAPngHeader) {
    Asset png;
    // The explicit length of 29 is needed because the literal holds zero bytes, at which a plain C
    // string would end. It covers 8 signature bytes, 8 for chunk length and type, 4 each for width
    // and height, and 5 more.
    png.name = "stage_01";
    // Signature and IHDR of a 3 by 2 picture.
    png.data = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0", 29);
    auto t = Texture::fromAsset(png);
    EXPECT_EQ(t->name, "stage_01");
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    // Data without a PNG header still gives a texture object, with a width of 0 instead of a null
    // result.
    Asset other{"bg/x.jpg", "x", AssetKind::Texture, "jpeg"};
    EXPECT_EQ(Texture::fromAsset(other)->width, 0);
}
