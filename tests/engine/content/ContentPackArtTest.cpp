// The game's own pictures decode with the engine's loader, at the sizes the panels expect.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetDatabase.h"

namespace content_test {
namespace {

using namespace engine;

TEST(ContentPackArt, EveryPictureDecodes) {
    AssetDatabase assets(DERMAGA_CONTENT_DIR);
    const auto names = assets.Names<SpriteImage>();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        auto sprite = assets.Get<SpriteImage>(name);
        ASSERT_TRUE(sprite.Ok()) << sprite.Message();
        EXPECT_GT(sprite.Value()->width, 0) << name;
        auto pixels = SpritePixels(*sprite.Value());
        ASSERT_TRUE(pixels.Ok()) << pixels.Message();
        EXPECT_EQ(pixels->width, sprite.Value()->width) << name;
        EXPECT_EQ(pixels->height, sprite.Value()->height) << name;
    }
}

// Portraits and logos are quantised to a palette; their transparency must survive that, or a
// portrait would show a box around the figure in the dialogue panel.
TEST(ContentPackArt, PortraitsAndLogosAreSquareAndTransparentAroundTheFigure) {
    struct Case {
        const char* name;
        int size;
    };
    const Case cases[] = {
        {"avatar_male", 512},
        {"avatar_female", 512},
        {"avatar_male_dock", 512},
        {"avatar_female_dock", 512},
        {"npc0", 512},
        {"K_logo", 256},
        {"L_logo", 256},
        {"M_logo", 256},
        {"P_logo", 256},
        {"R_logo", 256},
    };
    AssetDatabase assets(DERMAGA_CONTENT_DIR);
    for (const Case& c : cases) {
        auto sprite = assets.Get<SpriteImage>(c.name);
        ASSERT_TRUE(sprite.Ok()) << sprite.Message();
        auto pixels = SpritePixels(*sprite.Value());
        ASSERT_TRUE(pixels.Ok()) << pixels.Message();
        const PixelImage& image = pixels.Value();
        EXPECT_EQ(image.width, c.size) << c.name;
        EXPECT_EQ(image.height, c.size) << c.name;
        EXPECT_EQ(image.Pixel(0, 0)[3], 0) << c.name << ": corner not transparent";
        EXPECT_EQ(image.Pixel(c.size / 2, c.size / 2)[3], 255) << c.name << ": centre not opaque";
    }
}

}  // namespace
}  // namespace content_test
