// The texture loader's lookups and its three resource lists, without a window.
#include "GraphicsTestSupport.h"

#include "Engine/Core/JsonFile.h"

#include <gtest/gtest.h>

using namespace GraphicsTest;
using Engine::TextureLoader;

namespace
{
    class TextureLoaderLists : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            RegisterHeadlessCreators();
            ResetRendererState();
            savedShaderList = TextureLoader::shaderListPath;
            savedAnimationList = TextureLoader::animationListPath;
            savedTextureList = TextureLoader::textureListPath;
            TextureLoader::shaderListPath = folder.File("shaders.json");
            TextureLoader::animationListPath = folder.File("animations.json");
            TextureLoader::textureListPath = folder.File("textures.json");
        }
        void TearDown() override
        {
            ResetRendererState();
            TextureLoader::shaderListPath = savedShaderList;
            TextureLoader::animationListPath = savedAnimationList;
            TextureLoader::textureListPath = savedTextureList;
        }
        std::string Image(const std::string& name, int w = 4, int h = 4)
        {
            const std::string path = folder.File(name);
            WriteSolidPng(path, {10, 20, 30, 255}, w, h);
            return path;
        }

        TempFolder folder;
        std::string savedShaderList, savedAnimationList, savedTextureList;
    };

    std::string Captured(const std::function<void()>& run)
    {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
}

TEST_F(TextureLoaderLists, ShaderListReadsFragmentNameVertexByPositionWhateverTheKeysAreCalled)
{
    const std::string vs = folder.File("a.vs"), fs = folder.File("a.fs");
    WriteText(vs, "#version 330 core\nvoid main() {}\n");
    WriteText(fs, "#version 330 core\nvoid main() {}\n");
    WriteText(TextureLoader::shaderListPath, R"({
        "Zeta": {"a": ")" + fs + R"(", "b": "Second", "c": ")" + vs + R"("},
        "Alpha": {"Fragment": ")" + fs + R"(", "Name": "First", "Vertex": ")" + vs + R"("}
    })");
    const std::string out = Captured([] { TextureLoader::LoadShaders(); });
    EXPECT_EQ(out, "");
    ASSERT_EQ(TextureLoader::shaders.size(), 2u);
    EXPECT_EQ(TextureLoader::shaders[0]->name, "First") << "root members in key order";
    EXPECT_EQ(TextureLoader::shaders[1]->name, "Second");
    EXPECT_EQ(TextureLoader::FindShader("Second"), TextureLoader::shaders[1].get());
    EXPECT_EQ(TextureLoader::FindShader("second"), nullptr) << "names compare exactly";
}

TEST_F(TextureLoaderLists, ShaderWithAMissingFileSaysSoAndIsStillListed)
{
    WriteText(TextureLoader::shaderListPath,
              R"({"S": {"F": "nowhere.fs", "N": "Broken", "V": "nowhere.vs"}})");
    const std::string out = Captured([] { TextureLoader::LoadShaders(); });
    EXPECT_EQ(out, "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n");
    EXPECT_NE(TextureLoader::FindShader("Broken"), nullptr);
}

TEST_F(TextureLoaderLists, AnimationListFillsEachRecordByPositionAndRegistersItsSheetUnderItsName)
{
    const std::string sheet = Image("walk.png", 64, 32);
    WriteText(TextureLoader::animationListPath, R"({
        "Walk": {"1": 2, "2": 4, "3": 7, "4": 0.5, "5": "walk", "6": ")" + sheet + R"(", "7": 2}
    })");
    TextureLoader::LoadAnimations();
    AnimationData* record = TextureLoader::FindAnimation("walk");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->firstFrame, 2);
    EXPECT_EQ(record->columns, 4);
    EXPECT_EQ(record->lastFrame, 7);
    EXPECT_FLOAT_EQ(record->value, 0.5f);
    EXPECT_EQ(record->rows, 2);
    ASSERT_NE(record->texture, nullptr);
    EXPECT_EQ(TextureLoader::FindTexture("walk"), record->texture);
    EXPECT_EQ(record->texture->width, 64);
    EXPECT_EQ(record->texture->filePath, sheet) << "sheets keep their path for the texture list";
}

TEST_F(TextureLoaderLists, MalformedOrMissingListsPrintALineAndLoadNothing)
{
    struct Case
    {
        const char* what;
        const char* text; // none: no file at all
    };
    const Case cases[] = {
        {"cut-off JSON", R"({"A": {"1": 0, "2": )"},
        {"not an object", "[1, 2, 3]"},
        {"missing file", nullptr},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(TextureLoader::shaderListPath);
        std::filesystem::remove(TextureLoader::animationListPath);
        if (c.text)
        {
            WriteText(TextureLoader::shaderListPath, c.text);
            WriteText(TextureLoader::animationListPath, c.text);
        }
        const std::string out = Captured([] {
            TextureLoader::LoadShaders();
            TextureLoader::LoadAnimations();
        });
        EXPECT_NE(out.find("The shader list"), std::string::npos) << c.what << ": " << out;
        EXPECT_NE(out.find("The animation list"), std::string::npos) << c.what << ": " << out;
        EXPECT_TRUE(TextureLoader::shaders.empty()) << c.what;
        EXPECT_TRUE(TextureLoader::animations.empty()) << c.what;
    }
}

TEST_F(TextureLoaderLists, RecordWithoutColumnsOrRowsIsReportedAtLoad)
{
    const std::string sheet = Image("flat.png");
    WriteText(TextureLoader::animationListPath,
              R"({"Flat": {"1": 0, "2": 0, "3": 3, "4": 0, "5": "flat", "6": ")" + sheet + R"(", "7": 1}})");
    const std::string out = Captured([] { TextureLoader::LoadAnimations(); });
    EXPECT_EQ(out, "Animation \"flat\" has 0 columns and 1 rows; it will not be drawn\n");
    EXPECT_NE(TextureLoader::FindAnimation("flat"), nullptr);
}

TEST_F(TextureLoaderLists, LoadOfAKnownNameNeitherDecodesAgainNorComplains)
{
    const std::string first = Image("one.png", 8, 8);
    TextureLoader::Load(first, "hero");
    Engine::Texture* texture = TextureLoader::FindTexture("hero");
    ASSERT_NE(texture, nullptr);
    const std::string out = Captured([] { TextureLoader::Load("does/not/exist.png", "hero"); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(TextureLoader::textures.size(), 1u);
    EXPECT_EQ(TextureLoader::FindTexture("hero"), texture);
    EXPECT_EQ(texture->filePath, first);
    EXPECT_EQ(texture->loaded, 1);
    EXPECT_EQ(TextureLoader::LoadNamed("does/not/exist.png", "hero"), texture);
}

TEST_F(TextureLoaderLists, FailedImagesPrintTheirLinesAndRegisterNothing)
{
    const std::string load = Captured([] { TextureLoader::Load("missing/image.png", "ghost"); });
    EXPECT_EQ(load, "-------------------------------------\n"
                    "TextureLoader - Load\n"
                    "FileName = missing/image.png\n"
                    "-------------------------------------\n");
    Engine::Texture* named = nullptr;
    const std::string loadNamed = Captured([&] { named = TextureLoader::LoadNamed("missing/image.png", "ghost"); });
    EXPECT_EQ(loadNamed, "ERROR TO LOAD FILE THIS DOES NOT WORK \n");
    EXPECT_EQ(named, nullptr);
    EXPECT_EQ(TextureLoader::FindTexture("ghost"), nullptr);

    // The texture list goes on past an image that fails.
    const std::string good = Image("good.png");
    WriteText(folder.File("list.json"), R"({"Texture1": {"FilePath": "missing/image.png", "NameIdentifier": "ghost"},
                                            "Texture2": {"FilePath": ")" + good + R"(", "NameIdentifier": "good"}})");
    Captured([&] { TextureLoader::LoadTexturesFromFile(folder.File("list.json")); });
    EXPECT_EQ(TextureLoader::FindTexture("ghost"), nullptr);
    ASSERT_NE(TextureLoader::FindTexture("good"), nullptr);
    EXPECT_EQ(TextureLoader::FindTexture("good")->filePath, good);
}

TEST_F(TextureLoaderLists, BackslashPathsOpenAndAreKeptAsWritten)
{
    std::filesystem::create_directories(folder.path / "Sub");
    WriteSolidPng(folder.File("Sub/pic.png"), {1, 2, 3, 255});
    const std::string dataPath = folder.File("Sub") + "\\pic.png";
    TextureLoader::Load(dataPath, "pic");
    ASSERT_NE(TextureLoader::FindTexture("pic"), nullptr);
    EXPECT_EQ(TextureLoader::FindTexture("pic")->filePath, dataPath);
}

TEST_F(TextureLoaderLists, UnloadTakesTheTextureBeforeAShaderOfTheSameName)
{
    TextureLoader::Load(Image("both.png"), "both");
    auto shader = std::make_unique<Engine::Shader>();
    shader->name = "both";
    TextureLoader::shaders.push_back(std::move(shader));

    Engine::Texture* texture = TextureLoader::FindTexture("both");
    TextureLoader::Unload("both");
    EXPECT_EQ(TextureLoader::FindTexture("both"), nullptr);
    EXPECT_NE(TextureLoader::FindShader("both"), nullptr);
    EXPECT_EQ(texture->name, "both") << "an unloaded texture stays alive for sprites that still use it";
    TextureLoader::Unload("both");
    EXPECT_EQ(TextureLoader::FindShader("both"), nullptr);
    TextureLoader::Unload("both"); // nothing left: no effect
}

TEST_F(TextureLoaderLists, SavedTextureListKeepsTheLastOfEachNameNumberedWithoutGaps)
{
    const std::string a = Image("a.png"), b = Image("b.png"), c = Image("c.png");
    TextureLoader::Load(a, "alpha");
    TextureLoader::Load(b, "beta");
    // A second texture under an existing name, as the editor's reload makes them.
    auto duplicate = std::make_unique<Engine::Texture>();
    duplicate->name = "alpha";
    duplicate->filePath = c;
    TextureLoader::textures.push_back(std::move(duplicate));

    ASSERT_TRUE(TextureLoader::SaveTextureList());
    std::ifstream file(TextureLoader::textureListPath);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Json::Value expected;
    expected["Texture1"]["FilePath"] = b;
    expected["Texture1"]["NameIdentifier"] = "beta";
    expected["Texture2"]["FilePath"] = c;
    expected["Texture2"]["NameIdentifier"] = "alpha";
    EXPECT_EQ(text, Engine::JsonToText(expected));

    // Read back, the list gives the same names.
    ResetRendererState();
    TextureLoader::LoadTexturesFromFile(TextureLoader::textureListPath);
    ASSERT_EQ(TextureLoader::textures.size(), 2u);
    EXPECT_EQ(TextureLoader::FindTexture("alpha")->filePath, c);
}

TEST_F(TextureLoaderLists, ImagesDecodeToFourChannelsBottomRowFirst)
{
    struct Case
    {
        int channels, width;
    };
    for (Case c : {Case{1, 3}, Case{2, 5}, Case{3, 7}, Case{4, 2}})
    {
        const std::string path = folder.File("img" + std::to_string(c.channels) + ".png");
        // Top row white, the rest black.
        WritePng(path, c.width, 3, c.channels, [](int, int y) {
            const uint8_t v = y == 0 ? 255 : 0;
            return Colour{v, v, v, 255};
        });
        Engine::Texture texture;
        ASSERT_TRUE(texture.DecodeFile(path));
        EXPECT_EQ(texture.channels, c.channels);
        EXPECT_EQ(texture.width, c.width);
        const size_t lastRow = size_t(2) * c.width * 4;
        EXPECT_EQ(texture.pixels[0], 0) << "the bottom row comes first";
        EXPECT_EQ(texture.pixels[lastRow], 255);
        EXPECT_EQ(texture.pixels[lastRow + 3], 255) << "alpha filled in";
    }
}
