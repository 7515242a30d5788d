// The asset database: built-in kinds, exact names, loading once, and kinds added by others.
#include <gtest/gtest.h>

#include <fstream>

#include "common/ReadFile.h"
#include "engine/content/AssetDatabase.h"
#include "testsupport/TempFolder.h"

namespace content_test {
namespace {

using namespace engine;

const std::string kFixtures = std::string(DERMAGA_TEST_DIR) + "/fixtures";

/// A content folder of its own, removed after the test.
class TempContent : public ::testing::Test {
protected:
    // Creates the folders on the way and writes the text as it is, so a test can put arbitrary
    // bytes under an image or font name.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    dermaga::test::TempFolder folder{"content"};
    // Refers into folder, which therefore has to be declared first.
    const std::filesystem::path& root = folder.Path();
};

TEST(Assets, TextAssetsAreFoundByExactName) {
    AssetDatabase assets(kFixtures);
    auto script = assets.Get<TextAsset>("Receptionist_Day1");
    ASSERT_TRUE(script.Ok()) << script.Message();
    EXPECT_EQ(script.Value()->name, "Receptionist_Day1");
    EXPECT_NE(script.Value()->text.find("\"inkVersion\":21"), std::string::npos);

    auto wrongCase = assets.Get<TextAsset>("receptionist_day1");
    EXPECT_FALSE(wrongCase.Ok());
    EXPECT_EQ(wrongCase.Message(), "no text asset named 'receptionist_day1' in dialogue/");
    // The extension is not part of an asset's name.
    EXPECT_FALSE(assets.Get<TextAsset>("Receptionist_Day1.json").Ok());
}

TEST(Assets, SpritesKnowTheirSizeAndDecodeToRgbaRowsFromTheTopWhenAsked) {
    AssetDatabase assets(kFixtures);
    auto sprite = assets.Get<SpriteImage>("door_icon");
    ASSERT_TRUE(sprite.Ok()) << sprite.Message();
    const SpriteImage& image = *sprite.Value();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_TRUE(image.rgba.empty()) << "a sprite from a file holds no pixels until drawn";
    auto pixels = SpritePixels(image);
    ASSERT_TRUE(pixels.Ok()) << pixels.Message();
    // Four pixels of four bytes: red and green in the top row, blue and half-transparent white
    // below. The white keeps 255 in its colour channels, so they are not multiplied by the alpha
    // of 128.
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                                0,   0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(pixels->width, 2);
    EXPECT_EQ(pixels->rgba, expected);
    // Compares the pointers, not the pictures: a second Get hands out the same object.
    EXPECT_EQ(assets.Get<SpriteImage>("door_icon").Value(), sprite.Value()) << "loaded once";
}

TEST_F(TempContent, ASpriteWhoseFileBreaksAfterItsHeaderFailsWhenDecoded) {
    const auto png = dermaga::ReadFile(kFixtures + "/sprites/door_icon.png");
    // A PNG opens with an 8-byte signature and a 25-byte header chunk that holds width and height,
    // so its first 33 bytes are enough to learn the size.
    ASSERT_TRUE(png.Ok());
    // The signature and the size survive; the image data does not.
    Write("sprites/cut.png", png.Value().substr(0, 33));
    Write("sprites/junk.png", "not a picture");
    AssetDatabase assets(root);
    // Text without an image header is already refused by Get, whereas the cut file passes Get and
    // fails only when its pixels are wanted.
    EXPECT_FALSE(assets.Get<SpriteImage>("junk").Ok());
    auto cut = assets.Get<SpriteImage>("cut");
    ASSERT_TRUE(cut.Ok()) << cut.Message();
    EXPECT_EQ(cut.Value()->width, 2);
    auto pixels = SpritePixels(*cut.Value());
    ASSERT_FALSE(pixels.Ok());
    EXPECT_NE(pixels.Message().find("cut.png: the image cannot be decoded"), std::string::npos)
        << pixels.Message();
}

TEST(Assets, AudioFilesKnowTheirPathAndWavLength) {
    AssetDatabase assets(kFixtures);
    auto clip = assets.Get<AudioFile>("click");
    ASSERT_TRUE(clip.Ok()) << clip.Message();
    EXPECT_FLOAT_EQ(clip.Value()->seconds, 0.25f);
    EXPECT_EQ(clip.Value()->path, std::filesystem::path(kFixtures) / "audio" / "click.wav");
}

TEST(Assets, WithoutAContentFolderNothingIsFound) {
    AssetDatabase assets;
    // The fixtures do have this sprite, but the database was given no folder. The message says so,
    // and does not claim that the sprite is missing.
    auto sprite = assets.Get<SpriteImage>("door_icon");
    EXPECT_FALSE(sprite.Ok());
    EXPECT_EQ(sprite.Message(),
              "no content folder is set, so there is no sprite named 'door_icon'");
}

TEST_F(TempContent, FontsSubfoldersAndListings) {
    Write("fonts/Body.ttf", "font bytes");
    Write("fonts/titles/Title.otf", "font bytes");
    Write("fonts/readme.txt", "not a font");
    AssetDatabase assets(root);
    // Subfolders are searched but do not become part of the name, and readme.txt is left out for
    // its extension.
    EXPECT_EQ(assets.Names<Font>(), (std::vector<std::string>{"Body", "Title"}));
    auto title = assets.Get<Font>("Title");
    ASSERT_TRUE(title.Ok());
    EXPECT_EQ(title.Value()->path, root / "fonts" / "titles" / "Title.otf");
}

TEST_F(TempContent, TwoFilesWithOneNameAreAnErrorNotAGuess) {
    // Neither file is a real image. The clash of names has to be reported, not a failure to read
    // one of them.
    Write("sprites/npc/face.png", "x");
    Write("sprites/face.jpg", "x");
    AssetDatabase assets(root);
    // Names are compared without folder and extension, so both files are "face". The message lists
    // the two paths so that the duplicate can be found.
    auto face = assets.Get<SpriteImage>("face");
    EXPECT_FALSE(face.Ok());
    EXPECT_EQ(face.Message(),
              "more than one sprite is named 'face' (sprites/face.jpg, sprites/npc/face.png)");
}

TEST_F(TempContent, RefreshReadsChangedFilesAgain) {
    Write("dialogue/Intro.json", "{\"v\": 1}");
    AssetDatabase assets(root);
    EXPECT_EQ(assets.Get<TextAsset>("Intro").Value()->text, "{\"v\": 1}");
    Write("dialogue/Intro.json", "{\"v\": 2}");
    Write("dialogue/Outro.json", "{}");
    EXPECT_FALSE(assets.Get<TextAsset>("Outro").Ok()) << "the folder was listed once";
    // Drops the loaded assets as well as the folder listing: Intro is read again and Outro is seen
    // for the first time.
    assets.Refresh();
    EXPECT_EQ(assets.Get<TextAsset>("Intro").Value()->text, "{\"v\": 2}");
    EXPECT_TRUE(assets.Get<TextAsset>("Outro").Ok());
}

// A plain struct with no base class; registering a loader for it is all that makes it an asset
// kind.
struct Palette {
    std::string name;
    std::size_t colours = 0;
};

TEST_F(TempContent, OtherModulesCanAddAssetKinds) {
    Write("palettes/Harbour.palette", "ff0000\n00ff00\n");
    AssetDatabase assets(root);
    // The message gives the type's name without its namespace.
    EXPECT_EQ(assets.Get<Palette>("Harbour").Message(), "no asset kind is registered for Palette");

    AssetDatabase later;  // a kind registered before the folder is known stays registered
    // Takes the kind's name, its folder below the root, the extensions it accepts and a loader
    // that turns one file into a value or an error.
    later.RegisterKind<Palette>("palette", "palettes", {".palette"},
                                [](const AssetFile& file) -> Result<Palette> {
                                    std::ifstream in(file.path);
                                    Palette p{file.name, 0};
                                    // Counts lines: "ff0000\n00ff00\n" gives 2, as getline yields
                                    // no further line after the final newline.
                                    for (std::string line; std::getline(in, line);) {
                                        ++p.colours;
                                    }
                                    return p;
                                });
    // The root is set after the kind was registered, and must not reset the registered kinds.
    later.SetRoot(root);
    auto palette = later.Get<Palette>("Harbour");
    ASSERT_TRUE(palette.Ok()) << palette.Message();
    EXPECT_EQ(palette.Value()->colours, 2u);
    EXPECT_EQ(later.Names<Palette>(), (std::vector<std::string>{"Harbour"}));
}

}  // namespace
}  // namespace content_test
