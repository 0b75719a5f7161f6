// The editor's texture reload over a texture folder of the test's own.
#include "Editor/EditorFixtures.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/TextureReload.h"
#include "Engine/Graphics/Components/Texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>

namespace
{
    using Engine::TextureLoader;

    // Builds a small texture tree before each test, with files a reload should take and files it
    // should refuse, then lets the test run the reload over it. Results are read back from the
    // loader's static texture list through Names and Find, and from the list file the reload
    // writes. That static list outlives a test, so it is cleared on both sides. The folder member
    // is constructed before SetUp runs and destroyed after TearDown, so the relative paths below
    // have their working folder for the whole test.
    class TextureFolder : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            TextureLoader::Clear();
            namespace fs = std::filesystem;
            for (const char* dir : {"Resources/Textures/Sub", "Resources/Textures/Menu", "Resources/Textures/.secret",
                                    "Resources/JSON/Resources"})
                fs::create_directories(dir);
            // Two of these share the file name a.png, which sets up the name clash.
            for (const char* png : {"Resources/Textures/a.png", "Resources/Textures/Sub/b.png",
                                    "Resources/Textures/Menu/a.png", "Resources/Textures/.hidden.png",
                                    "Resources/Textures/.secret/c.png"})
                Png(png);
            std::ofstream("Resources/Textures/notes.txt") << "not an image";
            std::ofstream("Resources/Textures/d.png.bak") << "not an image either";
        }
        void TearDown() override { TextureLoader::Clear(); }

        static void Png(const char* path)
        {
            const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
            // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
            stbi_write_png(path, 2, 2, 4, pixels, 8);
        }

        static std::vector<std::string> Names()
        {
            std::vector<std::string> names;
            for (const auto& texture : TextureLoader::textures)
                names.push_back(texture->name);
            return names;
        }

        static const Engine::Texture* Find(const std::string& name) { return TextureLoader::FindTexture(name); }

        TempWorkingFolder folder;
    };
}

TEST(TextureReloadNames, TheFileNameIsWhatFollowsTheLastSeparator)
{
    EXPECT_EQ(TextureReload::FileNameOf(".\\Resources\\Textures\\Sub\\b.png"), "b.png");
    EXPECT_EQ(TextureReload::FileNameOf("./Resources/Textures/a.png"), "a.png");
    // With mixed separators the later one counts, whichever kind it is: the backslash here, so "b"
    // is not part of the name.
    EXPECT_EQ(TextureReload::FileNameOf("a/b\\c.png"), "c.png");
    EXPECT_EQ(TextureReload::FileNameOf("plain.png"), "plain.png");
}

TEST_F(TextureFolder, LoadsEveryNewPngUnderItsFileNameAndRewritesTheList)
{
    // Captured because the rejected d.png.bak shows up nowhere but in the printed output.
    testing::internal::CaptureStdout();
    Editor::ReloadTextures();
    const std::string printed = testing::internal::GetCapturedStdout();

    // Sub-folders are searched; hidden files and folders, and other files, are not;
    // a second "a.png" is refused by the loader because the name is taken.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_NE(Find("b.png"), nullptr);
    // The path tells which a.png won the name: the one in the root folder, not the one in Menu.
    EXPECT_EQ(Find("a.png")->filePath, ".\\Resources\\Textures\\a.png");
    EXPECT_EQ(Find("b.png")->filePath, ".\\Resources\\Textures\\Sub\\b.png");
    // A path that merely contains ".png" is offered, fails to decode and is reported.
    EXPECT_NE(printed.find(".\\Resources\\Textures\\d.png.bak"), std::string::npos) << printed;

    Json::Value list;
    ASSERT_TRUE(Engine::ParseJsonFile(TextureLoader::textureListPath, list));
    EXPECT_EQ(list.size(), 2u);
    // b.png was loaded second and is listed under Texture2.
    EXPECT_EQ(list["Texture2"]["NameIdentifier"].asString(), "b.png");
}

TEST_F(TextureFolder, ASecondReloadLoadsNothing)
{
    // The count is of textures actually loaded: Menu/a.png and d.png.bak are found too but do not
    // add to it.
    EXPECT_EQ(TextureReload::ReloadFrom(".\\Resources\\Textures\\"), 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(TextureReload::ReloadFrom(".\\Resources\\Textures\\"), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(TextureFolder, ATextureLoadedUnderAnotherSpellingIsKeptByItsName)
{
    TextureLoader::Load("./Resources/Textures/a.png", "a.png"); // forward slashes
    testing::internal::CaptureStdout();
    // The texture is matched by name, not by path. Were paths compared, a.png would look new here
    // because its slashes differ.
    EXPECT_EQ(TextureReload::ReloadFrom(".\\Resources\\Textures\\"), 1); // only b.png is new
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Find("a.png")->filePath, "./Resources/Textures/a.png");
}

TEST_F(TextureFolder, AMissingFolderLoadsNothingButStillWritesTheList)
{
    EXPECT_EQ(TextureReload::ReloadFrom(".\\Resources\\Nowhere\\"), 0);
    EXPECT_TRUE(std::filesystem::exists(TextureLoader::textureListPath));
}
