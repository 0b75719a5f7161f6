// Sprite-sheet playback, the cell a sprite shows, and the sprite's file section,
// without a window.
#include "GraphicsTestSupport.h"

#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"

#include <gtest/gtest.h>

using namespace GraphicsTest;
using Engine::Animation;
using Engine::Sprite;

namespace
{
    // The frame range includes both ends, so a full sheet of 3 by 2 cells runs from 0 to 5. An
    // Animation keeps only a pointer to its record, so callers hold the returned value in a local
    // that outlives the animation.
    AnimationData Sheet(int columns, int rows, int first, int last, const std::string& name = "sheet")
    {
        AnimationData record;
        record.columns = columns;
        record.rows = rows;
        record.firstFrame = first;
        record.lastFrame = last;
        record.name = name;
        return record;
    }

    // Runs updates until the frame changes; returns how many it took.
    int UpdatesUntilNextFrame(Animation& animation)
    {
        const int frame = animation.frame;
        int updates = 0;
        // The cap ends the loop for an animation that never changes frame, such as a paused or
        // finished one. The count then comes back as 1000 and fails the caller's comparison
        // instead of hanging the run.
        while (animation.frame == frame && updates < 1000)
        {
            animation.Update();
            ++updates;
        }
        return updates;
    }

    // GoogleTest builds a new fixture for each test, so the object list starts empty, and the
    // temporary folder lasts until after TearDown. Renderer state is reset on both sides of a test
    // because sprites look up textures and animation records in the shared TextureLoader.
    class SpritesWithoutWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            RegisterHeadlessCreators();
            ResetRendererState();
        }
        void TearDown() override
        {
            // Objects shut down before the reset, while the textures and records their sprites
            // point to are still in TextureLoader.
            for (Engine::GameObject* object : made)
                object->Shutdown();
            ResetRendererState();
        }
        // Builds the sprite from JSON text rather than by setting fields: the object starts with
        // no components, and AddComponentSerialized creates the Sprite from the section. The
        // object goes into the list for TearDown, so callers must not shut it down themselves.
        Sprite* ReadSprite(const std::string& section)
        {
            Json::Value value;
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // cannot be used in a function that returns a pointer.
            EXPECT_TRUE(Engine::ParseJsonText(section, value));
            Engine::GameObject* object = MakeObject("s", {});
            made.push_back(object);
            Engine::JsonCursor it(value);
            object->AddComponentSerialized("Sprite", it);
            return object->GetComponent<Sprite>();
        }
        std::vector<Engine::GameObject*> made;
        TempFolder folder;
    };
}

TEST(SpriteSheetAnimation, ThreeByTwoSheetStepsAcrossRowsFromTheTopAndWraps)
{
    AnimationData record = Sheet(3, 2, 0, 5);
    Animation animation;
    animation.record = &record;
    animation.Initialize();

    struct Cell
    {
        int frame, row, column;
    };
    // Rows count from 1 at the bottom and columns from 1 at the left, while frames count from the
    // top. Frame 4 on three columns is one full row down, so row 2 - 1 = 1, and one cell in, so
    // column 2. The last two entries show the wrap from frame 5 back to 0.
    const Cell expected[] = {{0, 2, 1}, {1, 2, 2}, {2, 2, 3}, {3, 1, 1}, {4, 1, 2}, {5, 1, 3}, {0, 2, 1}, {1, 2, 2}};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(animation.frame, expected[i].frame) << "step " << i;
        EXPECT_EQ(animation.row, expected[i].row) << "step " << i;
        EXPECT_EQ(animation.column, expected[i].column) << "step " << i;
        // This check also drives the test: counting the updates moves the animation on to the next
        // table entry. The count must be nine at the wrap too.
        EXPECT_EQ(UpdatesUntilNextFrame(animation), 9) << "the frame changes on every ninth update";
    }
}

TEST(SpriteSheetAnimation, InitializeSetsTheDefaultsOnlyWithARecord)
{
    Animation inert;
    inert.Initialize();
    EXPECT_FLOAT_EQ(inert.delay, 0.0f);
    EXPECT_EQ(inert.loop, 0);
    inert.Update(); // no record: nothing happens
    EXPECT_EQ(inert.frame, 0);

    AnimationData record = Sheet(4, 3, 2, 9);
    Animation animation;
    animation.record = &record;
    // Stale values, so the checks below show that Initialize overwrites them.
    animation.frame = 7;
    animation.finished = 1;
    animation.Initialize();
    EXPECT_EQ(animation.frame, 2);
    // The cell starts at the top left, row 3 of 3 and column 1, even though the first frame here
    // is 2.
    EXPECT_EQ(animation.row, 3);
    EXPECT_EQ(animation.column, 1);
    EXPECT_FLOAT_EQ(animation.delay, 0.14f);
    EXPECT_EQ(animation.loop, 1);
    EXPECT_EQ(animation.finished, 0);
}

TEST(SpriteSheetAnimation, OneShotStopsOnItsLastFrameAndPausedDoesNotMove)
{
    AnimationData record = Sheet(4, 1, 0, 3);
    Animation animation;
    animation.record = &record;
    animation.Initialize();
    // Must follow Initialize, which sets loop back to 1.
    animation.loop = 0;
    // At nine updates a frame, the last frame is reached after 27, so most of these calls run
    // against an animation that must stay put.
    for (int i = 0; i < 200; ++i)
        animation.Update();
    EXPECT_EQ(animation.frame, 3);
    EXPECT_EQ(animation.finished, 1);
    EXPECT_EQ(animation.column, 4);

    animation.Initialize();
    // Without the pause, 50 updates at nine a frame would have moved several frames.
    animation.paused = 1;
    for (int i = 0; i < 50; ++i)
        animation.Update();
    EXPECT_EQ(animation.frame, 0);
    // Gameplay may step a paused animation itself.
    for (int i = 0; i < 9; ++i)
        animation.Advance();
    // Nine Advance calls move one frame, as nine updates do when not paused: the pause holds back
    // Update but not Advance.
    EXPECT_EQ(animation.frame, 1);
}

TEST(SpriteSheetAnimation, SpriteRectTable)
{
    AnimationData record = Sheet(4, 2, 0, 7);
    AnimationData uneven = Sheet(3, 3, 0, 8);
    AnimationData empty = Sheet(0, 2, 0, 3);
    struct Case
    {
        const char* what;
        int width, height;
        AnimationData* record;
        int row, column;
        bool drawn;
        glm::vec4 rect;
    };
    // Rectangles are x, y, width and height in pixels, with y growing from the bottom row. For the
    // first case a cell is 256 / 4 = 64 by 128 / 2 = 64, so column 3 starts at 2 * 64 = 128 and
    // row 2 at 64. In the uneven case 100 / 3 gives 33 and 50 / 3 gives 16, so row 3 starts at 32.
    const Case cases[] = {
        {"cell of a sheet", 256, 128, &record, 2, 3, true, {128, 64, 64, 64}},
        {"bottom-left cell", 256, 128, &record, 1, 1, true, {0, 0, 64, 64}},
        {"sizes that do not divide truncate", 100, 50, &uneven, 3, 2, true, {33, 32, 33, 16}},
        {"no record: the whole texture", 256, 128, nullptr, 0, 0, true, {0, 0, 256, 128}},
        {"zero columns draw nothing", 256, 128, &empty, 2, 1, false, {}},
    };
    for (const Case& c : cases)
    {
        Animation animation;
        animation.record = c.record;
        animation.row = c.row;
        animation.column = c.column;
        // Starts at a value no case expects, so a rectangle left unwritten cannot pass.
        glm::vec4 rect(-1.0f);
        EXPECT_EQ(Engine::SpriteRect(c.width, c.height, &animation, rect), c.drawn) << c.what;
        if (c.drawn)
        {
            EXPECT_EQ(rect, c.rect) << c.what;
        }
    }
    glm::vec4 rect;
    EXPECT_TRUE(Engine::SpriteRect(32, 16, nullptr, rect));
    EXPECT_EQ(rect, glm::vec4(0, 0, 32, 16));
}

TEST_F(SpritesWithoutWindow, SetAnimationCases)
{
    auto walk = std::make_unique<AnimationData>(Sheet(4, 1, 0, 3, "walk"));
    auto jump = std::make_unique<AnimationData>(Sheet(2, 2, 1, 3, "jump"));
    // Taken before the move below, which hands ownership to TextureLoader and leaves the local
    // pointers null. The records keep their addresses.
    AnimationData* walkRecord = walk.get();
    AnimationData* jumpRecord = jump.get();
    Engine::TextureLoader::animations.push_back(std::move(walk));
    Engine::TextureLoader::animations.push_back(std::move(jump));

    Engine::GameObject* object = MakeObject("s", {"Sprite"});
    made.push_back(object);
    Sprite* sprite = object->GetComponent<Sprite>();

    sprite->SetAnimation("missing");
    EXPECT_EQ(sprite->animation, nullptr) << "no animation and no record: nothing happens";
    EXPECT_EQ(sprite->AnimationName, "");

    sprite->SetAnimation("walk");
    ASSERT_NE(sprite->animation, nullptr);
    EXPECT_EQ(sprite->animation->record, walkRecord);
    EXPECT_EQ(sprite->AnimationName, "walk");
    // Playing once to the end leaves loop at 0 and finished at 1, so the restart below has
    // something visible to undo.
    sprite->animation->loop = 0;
    for (int i = 0; i < 100; ++i)
        sprite->Update();
    EXPECT_EQ(sprite->animation->finished, 1);

    sprite->SetAnimation("missing");
    EXPECT_EQ(sprite->animation->record, walkRecord) << "an unknown name only restarts";
    EXPECT_EQ(sprite->AnimationName, "walk");
    EXPECT_EQ(sprite->animation->finished, 0);
    EXPECT_EQ(sprite->animation->loop, 1);
    EXPECT_EQ(sprite->animation->frame, 0);

    sprite->SetAnimation("jump");
    EXPECT_EQ(sprite->animation->record, jumpRecord);
    EXPECT_EQ(sprite->animation->name, "jump");
    // The new record's own first frame is used, 1 rather than 0.
    EXPECT_EQ(sprite->animation->frame, 1);
    EXPECT_EQ(sprite->animation->row, 2);
}

TEST_F(SpritesWithoutWindow, SpriteSectionReadsByKeyOrderAndWritesItBack)
{
    const std::string image = folder.File("red.png");
    WriteSolidPng(image, {255, 0, 0, 255}, 8, 4);
    // JsonCpp keeps object members sorted by name, so the leading letters A to D hold the colour
    // channels in red, green, blue, alpha order.
    const std::string section = R"({
        "AnimationName": "",
        "Color": {"Ar": 0.25, "Bg": 0.5, "Cb": 0.75, "Da": 1.0},
        "Layer": 3,
        "Space": 1,
        "Texture": {"Name": "red", "Path": ")" + image + R"("}})";
    Sprite* sprite = ReadSprite(section);
    EXPECT_FLOAT_EQ(sprite->color->r, 0.25f);
    EXPECT_FLOAT_EQ(sprite->color->g, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color->b, 0.75f);
    EXPECT_FLOAT_EQ(sprite->color->a, 1.0f);
    EXPECT_EQ(sprite->Layer, 3);
    EXPECT_EQ(sprite->Space, 1);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture, Engine::TextureLoader::FindTexture("red")) << "loaded from Path under Name";
    EXPECT_EQ(sprite->texture->width, 8);
    EXPECT_EQ(sprite->animation, nullptr);

    Json::Value written;
    sprite->WriteJson(written);
    const Json::Value& out = written["Sprite"];
    // Member names come back sorted, so this checks which keys are written, not the order of the
    // writes.
    EXPECT_EQ(out.getMemberNames(), (std::vector<std::string>{"AnimationName", "Color", "Layer", "Space", "Texture"}));
    EXPECT_EQ(out["Color"].getMemberNames(), (std::vector<std::string>{"Ar", "Bg", "Cb", "Da"}));
    EXPECT_DOUBLE_EQ(out["Color"]["Cb"].asDouble(), 0.75);
    EXPECT_EQ(out["Layer"].asInt(), 3);
    EXPECT_EQ(out["Space"].asInt(), 1);
    EXPECT_EQ(out["Texture"]["Name"].asString(), "red");
    EXPECT_EQ(out["Texture"]["Path"].asString(), image);

    // Reading the written section again gives the same sprite.
    Sprite* again = ReadSprite(Engine::JsonToText(out));
    // The same pointer shows that the second read reused the loaded texture.
    EXPECT_EQ(again->texture, sprite->texture);
    EXPECT_FLOAT_EQ(again->color->b, 0.75f);
    EXPECT_EQ(again->Layer, 3);
}

TEST_F(SpritesWithoutWindow, TheTextureIsWrittenAsTheFileNamedItUntilTheSpriteShowsAnother)
{
    const std::string red = folder.File("red.png");
    const std::string blue = folder.File("blue.png");
    WriteSolidPng(red, {255, 0, 0, 255}, 4, 4);
    WriteSolidPng(blue, {0, 0, 255, 255}, 4, 4);
    const auto section = [](const std::string& name, const std::string& path) {
        return R"({"AnimationName": "", "Color": {"Ar":1,"Bg":1,"Cb":1,"Da":1}, "Layer": 0, "Space": 0,
                   "Texture": {"Name": ")" + name + R"(", "Path": ")" + path + R"("}})";
    };
    // Joins name and path with a space, so one comparison covers both.
    const auto written = [](Sprite* sprite) {
        Json::Value json;
        sprite->WriteJson(json);
        return json["Sprite"]["Texture"]["Name"].asString() + " " + json["Sprite"]["Texture"]["Path"].asString();
    };
    // These two reads are only for their side effect of loading both textures under their names.
    ReadSprite(section("red", red));
    ReadSprite(section("blue", blue));

    // Found by name, loaded earlier from a path spelled otherwise: the file's words stay.
    Sprite* sprite = ReadSprite(section("red", "Resources/Textures/red.png"));
    EXPECT_EQ(sprite->texture, Engine::TextureLoader::FindTexture("red"));
    EXPECT_EQ(written(sprite), "red Resources/Textures/red.png");

    // A texture that cannot be found keeps the name the author gave it.
    testing::internal::CaptureStdout();
    // No such image was written, so the load fails. Its console output is captured and dropped to
    // keep the test log readable.
    Sprite* lost = ReadSprite(section("ghost", folder.File("ghost.png")));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(written(lost), "ghost " + folder.File("ghost.png"));

    // Once the sprite shows another texture, that texture is written.
    sprite->SetTexture("blue");
    // The path was not passed to SetTexture; it is the one blue was loaded from.
    EXPECT_EQ(written(sprite), "blue " + blue);
}

TEST_F(SpritesWithoutWindow, UnknownAnimationNameGivesAnInertAnimationAndASpriteWithoutTextureWritesEmptyNames)
{
    Sprite* sprite = ReadSprite(R"({"AnimationName": "nobody", "Color": {"Ar":1,"Bg":1,"Cb":1,"Da":1},
                                   "Layer": 0, "Space": 0, "Texture": {"Name": "", "Path": ""}})");
    // Reading a section with an unknown name still creates an animation, only without a record,
    // whereas SetAnimation on a sprite that has none leaves it null.
    ASSERT_NE(sprite->animation, nullptr);
    EXPECT_EQ(sprite->animation->record, nullptr);
    sprite->Update(); // inert: no crash, no movement
    EXPECT_EQ(sprite->animation->frame, 0);
    EXPECT_EQ(sprite->texture, nullptr);
    Json::Value written;
    sprite->WriteJson(written);
    // The unknown name survives a save, so the file's wording is not lost.
    EXPECT_EQ(written["Sprite"]["AnimationName"].asString(), "nobody");
    EXPECT_EQ(written["Sprite"]["Texture"]["Name"].asString(), "");
    EXPECT_EQ(written["Sprite"]["Texture"]["Path"].asString(), "");
}

TEST_F(SpritesWithoutWindow, EverySpriteGetsItsOwnRenderIdAndInitializeFillsOnlyWhatIsMissing)
{
    const std::string image = folder.File("d.png");
    WriteSolidPng(image, {255, 255, 255, 255});
    Engine::TextureLoader::Load(image, "Default");
    Engine::TextureLoader::Load(image, "Other");

    Engine::GameObject* a = MakeObject("a", {"Sprite"});
    Engine::GameObject* b = MakeObject("b", {});
    made.push_back(a);
    made.push_back(b);
    // Built by hand because the texture has to be set before Initialize runs. Adding it to the
    // components of b lets TearDown reach it through its object.
    auto* preset = dynamic_cast<Sprite*>(ObjectFactory::Create("Sprite"));
    preset->texture = Engine::TextureLoader::FindTexture("Other");
    preset->owner = b;
    b->components.emplace_back("Sprite", preset);
    preset->Initialize();

    Sprite* first = a->GetComponent<Sprite>();
    // Ids are consecutive, so this holds only while no other sprite is created between these two.
    EXPECT_EQ(preset->renderId, first->renderId + 1);
    EXPECT_EQ(first->texture, Engine::TextureLoader::FindTexture("Default"));
    EXPECT_EQ(preset->texture, Engine::TextureLoader::FindTexture("Other"));
    EXPECT_EQ(first->transform, a->transform);
}
