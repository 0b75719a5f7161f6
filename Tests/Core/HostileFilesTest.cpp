// Files a hostile or careless author could hand the game: cut short, binary, nested
// past any sense, a device or a folder where a file should be, sections of the wrong
// shape, numbers of the wrong kind. Each reader (the level loader, the resource lists,
// the skeleton reader) must stay up, say what is wrong in one line naming the file or
// the object, keep its memory, and leave a game that still loads and runs a level.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/LoadedSounds.h"
#include "Engine/Core/ResourceClasses/MusicLoader.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Platform/Audio/AudioLibrary.h"
#include "Support/GameHarness.h"
#include "Support/OggTone.h"
#include "Support/TextFiles.h"

#include <stb/stb_image_write.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
    // These paths are relative, so the tests need a working directory that holds the Resources
    // folder.
    const std::string ShippedLevel = "Resources/JSON/Demos/TutorialLevel.json";
    const std::string ShippedList = "Resources/JSON/Resources/ResourcesAnimations.json";
    // Objects at namespace scope are initialised in the order they stand in the file, so the
    // folder has to come before the two paths built from it.
    const std::string SkeletonFolder = "Resources/Textures/spine_resourses/plim_spine/";
    const std::string ShippedAtlas = SkeletonFolder + "Plim.atlas";
    const std::string ShippedSkeleton = SkeletonFolder + "Plim.json";

    std::string FirstHalfOf(const std::string& path)
    {
        const std::string text = TextFiles::Read(path);
        return text.substr(0, text.size() / 2);
    }

    // The seed is fixed and the standard defines the sequence of mt19937, so each run and each
    // platform gets the same 4096 bytes. A failure seen once can be repeated. Going through a
    // distribution would lose that, since its results differ between library implementations.
    std::string Garbage()
    {
        std::mt19937 random(15);
        std::string bytes(4096, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xff);
        return bytes;
    }

    // A depth of 3 gives [[[]]]. The brackets balance, so the text is well-formed JSON and its
    // depth is the one thing a reader can object to.
    std::string ArraysDeep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

    // A depth of 2 gives {"a": {"a": 0}}. As with the arrays, the text is well formed and just
    // deep, but here each level also carries a member name.
    std::string ObjectsDeep(int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "{\"a\": ";
        return text + "0" + std::string(depth, '}');
    }

    // Changes the first match and leaves later ones alone. When nothing matches, the text comes
    // back unchanged, so a case built on it would then hand its reader a good file. The text is
    // taken by value, so the caller's copy is untouched.
    std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    // Reads one "Vm...:  N kB" line of /proc/self/status.
    long StatusKb(const char* field)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        const std::string prefix = std::string(field) + ":";
        while (std::getline(status, line))
            if (line.compare(0, prefix.size(), prefix) == 0)
                return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
        return 0;
    }

    // What one call raises the resident memory to, above what was resident before it:
    // the kernel's peak mark is reset first, so an earlier case's peak cannot hide a rise.
    class CallMemory
    {
    public:
        CallMemory()
        {
            std::ofstream("/proc/self/clear_refs") << "5";
            before = StatusKb("VmRSS");
        }
        long RiseKb() const { return StatusKb("VmHWM") - before; }

    private:
        long before = 0;
    };

    // Counts line ends, not lines of text: "a\nb" gives 1, and a message without a final line end
    // gives 0.
    int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // A 16-bit PCM WAV whose header states the rate, with that many bytes of a quiet ramp.
    std::string Wav(uint32_t rate, uint16_t channels, uint32_t dataBytes)
    {
        std::string out;
        auto put = [&out](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out += static_cast<char>(v >> (8 * i) & 0xff);
        };
        out += "RIFF";
        put(36 + dataBytes, 4);
        out += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(channels, 2);
        put(rate, 4);
        put(rate * channels * 2, 4);
        put(channels * 2u, 2);
        put(16, 2);
        out += "data";
        put(dataBytes, 4);
        for (uint32_t i = 0; i < dataBytes; ++i)
            out += static_cast<char>(i % 64);
        return out;
    }

    // A valid grey PNG of that size, all black (small on disk, whatever its size).
    std::string BlackPng(int width, int height)
    {
        const std::vector<unsigned char> grey(size_t(width) * height, 0);
        std::string png;
        const auto append = [](void* to, void* data, int size) {
            static_cast<std::string*>(to)->append(static_cast<char*>(data), size);
        };
        stbi_write_png_to_func(append, &png, width, height, 1, grey.data(), width);
        return png;
    }

    // The same data under a header that states 1 x 1 pixels (no reader checks the CRC).
    std::string StatingOneByOne(std::string png)
    {
        const std::string one("\0\0\0\1", 4);
        return png.replace(16, 4, one).replace(20, 4, one);
    }

    // A JPEG whose Huffman table states more codes than it may hold: what broke the
    // JPEG decoder once, given a ".png" name.
    std::string DamagedJpeg()
    {
        std::string jpeg("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
        jpeg += std::string("\xff\xc4\x01\x13\x00", 5) + std::string(16, '\x11') + std::string(256, '\x01');
        return jpeg + std::string("\xff\xd9", 2);
    }

    // A level of `count` objects whose sprites all name the image at `path`.
    std::string SpritesNaming(const std::string& path, int count)
    {
        std::string level = "{";
        for (int i = 0; i < count; ++i)
            level += std::string(i ? "," : "") + "\"S" + std::to_string(i) + "\": {\"EType\": 0, \"Name\": \"S" +
                     std::to_string(i) + R"(", "ObjectTag": "x", "ZComponents": {"Sprite": {"AnimationName": "",
                     "Color": {"Ar": 1, "Bg": 1, "Cb": 1, "Da": 1}, "Layer": 0, "Space": 0,
                     "Texture": {"Name": "Ground", "Path": ")" + path + "\"}}}}";
        return level + "}";
    }

    // A shader list of one shader whose vertex file is `vertexPath`.
    void LoadShaderListNaming(const std::string& listPath, const std::string& vertexPath)
    {
        std::ofstream(listPath) << R"({"S": {"F": "Resources/Shaders/Sprite.fs", "N": "Hostile", "V": ")"
                                << vertexPath << R"("}})";
        Engine::TextureLoader::shaderListPath = listPath;
        Engine::TextureLoader::LoadShaders();
    }

    // A camera and a player, small enough to load without a word. The player's y of 2 is the value
    // ExpectTheGameStillRuns looks for, so the two have to change together.
    constexpr const char* HeroLevel =
        R"({"CameraGO": {"EType": 0, "Name": "CameraGO", "ObjectTag": "camera", "ZComponents": {
               "ATransformComp": {"Position": {"x": 0, "y": 0, "z": 10}, "Rotation": {"x": 0, "y": 0, "z": 0},
                                  "Scale": {"x": 1, "y": 1, "z": 1}},
               "Camera": {"Name": "World", "RenderLayer": 0, "RotationModificator": 0, "ScaleModication": 60,
                          "Space": 0}}},
            "player": {"EType": 0, "Name": "player", "ObjectTag": "player", "ZComponents": {
               "ATransformComp": {"Position": {"x": 1, "y": 2, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0},
                                  "Scale": {"x": 1, "y": 1, "z": 1}}}}})";
}

class HostileFiles : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        folder = fs::temp_directory_path() / ("plim_hostile_" + std::to_string(::getpid()));
        fs::create_directories(folder / "a folder.json");
        savedAnimationList = Engine::TextureLoader::animationListPath;
        savedShaderList = Engine::TextureLoader::shaderListPath;
    }

    void TearDown() override
    {
        Engine::TextureLoader::animationListPath = savedAnimationList;
        Engine::TextureLoader::shaderListPath = savedShaderList;
        Engine::Texture::memoryBudget = Engine::Texture::DefaultMemoryBudget;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        LevelFixture::TearDown();
    }

    // The file a case names: written into the temporary folder, or a path as it is.
    std::string Named(const std::string& file, const std::string& text)
    {
        // The special names are dealt with first and ignore the text argument. The device is
        // handed over under its own path, so nothing is created for it in the temporary folder.
        if (file == "/dev/zero")
            return file;
        if (file == "folder")
            return (folder / "a folder.json").string();
        if (file == "huge")
        {
            // Past the size limit of JSON files, and never read: made sparse.
            const fs::path path = folder / "huge.json";
            // The temporary stream closes at the end of this statement, so the brace is on disk
            // before the file is resized. Growing it to 9 * 1024 * 1024 = 9,437,184 bytes fills
            // the rest with zeros, which a sparse file need not store.
            std::ofstream(path).put('{');
            fs::resize_file(path, 9 * 1024 * 1024);
            return path.string();
        }
        const std::string path = (folder / file).string();
        // Opening truncates, so cases that share a name such as deep.json don't mix their
        // contents. The stream is closed again before the path is returned, and the reader sees
        // the whole text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A level that plainly works, loaded and run for a few frames after the case.
    void ExpectTheGameStillRuns(const std::string& what)
    {
        // Uses the same folder as the case before it, so the name good.json must stay free of case
        // files.
        const std::string path = Named("good.json", HeroLevel);
        // Capture starts before the load, so the check for empty output covers both the loading
        // and the three frames. A complaint held back from the previous case would show up here
        // too.
        StartCapture();
        GameStateManager::LoadLevel(path);
        Frame(3);
        EXPECT_EQ(Printed(), "") << what;
        // This class's own Named, which writes files, hides the one in the base class, which finds
        // an object by name. The qualifier is what selects the lookup.
        Engine::GameObject* hero = LevelFixture::Named("player");
        // A failed ASSERT leaves this helper but not the test that called it, so a loop over cases
        // carries on with its next case.
        ASSERT_NE(hero, nullptr) << what;
        ASSERT_NE(hero->transform, nullptr) << what;
        EXPECT_FLOAT_EQ(hero->transform->localPosition.y, 2.0f) << what;
    }

    fs::path folder;
    std::string savedAnimationList;
    std::string savedShaderList;
};

// Each case gives a file (by content, or "/dev/zero", or "folder") to one reader and
// says what the one line must name.
TEST_F(HostileFiles, EveryReaderSaysWhatIsWrongInOneLineAndTheGameGoesOn)
{
    struct Reader
    {
        const char* name;
        std::function<void(const std::string& path)> read;
    };
    const Reader level{"level", [](const std::string& path) { GameStateManager::LoadLevel(path); }};
    const Reader animations{"animation list", [](const std::string& path) {
                                Engine::TextureLoader::animationListPath = path;
                                Engine::TextureLoader::LoadAnimations();
                            }};
    const Reader sounds{"sound list", [](const std::string& path) { Engine::ReadSoundList(path, "sound effect"); }};
    const Reader soundFiles{"sound effects", [](const std::string& path) {
                                Engine::soundEffectLoader.LoadFromFile(path);
                                EXPECT_TRUE(Engine::soundEffectLoader.sounds.empty());
                                Engine::soundEffectLoader.Clear();
                            }};
    // A skeleton renderable on a live object, given the atlas and skeleton files.
    static const auto LoadSkeleton = [](const std::string& atlasPath, const std::string& skeletonPath) {
        Engine::GameObject* object = GameStateManager::CreateObject("Skeleton");
        auto* renderable = new Engine::SkeletonRenderable();
        object->components.emplace_back("SkeletonRenderable", renderable);
        renderable->owner = object;
        renderable->SetFiles("", atlasPath, skeletonPath);
        EXPECT_FALSE(renderable->IsLoaded());
    };
    // A sound file named in the sound-effect or the music list.
    using Sounds = std::vector<std::unique_ptr<Engine::LoadedSounds>>;
    const auto SoundIn = [this](Engine::ResourceManager& loader, Sounds& sounds) {
        return [this, &loader, &sounds](const std::string& path) {
            loader.LoadFromFile(
                Named("list.json", R"({"S": {"FilePath": ")" + path + R"(", "NameIdentifier": "S"}})"));
            EXPECT_TRUE(sounds.empty());
            loader.Clear();
        };
    };
    const Reader soundFile{"sound file", SoundIn(Engine::soundEffectLoader, Engine::soundEffectLoader.sounds)};
    const Reader musicFile{"music file", SoundIn(Engine::musicLoader, Engine::musicLoader.sounds)};
    const auto loadedFrom = [this](const char* file, const std::string& why) {
        return "could not be loaded from \"" + (folder / file).string() + "\": " + why;
    };
    const Reader skeleton{"skeleton", [](const std::string& path) { LoadSkeleton(ShippedAtlas, path); }};
    const Reader atlas{"atlas", [](const std::string& path) { LoadSkeleton(path, ShippedSkeleton); }};
    // The image counts as missing: no texture of its name.
    const Reader texture{"texture", [](const std::string& path) {
                             Engine::TextureLoader::Load(path, "Hostile");
                             EXPECT_EQ(Engine::TextureLoader::FindTexture("Hostile"), nullptr);
                         }};
    // As above, with the image memory budget at 64 MB.
    const Reader textureOnABudget{"texture on a budget", [&texture](const std::string& path) {
                                      Engine::Texture::memoryBudget = 64 * 1024 * 1024;
                                      texture.read(path);
                                      Engine::Texture::memoryBudget = Engine::Texture::DefaultMemoryBudget;
                                  }};
    // The shader is listed, but never drawn with.
    const Reader shader{"shader", [this](const std::string& path) {
                            LoadShaderListNaming((folder / "shaders.json").string(), path);
                            ASSERT_NE(Engine::TextureLoader::FindShader("Hostile"), nullptr);
                            EXPECT_FALSE(Engine::TextureLoader::FindShader("Hostile")->Usable());
                        }};

    const std::string hero = R"({"Hero": {"EType": 0, "Name": "Hero", "ObjectTag": "player", "ZComponents": )";
    struct Case
    {
        const char* what;
        const Reader& reader;
        std::string file;     // a name in the temporary folder, "/dev/zero", "folder" or "huge"
        std::string text;     // what the file holds
        std::string named;    // the one line names this (the file's path when empty)
        std::string why = ""; // and gives this reason, when not empty
    };
    const std::string shippedList = TextFiles::Read(ShippedList);
    const std::string shippedSkeleton = TextFiles::Read(ShippedSkeleton);
    const std::string shippedAtlas = TextFiles::Read(ShippedAtlas);
    const Case cases[] = {
        {"a level cut in half", level, "cut.json", FirstHalfOf(ShippedLevel), ""},
        {"a level of binary garbage", level, "garbage.json", Garbage(), ""},
        {"a level of arrays nested 100,000 deep", level, "deep.json", ArraysDeep(100000), ""},
        {"a level of objects nested 3,000 deep", level, "deep.json", ObjectsDeep(3000), ""},
        {"/dev/zero as the level", level, "/dev/zero", "", ""},
        {"a folder as the level", level, "folder", "", ""},
        {"a level of 9 MB", level, "huge", "", ""},
        {"a ZComponents array", level, "array.json", hero + "[1, 2]}}", "\"Hero\""},
        {"a ZComponents string", level, "string.json", hero + "\"all of them\"}}", "\"Hero\""},
        {"1.5 for a layer", level, "half.json",
         hero + R"({"Sprite": {"AnimationName": "", "Color": {"Ar": 1, "Bg": 1, "Cb": 1, "Da": 1}, "Layer": 1.5,
                   "Space": 0, "Texture": {"Name": "Planet.png", "Path": "Resources/Textures/Tutorial/Planet.png"}}}}})",
         "object \"Hero\", component \"Sprite\", field \"Layer\""},
        {"/dev/zero as a skeleton the level names", level, "devzero.json",
         hero + R"({"SkeletonRenderable": {"Layer": 1, "atlasFile": "/dev/zero", "bskinName": "default",
                   "skelFile": "/dev/zero"}}}})",
         "/dev/zero"},

        {"an animation list cut in half", animations, "cut.json", FirstHalfOf(ShippedList), ""},
        {"an animation list of binary garbage", animations, "garbage.json", Garbage(), ""},
        {"an animation list of arrays nested 100,000 deep", animations, "deep.json", ArraysDeep(100000), ""},
        {"an animation list of objects nested 3,000 deep", animations, "deep.json", ObjectsDeep(3000), ""},
        {"/dev/zero as the animation list", animations, "/dev/zero", "", ""},
        {"a folder as the animation list", animations, "folder", "", ""},
        {"/dev/zero as a sheet", animations, "sheet.json",
         R"({"Zero": {"1": 0, "2": 1, "3": 0, "4": 0.0, "5": "Zero", "6": "/dev/zero", "7": 1}})",
         "Image \"/dev/zero\" for texture \"Zero\"", "the file is not a regular file"},
        {"1.5 columns", animations, "half.json",
         R"({"Half": {"1": 0, "2": 1.5, "3": 0, "4": 0.0, "5": "Half", "6": "Resources/Textures/World/Checkpoint.png",
                     "7": 2}})",
         "\"Half\""},
        {"a sound list of objects nested 3,000 deep", sounds, "deep.json", ObjectsDeep(3000), ""},
        {"/dev/zero as the sound list", sounds, "/dev/zero", "", ""},
        {"/dev/zero as a sound", soundFiles, "zero.json",
         R"({"Zero": {"FilePath": "/dev/zero", "NameIdentifier": "Zero"}})", "/dev/zero"},
        {"a folder as a sound", soundFiles, "folder.json",
         R"({"Here": {"FilePath": "Resources/Sounds", "NameIdentifier": "Here"}})", "Resources/Sounds"},
        {"a sound entry of numbers", sounds, "numbers.json", R"({"Bad": {"FilePath": 1.5, "NameIdentifier": 2}})",
         "\"Bad\""},

        {"a skeleton cut in half", skeleton, "cut.json", shippedSkeleton.substr(0, shippedSkeleton.size() / 2), ""},
        {"a skeleton of binary garbage", skeleton, "garbage.json", Garbage(), ""},
        {"a skeleton of arrays nested 100,000 deep", skeleton, "deep.json", ArraysDeep(100000), ""},
        {"a skeleton of objects nested 3,000 deep", skeleton, "deep.json", ObjectsDeep(3000), ""},
        {"/dev/zero as the skeleton", skeleton, "/dev/zero", "", ""},
        {"a folder as the skeleton", skeleton, "folder", "", ""},
        {"a skeleton of 9 MB", skeleton, "huge", "", "larger than"},
        {"/dev/zero as the atlas", atlas, "/dev/zero", "", ""},
        {"a folder as the atlas", atlas, "folder", "", ""},
        {"an atlas nested 3,000 deep", atlas, "deep.atlas", ObjectsDeep(3000), ""},
        {"1.5 for a region's width", atlas, "half.atlas", Replaced(shippedAtlas, "\"w\" : 220", "\"w\" : 220.5"),
         "whole number"},

        // Sounds are held at the mixer's rate: a header stating a rate no card plays
        // would make a few bytes into gigabytes of samples.
        {"a WAV at 1 Hz of 2 KB", soundFile, "small.wav", Wav(1, 1, 2048),
         loadedFrom("small.wav", "its sample rate of 1 Hz is not one a sound card plays")},
        {"a WAV at 1 Hz of 200 KB", soundFile, "slow.wav", Wav(1, 1, 200 * 1024),
         loadedFrom("slow.wav", "its sample rate of 1 Hz")},
        {"a WAV at 1 Hz of 200 KB as music", musicFile, "slow.wav", Wav(1, 1, 200 * 1024),
         loadedFrom("slow.wav", "its sample rate of 1 Hz")},
        {"a WAV at 100 Hz of 4 MB", soundFile, "long.wav", Wav(100, 1, 4 * 1024 * 1024),
         loadedFrom("long.wav", "its sample rate of 100 Hz")},
        {"a WAV at 400 kHz", soundFile, "fast.wav", Wav(400000, 2, 4096),
         loadedFrom("fast.wav", "its sample rate of 400000 Hz")},
        {"an Ogg stating six minutes", soundFile, "long.ogg",
         OggTone::Encode(8000, 1, 4000, 400.0f, {8000LL * 60 * 6, -1}), loadedFrom("long.ogg", "it lasts 6 min 0 s")},
        {"an Ogg with damaged headers", soundFile, "damaged.ogg", OggTone::Encode(8000, 1, 4000, 400.0f, {-1, 7}),
         loadedFrom("damaged.ogg", FMOD_ErrorString(FMOD_ERR_FILE_BAD))},
        {"an Ogg with damaged headers as music", musicFile, "damaged.ogg",
         OggTone::Encode(8000, 1, 4000, 400.0f, {-1, 7}),
         loadedFrom("damaged.ogg", FMOD_ErrorString(FMOD_ERR_FILE_BAD))},
        {"forty sprites naming one missing image", level, "sprites.json", SpritesNaming("nowhere/ground.png", 40),
         "component \"Sprite\": Image \"nowhere/ground.png\" for texture \"Ground\" was not loaded: the file does not "
         "exist (40 times in this file; the first is named)"},
        {"a damaged JPEG named .png", texture, "photo.png", DamagedJpeg(), "", "was not loaded: it is not a PNG image"},
        {"a PNG of 8192 x 8192 past the image memory budget", textureOnABudget, "vast.png", BlackPng(8192, 8192), "",
         "its 8192 x 8192 pixels need 256 MB, past the image memory budget of 64 MB"},
        {"a 1 x 1 PNG whose data unpacks to 64 MB", texture, "bomb.png", StatingOneByOne(BlackPng(8192, 8192)), "",
         "its data unpacks to more than its 1 x 1 pixels need"},
        {"a PNG cut in half", texture, "cut.png", FirstHalfOf("Resources/Textures/Default.png"), "",
         "it is cut short"},
        {"a missing image", texture, "nowhere/none.png", "", "", "the file does not exist"},
        {"an empty image", texture, "empty.png", "", "", "the file is empty"},
        {"a folder as an image", texture, "folder", "", "", "the file is a folder"},
        {"/dev/zero as an image", texture, "/dev/zero", "", "", "was not loaded: the file"},
        {"a missing shader", shader, "nowhere/none.vs", "", "", "could not be read: the file does not exist"},
        {"an empty shader", shader, "empty.vs", "", "", "could not be read: the file is empty"},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Named(c.file, c.text);
        const CallMemory memory;
        StartCapture();
        c.reader.read(path);
        const std::string printed = Printed();

        EXPECT_EQ(Lines(printed), 1) << printed;
        EXPECT_NE(printed.find(c.named.empty() ? path : c.named), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.why), std::string::npos) << printed;
        EXPECT_LT(memory.RiseKb(), 64 * 1024) << "a reader took more than 64 MB";
        ExpectTheGameStillRuns(c.what);
    }
}

// A file that writes every number as text: the lines come once per kind, with a count,
// and name the first place.
TEST_F(HostileFiles, RepeatedLinesOfOneKindInOneFileComeOnceWithTheirCount)
{
    // Builds fifty objects, O100 to O149, with two kinds of mistake: a type written as text, once
    // per object, and three coordinates written as text. Starting at 100 keeps the names the same
    // length, so their sorted order is also their numeric order and O100 is the first one met.
    std::string level = "{";
    for (int i = 0; i < 50; ++i)
        level += std::string(i ? "," : "") + "\"O" + std::to_string(100 + i) + "\": {\"EType\": \"0\", \"Name\": \"O" +
                 std::to_string(100 + i) +
                 "\", \"ObjectTag\": \"x\", \"ZComponents\": {\"ATransformComp\": {\"Position\": {\"x\": \"1\", "
                 "\"y\": \"2\", \"z\": \"3\"}}}}";
    level += "}";
    const std::string path = Named("strings.json", level);
    StartCapture();
    GameStateManager::LoadLevel(path);
    const std::string printed = Printed();
    // Two hundred mistakes, 50 types and 150 coordinates, fold into two lines, one per kind.
    EXPECT_EQ(Lines(printed), 2) << printed;
    EXPECT_NE(printed.find("\"" + path + "\", object \"O100\": Error on JSon with the type of GO Write correctly to "
                           "solve it (50 times in this file; the first is named)"),
              std::string::npos)
        << printed;
    // The count is 50 objects times 3 coordinates. The x, y and z mistakes fall under one kind
    // although their field names differ, and the line names the first, Position.x.
    EXPECT_NE(printed.find("\"" + path + "\", object \"O100\", component \"ATransformComp\", field \"Position.x\": "
                           "JSON value is not a number; keeping the default (150 times in this file; the first is "
                           "named)"),
              std::string::npos)
        << printed;
    // The last object must exist as well: folding the messages must not stop the reading. Its
    // position stays at zero because none of its three texts was taken as a number.
    ASSERT_NE(LevelFixture::Named("O149"), nullptr);
    EXPECT_EQ(LevelFixture::Named("O149")->transform->localPosition, glm::vec3(0.0f));
}

// Names the file gives that nothing bears: a skin the skeleton lacks, a music that is
// not in the music list, a component type nobody makes. One line each, naming it.
TEST_F(HostileFiles, UnknownSkinMusicAndComponentNamesAreNamed)
{
    // A music list entry here is an array of path and name, unlike the sound effect lists above,
    // which use named members.
    const std::string list = Named("music.json", R"({"Flash": ["Resources/Sounds/Flash.wav", "Flash"]})");
    Engine::musicLoader.LoadFromFile(list);
    // With one music loaded, the later complaint about "Silence" is about a missing name and not
    // about an empty loader.
    ASSERT_EQ(Engine::musicLoader.sounds.size(), 1u);

    // The level holds five unknown names: a skin, a music, NoSuchThing in two objects, and
    // NoSuchThingEither. The files of the skeleton are good, so the skin is its one problem.
    const std::string level = Named("names.json", R"({
        "Hero": {"EType": 0, "Name": "Hero", "ObjectTag": "player", "ZComponents": {
            "ATransformComp": {"Position": {"x": 0, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0},
                               "Scale": {"x": 1, "y": 1, "z": 1}},
            "SkeletonRenderable": {"Layer": 1, "atlasFile": ")" + ShippedAtlas + R"(", "bskinName": "Nope",
                                   "skelFile": ")" + ShippedSkeleton + R"("}}},
        "Jukebox": {"EType": 0, "Name": "Jukebox", "ObjectTag": "x", "ZComponents": {
            "Music": {"Amount_of_music": 1, "InitialVolum": 0.5, "MusicNamme": ["Silence"]},
            "NoSuchThing": 0, "NoSuchThingEither": 0}},
        "Jukebox2": {"EType": 0, "Name": "Jukebox2", "ObjectTag": "x", "ZComponents": {"NoSuchThing": 0}}})");
    StartCapture();
    GameStateManager::LoadLevel(level);
    const std::string printed = Printed();
    // The loader is shared by the process, so it is emptied before the checks. A failing ASSERT
    // further down would otherwise leave the test with the music still loaded.
    Engine::musicLoader.Clear();

    // Five unknown names give four lines, because the two NoSuchThing sections are counted
    // together.
    EXPECT_EQ(Lines(printed), 4) << printed;
    EXPECT_NE(printed.find("\"" + level + "\", object \"Jukebox\", component \"Music\": no music \"Silence\" is "
                           "loaded; the default music plays instead\n"),
              std::string::npos)
        << printed;
    // The type's name is part of what makes a kind: NoSuchThing is counted twice across two
    // objects, while NoSuchThingEither, which begins the same way, gets a line of its own.
    EXPECT_NE(printed.find("object \"Jukebox\", component \"NoSuchThing\": Error adding component: NoSuchThing "
                           "GameObject Function AddComponentSerialized (2 times in this file; the first is named)\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("component \"NoSuchThingEither\": Error adding component: NoSuchThingEither"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Skeleton \"" + ShippedSkeleton + "\" of object \"Hero\" has no skin \"Nope\""),
              std::string::npos)
        << printed;
    auto* skeleton =
        dynamic_cast<Engine::SkeletonRenderable*>(LevelFixture::Named("Hero")->FindComponent("SkeletonRenderable"));
    ASSERT_NE(skeleton, nullptr);
    // A missing skin is reported but doesn't stop the load, unlike a bad atlas or skeleton file,
    // after which IsLoaded is false.
    EXPECT_TRUE(skeleton->IsLoaded()) << "drawn with its default attachments";
}

namespace
{
    // Made by the factory like the engine's shaders and meshes, but no component.
    struct NotAComponent : Engine::FBase
    {
        // The counter rises with each instance made and falls with each one destroyed, so it
        // returns to 0 only if whatever the factory made was deleted. The destructor overrides a
        // virtual one in FBase, so deleting through a base pointer is counted too.
        NotAComponent() { ++alive; }
        ~NotAComponent() override { --alive; }
        static int alive;
    };
    int NotAComponent::alive = 0;
}

// What the fuzzer found in the level reader, each as the smallest file that shows it.
TEST_F(HostileFiles, FuzzFindingsInTheLevelReaderStayMended)
{
    // The type must be known to the factory before the load. Otherwise the section would be an
    // unknown name, nothing would be created, and the count would be 0 without proving anything.
    ObjectFactory::Register<NotAComponent>("NotAComponent");
    struct Case
    {
        const char* what;
        std::string level;
        std::string line;  // the one line it prints
    };
    // A further finding goes in as another row. The loop expects exactly one printed line from
    // each, and no NotAComponent left alive.
    const Case cases[] = {
        // A "Shader" section made a shader through the factory, found it was no
        // component, and left it allocated: memory lost with every load.
        {"a section of a type that is no component",
         R"({"A": {"EType": 0, "Name": "A", "ObjectTag": "x", "ZComponents": {"NotAComponent": 0}}})",
         "object \"A\", component \"NotAComponent\": Error adding component: NotAComponent"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Named("found.json", c.level);
        StartCapture();
        GameStateManager::LoadLevel(path);
        const std::string printed = Printed();
        EXPECT_EQ(Lines(printed), 1) << printed;
        EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
        // Checked straight after the load and before another level is loaded, so the object must
        // be freed by the load that made it, not by a later cleanup.
        EXPECT_EQ(NotAComponent::alive, 0) << "what the factory made is freed";
        ExpectTheGameStillRuns(c.what);
    }
    // The registration is shared by the process, so it is taken back for the tests that follow.
    ObjectFactory::RemoveCreator("NotAComponent");
}

// Skeletons whose counts would make a draw, a loop or an allocation run away, and
// atlases that do not fit their image. Each gives one line naming the file and what
// is wrong; a skeleton past a limit is not loaded, and what an atlas cannot place is
// not drawn while the rest of the skeleton is.
TEST_F(HostileFiles, SkeletonsPastTheirLimitsAndAtlasesOffTheirImageAreNamedAndNotDrawn)
{
    const auto repeat = [](size_t n, const std::string& item) {
        std::string text;
        text.reserve(n * (item.size() + 1));
        for (size_t i = 0; i < n; ++i)
            text += (i ? "," : "") + item;
        return text;
    };
    const auto numbered = [](size_t n, const std::string& before, const std::string& after) {
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += (i ? "," : "") + before + std::to_string(i) + after;
        return text;
    };
    const std::string head = R"({"skelData": 1, "bones": [{"name": "root"}], )";
    const std::string oneSlot = R"("slots": [{"name": "s", "bone": "root", "attachment": "m"}], )";
    // The largest of these stays under the 8 MB read limit, so it reaches the reader.
    const std::string manyTriangles =
        head + oneSlot + R"("skins": {"default": {"s": {"m": {"type": "mesh", "path": "body",
            "vertices": [0, 0, 100, 0, 0, 100], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [)" +
        repeat(1300000, "0,1,2") + "]}}}}}";
    const std::string manyBones = R"({"skelData": 1, "bones": [{"name": "root"},)" +
                                  numbered(99999, R"({"name": "b)", R"(", "parent": "root"})") + "]}";
    const std::string manySlots =
        head + R"("slots": [)" + numbered(100000, R"({"name": "s)", R"(", "bone": "root"})") + "]}";
    const std::string manyKeys = head + R"("animations": {"Idle": {"bones": {"root": {"rotate": [)" +
                                 numbered(100000, R"({"t": )", R"(, "v": 1})") + "]}}}}}";

    // The shipped atlas and its image under names of their own in the temporary folder.
    const std::string shippedAtlas = TextFiles::Read(ShippedAtlas);
    fs::copy_file(SkeletonFolder + "skel_plim.png", folder / "hostile_page.png");
    const std::string ownAtlas = Replaced(shippedAtlas, "skel_plim.png", "hostile_page.png");
    const std::string wideAtlas = Replaced(ownAtlas, "\"width\" : 512", "\"width\" : 1024");
    const std::string offAtlas = Replaced(ownAtlas, "\"x\" : 226", "\"x\" : 400");
    ASSERT_NE(ownAtlas, shippedAtlas);
    ASSERT_NE(wideAtlas, ownAtlas);
    ASSERT_NE(offAtlas, ownAtlas);

    // Loads the renderable and draws one frame; the vertices drawn, or -1 when not loaded.
    const auto loadAndDraw = [](const std::string& atlasPath, const std::string& skeletonPath) {
        Engine::GameObject* object = GameStateManager::CreateObject("Skeleton");
        auto* renderable = new Engine::SkeletonRenderable();
        object->components.emplace_back("SkeletonRenderable", renderable);
        renderable->owner = object;
        renderable->SetFiles("", atlasPath, skeletonPath);
        if (!renderable->IsLoaded())
            return -1;
        renderable->Render();
        return static_cast<int>(renderable->mesh->vertices.size());
    };
    const int shippedDrawn = loadAndDraw(Named("own.atlas", ownAtlas), ShippedSkeleton);
    ASSERT_GT(shippedDrawn, 0);

    enum Drawn
    {
        NotLoaded,
        Nothing,
        LessThanAll
    };
    struct Case
    {
        const char* what;
        bool atlas;        // the file is the atlas (with the shipped skeleton), else the skeleton
        const char* file;
        std::string text;
        std::string named;  // besides the file's path
        Drawn drawn;
    };
    const Case cases[] = {
        {"a mesh of 1.3 million triangles over 3 vertices", false, "triangles.json", manyTriangles,
         "1300000 triangles in mesh \"m\" of slot \"s\" in skin \"default\", more than 4096", NotLoaded},
        {"100,000 bones", false, "bones.json", manyBones, "100000 bones, more than 512", NotLoaded},
        {"100,000 slots", false, "slots.json", manySlots, "100000 slots, more than 512", NotLoaded},
        {"100,000 keys in one timeline", false, "keys.json", manyKeys,
         "100000 keys in animation \"Idle\" bone \"root\" rotate, more than 1024", NotLoaded},
        {"an atlas page twice as wide as its image", true, "wide.atlas", wideAtlas,
         "page \"hostile_page.png\" is 1024 x 528 in the atlas but its image is 512 x 528", Nothing},
        {"a region outside its page", true, "off.atlas", offAtlas,
         "region \"body\" (x 400, y 3, 200 x 170) lies outside its page \"hostile_page.png\" (512 x 528)",
         LessThanAll},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Named(c.file, c.text);
        const CallMemory memory;
        StartCapture();
        const int drawn = c.atlas ? loadAndDraw(path, ShippedSkeleton) : loadAndDraw(ShippedAtlas, path);
        const std::string printed = Printed();

        EXPECT_EQ(Lines(printed), 1) << printed;
        EXPECT_NE(printed.find("\"" + path + "\""), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.named), std::string::npos) << printed;
        switch (c.drawn)
        {
        case NotLoaded:
            EXPECT_EQ(drawn, -1);
            break;
        case Nothing:
            EXPECT_EQ(drawn, 0);
            break;
        case LessThanAll:
            EXPECT_GT(drawn, 0);
            EXPECT_LT(drawn, shippedDrawn);
            break;
        }
        EXPECT_LT(memory.RiseKb(), 24 * 1024) << "the text is read, but no tree is built from it";
        ExpectTheGameStillRuns(c.what);
    }
}

// What only a window shows: the largest texture GL takes and the driver's compiler.
// Each gives one line naming the file and why, keeps its memory, and the frames drawn
// afterwards (with a sprite given the shader that failed) print nothing more.
TEST(HostileFilesWithAWindow, ImagesTooLargeForGLAndShadersThatDoNotCompileGiveOneLineEach)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    Engine::TextureLoader::LoadShaders();
    const std::string savedShaderList = Engine::TextureLoader::shaderListPath;
    const fs::path folder = TestGlobals::ScratchFolder();

    struct Case
    {
        const char* what;
        bool shader; // the file is a vertex shader (else an image)
        std::string file, text;
        std::string why;
    };
    const Case cases[] = {
        {"a PNG of 65536 x 1024", false, "wide.png", BlackPng(65536, 1024),
         "was not loaded: it is 65536 x 1024 pixels, larger than the "},
        {"a vertex shader that does not compile", true, "broken.vs", "#version 330 core\nvoid main() { not glsl }\n",
         "\" did not compile: "},
    };
    const std::string level = (folder / "sprite.json").string();
    std::ofstream(level) << R"({"CameraGO": {"EType": 0, "Name": "CameraGO", "ObjectTag": "camera", "ZComponents": {
        "ATransformComp": {"Position": {"x": 0, "y": 0, "z": 10}, "Rotation": {"x": 0, "y": 0, "z": 0},
                           "Scale": {"x": 1, "y": 1, "z": 1}},
        "Camera": {"Name": "World", "RenderLayer": 0, "RotationModificator": 0, "ScaleModication": 60, "Space": 0}}},
      "Thing": {"EType": 0, "Name": "Thing", "ObjectTag": "x", "ZComponents": {
        "ATransformComp": {"Position": {"x": 0, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0},
                           "Scale": {"x": 10, "y": 10, "z": 1}},
        "Sprite": {"AnimationName": "", "Color": {"Ar": 1, "Bg": 1, "Cb": 1, "Da": 1}, "Layer": 0, "Space": 0,
                   "Texture": {"Name": "Default", "Path": "Resources/Textures/Default.png"}}}}})";

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = (folder / c.file).string();
        std::ofstream(path, std::ios::binary) << c.text;
        const CallMemory memory;
        testing::internal::CaptureStdout();
        if (c.shader)
            LoadShaderListNaming((folder / "shaders.json").string(), path);
        else
            Engine::TextureLoader::Load(path, "Hostile");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Lines(printed), 1) << printed;
        EXPECT_NE(printed.find(path), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.why), std::string::npos) << printed;
        EXPECT_LT(memory.RiseKb(), 64 * 1024) << "a reader took more than 64 MB";
        EXPECT_EQ(Engine::TextureLoader::FindTexture("Hostile"), nullptr);

        testing::internal::CaptureStdout();
        GameStateManager::LoadLevel(level);
        Engine::GameObject* thing = GameStateManager::FindObjectByName("Thing");
        Engine::Sprite* sprite = thing ? thing->GetComponent<Engine::Sprite>() : nullptr;
        if (sprite && Engine::TextureLoader::FindShader("Hostile"))
            sprite->shader = Engine::TextureLoader::FindShader("Hostile");
        game.RunFrames(20);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing more while frames are drawn";
        EXPECT_NE(sprite, nullptr);
    }
    Engine::TextureLoader::shaderListPath = savedShaderList;
}
