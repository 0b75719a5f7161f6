// The texture loader's lookups and its three resource lists, without a window.
#include "GraphicsTestSupport.h"

#include "Engine/Core/JsonFile.h"
#include "Support/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST_F(TextureLoaderLists, ShaderWithAMissingOrEmptyFileSaysWhichInOneLineAndIsListedButNotUsed)
{
    const std::string good = folder.File("good.fs"), empty = folder.File("empty.vs");
    WriteText(good, "#version 330 core\nvoid main() {}\n");
    WriteText(empty, " \n\n");
    struct Case
    {
        const char* what;
        std::string vertex, fragment;
        std::string line;
    };
    const Case cases[] = {
        {"a missing vertex shader", "nowhere.vs", good,
         "Shader \"nowhere.vs\" could not be read: the file does not exist\n"},
        {"a missing fragment shader", good, "nowhere.fs",
         "Shader \"nowhere.fs\" could not be read: the file does not exist\n"},
        {"an empty vertex shader", empty, good, "Shader \"" + empty + "\" could not be read: the file is empty\n"},
        {"a folder for a shader", good, folder.path.string(),
         "Shader \"" + folder.path.string() + "\" could not be read: the file is a folder, not a file\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetRendererState();
        // Two shaders of the same files, as the shipped list has: one line for both.
        WriteText(TextureLoader::shaderListPath,
                  R"({"S": {"F": ")" + c.fragment + R"(", "N": "Broken", "V": ")" + c.vertex + R"("},
                      "T": {"F": ")" + c.fragment + R"(", "N": "Twin", "V": ")" + c.vertex + R"("}})");
        const std::string out = Captured([] { TextureLoader::LoadShaders(); });
        EXPECT_EQ(out, c.line);
        for (const char* name : {"Broken", "Twin"})
        {
            ASSERT_NE(TextureLoader::FindShader(name), nullptr) << name;
            EXPECT_FALSE(TextureLoader::FindShader(name)->Usable()) << name;
        }
    }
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

namespace
{
    // A real PNG whose header then states another size (the decoder checks no CRC).
    std::string PngStating(const std::string& path, uint32_t width, uint32_t height)
    {
        WriteSolidPng(path, {1, 2, 3, 255});
        std::string bytes = TextFiles::Read(path);
        for (int i = 0; i < 4; ++i)
        {
            bytes[16 + i] = char(width >> (24 - 8 * i));
            bytes[20 + i] = char(height >> (24 - 8 * i));
        }
        return bytes;
    }

    // The compressed image data overwritten past its first bytes, its chunk lengths kept.
    std::string Damaged(std::string png)
    {
        const size_t data = png.find("IDAT") + 4 + 2; // past the zlib header
        for (size_t i = data; i < data + 64 && i < png.size(); ++i)
            png[i] = char(0xff);
        return png;
    }

    // Sets the image memory budget for one test.
    struct BudgetOf
    {
        explicit BudgetOf(size_t bytes) { Engine::Texture::memoryBudget = bytes; }
        ~BudgetOf() { Engine::Texture::memoryBudget = Engine::Texture::DefaultMemoryBudget; }
    };
}

TEST_F(TextureLoaderLists, AnImageThatCannotBeUsedGivesOneLineNamingTheFileAndWhyAndCountsAsMissing)
{
    const std::string noise = folder.File("noise.png");
    WritePng(noise, 64, 64, 4,
             [](int x, int y) { return Colour{uint8_t(x * 37 + y), uint8_t(y * 91), uint8_t(x ^ y), 255}; });
    const std::string noiseBytes = TextFiles::Read(noise);
    const size_t inUse = Engine::Texture::memoryInUse;
    struct Case
    {
        const char* what;
        std::string file;  // written into the test folder unless it is "none"
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"a missing file", "none", "", "the file does not exist"},
        {"an empty file", "empty.png", "", "the file is empty"},
        {"a JPEG named .png", "photo.png", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01", 13) +
                                            std::string(200, '\x42'),
         "it is not a PNG image"},
        {"a PNG signature and nothing else", "sig.png", noiseBytes.substr(0, 8), "its PNG header is damaged"},
        {"a PNG cut in half", "half.png", noiseBytes.substr(0, noiseBytes.size() / 2), "it is cut short (a chunk"},
        {"a PNG whose image data is damaged", "damaged.png", Damaged(noiseBytes), "the PNG decoder refused it ("},
        // Found by the fuzzer: the decoder allocated what the chunk stated before reading it.
        {"a chunk stating 2 GB", "longchunk.png",
         noiseBytes.substr(0, 33) + std::string("\x7f\xff\xff\xf0IDAT", 8) + noiseBytes.substr(41),
         "it is cut short (a chunk states 2147483632 bytes, past the end of the file)"},
        // Found by the fuzzer: the decoder copied it through a null pointer.
        {"an empty image data chunk", "emptydata.png",
         noiseBytes.substr(0, 33) + std::string("\0\0\0\0IDAT\0\0\0\0", 12) + noiseBytes.substr(33),
         "it has an empty image data chunk"},
        {"an empty image data chunk last, without its checksum", "emptylast.png",
         noiseBytes.substr(0, 33) + std::string("\0\0\0\0IDAT", 8), "it has an empty image data chunk"},
        {"a header stating 100000 x 100000", "vast.png", PngStating(folder.File("vast.png"), 100000, 100000),
         "its 100000 x 100000 pixels are more than the 67108864 an image may have"},
        // Found by the fuzzer: the two sides multiplied past a 64-bit integer.
        {"a header stating the largest sides there are", "huge.png",
         PngStating(folder.File("huge.png"), 0xffffffff, 0xffffffff),
         "its 4294967295 x 4294967295 pixels are more than the 67108864 an image may have"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = c.file == "none" ? folder.File("missing.png") : folder.File(c.file);
        if (c.file != "none")
            WriteText(path, c.bytes);
        const std::string head = "Image \"" + path + "\" for texture \"ghost\" was not loaded: " + c.reason;
        const std::string load = Captured([&] { TextureLoader::Load(path, "ghost"); });
        EXPECT_EQ(load.rfind(head, 0), 0u) << load;
        EXPECT_EQ(std::count(load.begin(), load.end(), '\n'), 1) << load;
        Engine::Texture* named = reinterpret_cast<Engine::Texture*>(1);
        const std::string loadNamed = Captured([&] { named = TextureLoader::LoadNamed(path, "ghost"); });
        EXPECT_EQ(loadNamed, load);
        EXPECT_EQ(named, nullptr);
        EXPECT_EQ(TextureLoader::FindTexture("ghost"), nullptr);
        EXPECT_EQ(Engine::Texture::memoryInUse, inUse) << "a refused image holds no budget";
    }

    // The texture list goes on past an image that fails.
    const std::string good = Image("good.png");
    WriteText(folder.File("list.json"), R"({"Texture1": {"FilePath": "missing/image.png", "NameIdentifier": "ghost"},
                                            "Texture2": {"FilePath": ")" + good + R"(", "NameIdentifier": "good"}})");
    Captured([&] { TextureLoader::LoadTexturesFromFile(folder.File("list.json")); });
    EXPECT_EQ(TextureLoader::FindTexture("ghost"), nullptr);
    ASSERT_NE(TextureLoader::FindTexture("good"), nullptr);
    EXPECT_EQ(TextureLoader::FindTexture("good")->filePath, good);
}

TEST_F(TextureLoaderLists, ImagesPastTheMemoryBudgetAreRefusedUntilAnUnloadGivesTheirShareBack)
{
    // Three 16 x 16 images fit (1 KB each), a fourth does not.
    ResetRendererState();
    const size_t inUse = Engine::Texture::memoryInUse;
    const BudgetOf budget(inUse + 3 * 1024);
    for (const char* name : {"a", "b", "c"})
        TextureLoader::Load(Image(std::string(name) + ".png", 16, 16), name);
    EXPECT_EQ(Engine::Texture::memoryInUse, inUse + 3 * 1024);
    const std::string fourth = Image("d.png", 16, 16);
    const std::string out = Captured([&] { TextureLoader::Load(fourth, "d"); });
    EXPECT_EQ(out, "Image \"" + fourth + "\" for texture \"d\" was not loaded: its 16 x 16 pixels need 1 KB, past "
                   "the image memory budget of 3 KB (3 KB in use)\n");
    EXPECT_EQ(TextureLoader::FindTexture("d"), nullptr);

    TextureLoader::Unload("b");
    EXPECT_EQ(Engine::Texture::memoryInUse, inUse + 2 * 1024);
    EXPECT_EQ(Captured([&] { TextureLoader::Load(fourth, "d"); }), "");
    EXPECT_NE(TextureLoader::FindTexture("d"), nullptr);

    ResetRendererState();
    EXPECT_EQ(Engine::Texture::memoryInUse, inUse) << "deleted textures give their share back";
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
