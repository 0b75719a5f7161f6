// The editor in the real window under a virtual display: Ctrl+F5, clicks and drags on
// the level, undo, saving, the auto-save snapshot and a level change behind the fade.
// Everything runs in a temporary working folder, so level and clone files are the
// test's own.
#include "Editor/EditorFixtures.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/EditorGui.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/MenuComponents.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <json/json.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

using Engine::GameObject;

namespace
{
    // Marks the mouse events this test pushes. Other windowed tests on the same display
    // move the real pointer and take the keyboard focus; those events must not reach
    // this game.
    constexpr Uint32 TestMouse = 0x7e57;

    int DropForeignEvents(void*, SDL_Event* event)
    {
        switch (event->type)
        {
        case SDL_WINDOWEVENT:
            return event->window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
                   event->window.event != SDL_WINDOWEVENT_FOCUS_GAINED;
        case SDL_MOUSEMOTION: return event->motion.which == TestMouse;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event->button.which == TestMouse;
        case SDL_MOUSEWHEEL: return 0;
        default: return 1;
        }
    }

    // Counts its updates: the level is frozen while the editor is on.
    struct Ticker : Engine::Component
    {
        // Static, because every level load builds new objects and the count has to outlive them.
        static int updates;
        void Update() override { ++updates; }
    };
    int Ticker::updates = 0;

    struct CountingState : Engine::GameState
    {
        // Lets a test tell that a state was entered once, and not twice or never.
        int initializes = 0;
        void Initialize() override { ++initializes; }
    };

    // The world camera shows 64 units across 1280 pixels: 20 pixels a unit, the origin
    // at the window centre.
    constexpr float PixelsPerUnit = 20.0f;
    constexpr int CentreX = 640, CentreY = 360;

    class EditorInWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            game = std::make_unique<GameHarness>("", false);
            ASSERT_TRUE(game->HasWindow());
            SDL_SetEventFilter(&DropForeignEvents, nullptr);
            Engine::TextureLoader::LoadShaders();
            RegisterMenuComponents();
            ObjectFactory::Register<Ticker>("Ticker");
            for (int i = 0; i < StateCount; ++i)
                GameStateManager::RegisterState(&states[i], "EditorTest" + std::to_string(i));
            WriteWhitePicture();
            WriteLevel(0, {});
            WriteLevel(1, {4, 4});
            GameStateManager::currentState = 1;
            GameStateManager::LoadLevel("default");
            states[1].Initialize();
            Application::autoSave = false;
            Ticker::updates = 0;
            game->RunFrames(2);
        }
        void TearDown() override
        {
            SDL_SetEventFilter(nullptr, nullptr);
            Editor::Reset();
            game.reset();
        }

        void WriteWhitePicture()
        {
            const unsigned char white[4 * 4 * 4] = {
                255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
            whitePath = folder.Path("white.png").string();
            // The last argument is the length of a row in bytes: 4 pixels of 4 channels make 16.
            stbi_write_png(whitePath.c_str(), 4, 4, 4, white, 16);
        }

        static Json::Value Vec3(float x, float y, float z)
        {
            Json::Value v;
            v["x"] = x;
            v["y"] = y;
            v["z"] = z;
            return v;
        }

        // Builds one object in the layout of a level file, with each component as a member of
        // ZComponents under its type name. The scale in z is fixed at 1, and a sprite section is
        // added only on request.
        Json::Value Object(const std::string& name, glm::vec3 at, glm::vec2 scale, bool sprite)
        {
            Json::Value object;
            object["EType"] = 0;
            object["Name"] = name;
            object["ObjectTag"] = "dummy";
            // Indexing a Json::Value creates the members on the way, so the reference writes
            // straight into the object.
            Json::Value& transform = object["ZComponents"]["ATransformComp"];
            transform["Position"] = Vec3(at.x, at.y, at.z);
            transform["Rotation"] = Vec3(0, 0, 0);
            transform["Scale"] = Vec3(scale.x, scale.y, 1);
            if (sprite)
            {
                Json::Value& s = object["ZComponents"]["Sprite"];
                s["AnimationName"] = "";
                s["Color"]["Ar"] = 1.0;
                s["Color"]["Bg"] = 1.0;
                s["Color"]["Cb"] = 1.0;
                s["Color"]["Da"] = 1.0;
                s["Layer"] = 0;
                s["Space"] = 0;
                s["Texture"]["Name"] = "white";
                s["Texture"]["Path"] = whitePath;
            }
            return object;
        }

        // A camera, a ticking object and, with a size, a white box at the origin.
        void WriteLevel(int state, glm::vec2 boxSize)
        {
            Json::Value level;
            Json::Value camera = Object("CameraGO", {0, 0, 10}, {1, 1}, false);
            Json::Value& view = camera["ZComponents"]["Camera"];
            view["Name"] = "world";
            view["RenderLayer"] = 0;
            view["RotationModificator"] = 0.0;
            // This number gives the 64 units across the window on which PixelsPerUnit rests.
            // Changing one means changing the other.
            view["ScaleModication"] = 64.0;
            view["Space"] = 0;
            level["CameraGO"] = camera;
            // It stands away from every place the tests click, so a pick at the box cannot meet
            // it.
            Json::Value ticker = Object("Clock", {30, 15, 0}, {1, 1}, false);
            ticker["ZComponents"]["Ticker"] = 0;
            level["Clock"] = ticker;
            if (boxSize.x > 0.0f)
                level["Box"] = Object("Box", {0, 0, 0}, boxSize, true);
            ASSERT_TRUE(Engine::WriteJsonFile(LevelPath(state), level));
        }

        static std::string LevelPath(int state)
        {
            return GameStateManager::LevelPath("EditorTest" + std::to_string(state));
        }

        // Looks the object up anew at each call, because a load or a restored snapshot replaces it
        // and an old pointer would dangle. It finds nothing once the box has another name.
        static GameObject* Box() { return GameStateManager::FindObjectByName("Box"); }

        static glm::ivec2 PixelOf(glm::vec2 world)
        {
            // Pixel rows run downwards while world y runs up, hence the minus. For example (5, -3)
            // becomes (640 + 100, 360 + 60) = (740, 420).
            return {int(CentreX + world.x * PixelsPerUnit), int(CentreY - world.y * PixelsPerUnit)};
        }

        void Mouse(int x, int y)
        {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.which = TestMouse;
            e.motion.x = x;
            e.motion.y = y;
            // Only queues the event; the game sees it in the next frame that runs.
            SDL_PushEvent(&e);
        }

        void Button(int x, int y, Uint8 button, bool down)
        {
            // The motion goes ahead of the button event, so the pointer is already in place when
            // the button changes.
            Mouse(x, y);
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.which = TestMouse;
            e.button.button = button;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }

        // The pointer gets there a frame before the press, as a hand would bring it.
        void Click(int x, int y)
        {
            Mouse(x, y);
            game->RunFrames(1);
            Button(x, y, SDL_BUTTON_LEFT, true);
            // Press and release get a frame each; in a single frame the editor might never see the
            // button held.
            game->RunFrames(1);
            Button(x, y, SDL_BUTTON_LEFT, false);
            game->RunFrames(1);
        }

        // Press, move in steps over several frames, release.
        void Drag(glm::ivec2 from, glm::ivec2 to)
        {
            Mouse(from.x, from.y);
            game->RunFrames(1);
            Button(from.x, from.y, SDL_BUTTON_LEFT, true);
            game->RunFrames(1);
            constexpr int Steps = 5;
            for (int i = 1; i <= Steps; ++i)
            {
                // Multiplying before dividing keeps the whole-number steps even and makes the last
                // one land exactly on the target. A drag of 100 pixels passes 20, 40, 60, 80 and
                // 100.
                const glm::ivec2 at = from + (to - from) * i / Steps;
                Mouse(at.x, at.y);
                game->RunFrames(1);
            }
            Button(to.x, to.y, SDL_BUTTON_LEFT, false);
            game->RunFrames(1);
        }

        void Chord(SDL_Scancode modifier, SDL_Scancode key)
        {
            // The modifier goes down before the key and comes up after it, so no frame sees the
            // key alone.
            game->HoldKey(modifier, true);
            game->PressKey(key);
            game->RunFrames(1);
            game->ReleaseKey(key);
            game->HoldKey(modifier, false);
            // A frame with everything released makes the next use of the same key a new press.
            // Ctrl+F5 and Ctrl+Z are repeated in several tests.
            game->RunFrames(1);
        }

        void Key(SDL_Scancode key)
        {
            game->PressKey(key);
            game->RunFrames(1);
            game->ReleaseKey(key);
            // This frame sees the key up, so calling Key again, as for three backspaces, counts as
            // separate presses.
            game->RunFrames(1);
        }

        // Screenshots go to the repository's Tests/Artifacts, not the temporary folder.
        void Screenshot(const std::string& name)
        {
            std::filesystem::current_path(folder.repository);
            game->SaveScreenshot(name);
            // Goes back at once, because the level, clone and auto-save paths are relative to the
            // working folder.
            std::filesystem::current_path(folder.folder);
        }

        static constexpr int StateCount = 2;
        // Declared before game, so it is destroyed after it: the folder outlasts the harness even
        // if TearDown did not run to its end.
        TempWorkingFolder folder{true};
        std::unique_ptr<GameHarness> game;
        CountingState states[StateCount];
        std::string whitePath;
    };

    // Where the GUI puts things with its default font and the editor's window places.
    constexpr glm::ivec2 FileMenu{25, 9}, SaveThisLevel{60, 50}, LoadLevelMenu{40, 33}, LoadMenuButton{236, 36},
        NameField{120, 203};

    bool IsGuiGrey(const Rgba& pixel)
    {
        // Takes dark, roughly neutral pixels, with red from 11 to 119 and green within 39 of it.
        // Both the white box and a black background fall outside; blue is not looked at.
        return pixel.r > 10 && pixel.r < 120 && std::abs(pixel.r - pixel.g) < 40;
    }
}

TEST_F(EditorInWindow, CtrlF5OpensTheEditorOverTheFrozenLevel)
{
    const int ticking = Ticker::updates;
    EXPECT_GT(ticking, 0);
    // This point is in the strip where the menu bar will appear. Checking it beforehand shows that
    // the grey found later comes from the editor.
    EXPECT_FALSE(IsGuiGrey(game->Pixel(1200, 8)));

    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    ASSERT_TRUE(Application::editorMode);
    // Read only after the chord, since the level may still tick in the frames before the editor
    // takes over.
    const int frozen = Ticker::updates;
    game->RunFrames(5);
    EXPECT_EQ(Ticker::updates, frozen);
    EXPECT_TRUE(IsGuiGrey(game->Pixel(1200, 8))) << "the main menu bar";
    const Rgba box = game->Pixel(CentreX, CentreY);
    EXPECT_GT(box.r, 200); // the level still shows under the editor
    Screenshot("EditorOverFrozenLevel");

    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    EXPECT_FALSE(Application::editorMode);
    game->RunFrames(3);
    // Leaving the editor lets the level run on from where it stood.
    EXPECT_GT(Ticker::updates, frozen);
}

TEST_F(EditorInWindow, ClickingSelectsDraggingMovesAndCtrlZPutsItBack)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    ASSERT_EQ(Editor::selectedObject, Box());
    Click(CentreX + 400, CentreY + 300); // empty level: the selection stays
    EXPECT_EQ(Editor::selectedObject, Box());

    Key(SDL_SCANCODE_F2); // move tool
    ASSERT_TRUE(Editor::moveMode);
    // 100 pixels right and 60 down at 20 pixels a unit make 5 and -3.
    Drag(PixelOf({0, 0}), PixelOf({5, -3}));
    EXPECT_NEAR(Box()->transform->localPosition.x, 5.0f, 1e-4f);
    EXPECT_NEAR(Box()->transform->localPosition.y, -3.0f, 1e-4f);
    // One more frame draws the box at its new place before the pixels are read.
    game->RunFrames(1);
    Screenshot("EditorBoxMoved");
    const Rgba moved = game->Pixel(PixelOf({5, -3}).x, PixelOf({5, -3}).y);
    EXPECT_GT(moved.r, 200);

    // The drag lasted several frames, yet one undo takes the box all the way back.
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
    EXPECT_EQ(Box()->transform->localPosition, glm::vec3(0, 0, 0));
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Y);
    EXPECT_NEAR(Box()->transform->localPosition.x, 5.0f, 1e-4f);
}

TEST_F(EditorInWindow, SnappedDragMovesInWholeUnits)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    Editor::snapEnabled = true;
    Key(SDL_SCANCODE_F2);
    // The drag of about 3.3 and 1.6 units goes to the nearest whole steps, 3 and 2. The comparison
    // can be exact because the box started at the origin.
    Drag(PixelOf({0, 0}), PixelOf({3.3f, 1.6f}));
    EXPECT_EQ(Box()->transform->localPosition, glm::vec3(3, 2, 0));
}

TEST_F(EditorInWindow, SaveThisLevelWritesAFileThatLoadsBackWithTheMove)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    Key(SDL_SCANCODE_F2);
    Drag(PixelOf({0, 0}), PixelOf({-6, 2}));

    // Output is captured only around the save, so other messages cannot satisfy the search.
    testing::internal::CaptureStdout();
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("DIS BEEN SAVED BOI YEET"), std::string::npos) << printed;

    // Loading replaces the objects in memory, so the position checked below can only come from the
    // file.
    GameStateManager::LoadLevel(LevelPath(1));
    ASSERT_NE(Box(), nullptr);
    EXPECT_NEAR(Box()->transform->localPosition.x, -6.0f, 1e-4f);
    EXPECT_NEAR(Box()->transform->localPosition.y, 2.0f, 1e-4f);
    // The selection went with the old level.
    game->RunFrames(1);
    // The frame just run lets the editor notice that its object is gone; the load call alone does
    // not promise that.
    EXPECT_EQ(Editor::selectedObject, nullptr);
}

TEST_F(EditorInWindow, AFailedSaveSaysSoAndNamesTheFile)
{
    std::filesystem::remove_all("Resources/JSON/Demos");
    // A plain file now has the folder's name, so no level can be written beneath it.
    std::ofstream("Resources/JSON/Demos") << "in the way";
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    testing::internal::CaptureStdout();
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("DIS BEEN SAVED"), std::string::npos) << printed;
    // The output has to contain the path, so that the user learns which file was not written.
    EXPECT_NE(printed.find(LevelPath(1)), std::string::npos) << printed;
}

TEST_F(EditorInWindow, WithAutoSaveLeavingAndReenteringRestoresTheSnapshot)
{
    Application::autoSave = true;
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5); // on
    Click(CentreX, CentreY);
    Key(SDL_SCANCODE_F2);
    Drag(PixelOf({0, 0}), PixelOf({8, 0}));
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5); // off: snapshot
    ASSERT_TRUE(std::filesystem::exists(GameStateManager::autoSaveFile));

    // Changes the box behind the editor's back while the level runs, so that the snapshot and the
    // running level differ.
    Box()->transform->localPosition = glm::vec3(-20, -10, 0); // play-testing moved it
    game->RunFrames(3);
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5); // on again
    ASSERT_TRUE(Application::editorMode);
    ASSERT_NE(Box(), nullptr);
    // 8 is the position at the moment the editor was left, not the -20 from play.
    EXPECT_NEAR(Box()->transform->localPosition.x, 8.0f, 1e-4f);
    EXPECT_NEAR(Box()->transform->localPosition.y, 0.0f, 1e-4f);
    // The restored level consists of new objects, so the old selection cannot carry over.
    EXPECT_EQ(Editor::selectedObject, nullptr);
    // The level file itself was never touched.
    GameStateManager::LoadLevel(LevelPath(1));
    // Still the origin, so neither the drag nor the snapshot reached the level's own file.
    EXPECT_EQ(Box()->transform->localPosition, glm::vec3(0, 0, 0));
}

TEST_F(EditorInWindow, AGoToRequestFadesToBlackAndEntersTheNewState)
{
    // A white box over the whole view.
    WriteLevel(1, {70, 40});
    // Loads the level again to bring in the larger box. 70 by 40 units is more than the 64 by 36
    // the window shows, so every pixel starts white.
    GameStateManager::LoadLevel("default");
    game->RunFrames(2);
    ASSERT_GT(game->Pixel(CentreX, CentreY).r, 200);

    // The index is the number of the state to go to. The request is only noted here and carried
    // out over the coming frames.
    Application::goToRequests[0] = true; // back to state 0
    game->RunFrames(51);
    const int halfway = game->Pixel(CentreX, CentreY).r;
    // About half the fade has run, so white at 255 should be near 128. The wide limits leave room
    // for a few frames more or less.
    EXPECT_GT(halfway, 90);
    EXPECT_LT(halfway, 170);
    game->RunFrames(50);
    EXPECT_LT(game->Pixel(CentreX, CentreY).r, 8);
    EXPECT_LT(game->Pixel(10, 10).r, 8); // the whole view
    Screenshot("FadedToBlack");
    // The screen is already black but the old state is still current: the change waits until
    // nothing of it can be seen.
    EXPECT_EQ(GameStateManager::currentState, 1);

    game->RunFrames(2);
    EXPECT_EQ(GameStateManager::currentState, 0);
    EXPECT_EQ(states[0].initializes, 1);
    // The request has to be cleared, or the game would start the same change again.
    EXPECT_FALSE(Application::goToRequests[0]);
    // The object tagged "fade" is gone as well, so it cannot darken the new level.
    EXPECT_EQ(GameStateManager::FindObjectByTag("fade"), nullptr);
}

TEST_F(EditorInWindow, SaveThisLevelFromTheFileMenu)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    Key(SDL_SCANCODE_F2);
    Drag(PixelOf({0, 0}), PixelOf({2, 5}));
    Click(FileMenu.x, FileMenu.y);
    // Capturing starts with the menu already open, so the message has to come from the click on
    // the entry.
    testing::internal::CaptureStdout();
    Click(SaveThisLevel.x, SaveThisLevel.y);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("DIS BEEN SAVED BOI YEET"), std::string::npos) << printed;
    // The click on the menu picked nothing underneath it.
    EXPECT_EQ(Editor::selectedObject, Box());

    // Reads the file itself instead of loading the level, so the check does not depend on the
    // loader.
    Json::Value saved;
    ASSERT_TRUE(Engine::ParseJsonFile(LevelPath(1), saved));
    const Json::Value& position = saved["Box"]["ZComponents"]["ATransformComp"]["Position"];
    EXPECT_NEAR(position["x"].asFloat(), 2.0f, 1e-4f);
    EXPECT_NEAR(position["y"].asFloat(), 5.0f, 1e-4f);
}

TEST_F(EditorInWindow, LoadLevelFromTheMenuEntersTheStateWithAFreshEditor)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    ASSERT_EQ(Editor::selectedObject, Box());
    Click(FileMenu.x, FileMenu.y);
    Mouse(LoadLevelMenu.x, LoadLevelMenu.y); // opens the submenu
    game->RunFrames(3);
    Click(LoadMenuButton.x, LoadMenuButton.y);
    game->RunFrames(1); // the GUI frame took the click; the next game step loads
    EXPECT_EQ(GameStateManager::currentState, 0);
    EXPECT_EQ(states[0].initializes, 1);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Editor::selectedObject, nullptr);
    EXPECT_TRUE(Editor::selection.empty());
    game->RunFrames(2); // the editor goes on over the new level
    EXPECT_TRUE(Application::editorMode);
}

TEST_F(EditorInWindow, TypingInTheNameFieldRenamesOnReturnAndDeleteKeepsTheObject)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    // Kept as a pointer because Box() searches by name and would not find the object after the
    // rename.
    GameObject* box = Box();
    ASSERT_EQ(Editor::selectedObject, box);
    Click(NameField.x, NameField.y); // the cursor lands after "Box"
    Key(SDL_SCANCODE_DELETE);        // editing the text, not removing the object
    EXPECT_TRUE(GameStateManager::IsLive(box));
    // One backspace for each letter of "Box".
    for (int i = 0; i < 3; ++i)
        Key(SDL_SCANCODE_BACKSPACE);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL's text event holds a fixed array, so the copy is bounded by its size and always ends
    // with a zero.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Crate");
    SDL_PushEvent(&typed);
    game->RunFrames(1);
    // Typing has changed only the text in the field; the object takes the name on Return.
    EXPECT_EQ(box->name, "Box"); // not before Return
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(box->name, "Crate");
    EXPECT_EQ(Editor::nameBuffer, "Crate");
    EXPECT_TRUE(GameStateManager::IsLive(box));

    Key(SDL_SCANCODE_DELETE); // the field let go of the keyboard: now it removes
    EXPECT_FALSE(GameStateManager::IsLive(box));
    EXPECT_EQ(Editor::selectedObject, nullptr);
}

TEST_F(EditorInWindow, CtrlDragScalesAltDragRotatesAndShiftCtrlKeepsProportions)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(CentreX, CentreY);
    Key(SDL_SCANCODE_F2);
    GameObject* box = Box();

    game->HoldKey(SDL_SCANCODE_LCTRL, true);
    // Starting from (4, 4), the drag is added to the size and gives (6, 5).
    Drag(PixelOf({0, 0}), PixelOf({2, 1})); // 2 units right, 1 up
    game->HoldKey(SDL_SCANCODE_LCTRL, false);
    EXPECT_NEAR(box->transform->localScale.x, 6.0f, 1e-3f);
    EXPECT_NEAR(box->transform->localScale.y, 5.0f, 1e-3f);
    EXPECT_EQ(box->transform->localPosition, glm::vec3(0, 0, 0)); // scaled, not moved

    game->HoldKey(SDL_SCANCODE_LCTRL, true);
    game->HoldKey(SDL_SCANCODE_LSHIFT, true);
    Drag(PixelOf({0, 0}), PixelOf({3, 1})); // from (6, 5): the dragged width, 9, becomes the size
    game->HoldKey(SDL_SCANCODE_LSHIFT, false);
    game->HoldKey(SDL_SCANCODE_LCTRL, false);
    // The length of the press scale (6, 5) is sqrt(36 + 25). The new size is 9 times (6, 5) over
    // this length, about (6.91, 5.76).
    const float length = std::sqrt(61.0f);
    EXPECT_NEAR(box->transform->localScale.x, 9.0f * 6.0f / length, 1e-3f);
    EXPECT_NEAR(box->transform->localScale.y, 9.0f * 5.0f / length, 1e-3f);

    game->HoldKey(SDL_SCANCODE_LALT, true);
    // One unit to the right is one radian, so 1.5 units turn the box by 1.5.
    Drag(PixelOf({0, 0}), PixelOf({1.5f, 0}));
    game->HoldKey(SDL_SCANCODE_LALT, false);
    EXPECT_NEAR(box->transform->localRotation.z, 1.5f, 1e-3f);

    // Each drag is one undo record: three undos give the box back as it was.
    for (int i = 0; i < 3; ++i)
        Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
    // Undo runs backwards through rotation, uniform scale and free scale, back to the size in the
    // level file.
    EXPECT_EQ(box->transform->localScale, glm::vec3(4, 4, 1));
    EXPECT_EQ(box->transform->localRotation.z, 0.0f);
}

TEST_F(EditorInWindow, KeypadZoomsAndTheMiddleButtonPansTheCamera)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Engine::Camera* camera = GraphicsManager::currentCamera;
    ASSERT_NE(camera, nullptr);
    const float start = camera->ScaleModication;

    Mouse(20, 8); // over the menu bar the keypad does not zoom
    game->HoldKey(SDL_SCANCODE_KP_PLUS, true);
    game->RunFrames(3);
    game->HoldKey(SDL_SCANCODE_KP_PLUS, false);
    EXPECT_FLOAT_EQ(camera->ScaleModication, start);

    Mouse(CentreX, CentreY);
    game->RunFrames(1);
    game->HoldKey(SDL_SCANCODE_LCTRL, true);
    game->HoldKey(SDL_SCANCODE_KP_PLUS, true);
    // With Ctrl the step is 10 a frame, so seven frames add 70.
    game->RunFrames(7);
    game->HoldKey(SDL_SCANCODE_KP_PLUS, false);
    game->HoldKey(SDL_SCANCODE_LCTRL, false);
    EXPECT_FLOAT_EQ(camera->ScaleModication, start + 70.0f);
    game->HoldKey(SDL_SCANCODE_KP_MINUS, true);
    // Without Ctrl the step is 1. From 134 it takes 133 frames to reach 1, and the remaining 6 of
    // the 139 must change nothing.
    game->RunFrames(70 + int(start) + 5); // never to zero or below
    game->HoldKey(SDL_SCANCODE_KP_MINUS, false);
    EXPECT_FLOAT_EQ(camera->ScaleModication, 1.0f); // one more step would reach zero

    // The pan below is worked out in pixels, which holds only at the starting scale.
    camera->ScaleModication = start; // 20 pixels a unit again
    game->RunFrames(1);
    Mouse(CentreX, CentreY);
    game->RunFrames(1);
    Button(CentreX, CentreY, SDL_BUTTON_MIDDLE, true);
    game->RunFrames(1);
    // Each step of 20 pixels is one world unit, so the pointer travels 5 units in five frames.
    for (int x = CentreX + 20; x <= CentreX + 100; x += 20)
    {
        Mouse(x, CentreY);
        game->RunFrames(1);
    }
    Button(CentreX + 100, CentreY, SDL_BUTTON_MIDDLE, false);
    game->RunFrames(1);
    // The world point grabbed at the centre (the origin) is now under the pointer, 5 units right.
    EXPECT_NEAR(camera->transform->localPosition.x, -5.0f, 1e-3f);
    EXPECT_NEAR(camera->transform->localPosition.y, 0.0f, 1e-3f);
    // Panning must leave the camera's depth as it was.
    EXPECT_EQ(camera->transform->localPosition.z, 10.0f);
    game->RunFrames(1);
    EXPECT_GT(game->Pixel(CentreX + 100, CentreY).r, 200); // the box sits under the pointer
}

TEST_F(EditorInWindow, TheAllInOneToolPicksWithTheRightButtonAndMovesWithAltRightDrag)
{
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Key(SDL_SCANCODE_F8);
    ASSERT_TRUE(Editor::legacyMode);
    EXPECT_FALSE(Editor::selectionMode);

    Click(CentreX, CentreY); // the left button does nothing in this mode
    EXPECT_EQ(Editor::selectedObject, nullptr);
    // Done by hand because Click uses the left button only, but with the same rhythm of one frame
    // for each step.
    Mouse(CentreX, CentreY);
    game->RunFrames(1);
    Button(CentreX, CentreY, SDL_BUTTON_RIGHT, true);
    game->RunFrames(1);
    Button(CentreX, CentreY, SDL_BUTTON_RIGHT, false);
    game->RunFrames(1);
    ASSERT_EQ(Editor::selectedObject, Box());

    // Alt is already down at the press, which makes this right drag a move and not another pick.
    game->HoldKey(SDL_SCANCODE_LALT, true);
    Button(CentreX, CentreY, SDL_BUTTON_RIGHT, true);
    game->RunFrames(1);
    const glm::ivec2 to = PixelOf({-4, -2});
    // The pointer jumps in one step, so the move has to follow its position and not count on small
    // steps between frames.
    Mouse(to.x, to.y);
    game->RunFrames(1);
    Button(to.x, to.y, SDL_BUTTON_RIGHT, false);
    game->RunFrames(1);
    game->HoldKey(SDL_SCANCODE_LALT, false);
    EXPECT_NEAR(Box()->transform->localPosition.x, -4.0f, 1e-4f);
    EXPECT_NEAR(Box()->transform->localPosition.y, -2.0f, 1e-4f);
    // A move made with this tool leaves an undo record like one made with the move tool.
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
    EXPECT_EQ(Box()->transform->localPosition, glm::vec3(0, 0, 0));
}

namespace
{
    // Input handed over one game step at a time, as SDL delivers it between the steps
    // of a drawn frame on a slow machine. Each key event also sets SDL's modifier state
    // and the held keys, as a real key would.
    class StepInput
    {
    public:
        using Step = std::vector<SDL_Event>;

        explicit StepInput(GameHarness& game) : game(game)
        {
            active = this;
            InputManager::inputSource = &StepInput::Feed;
        }
        ~StepInput()
        {
            InputManager::inputSource = nullptr;
            active = nullptr;
            SDL_SetModState(KMOD_NONE);
        }

        void Add(std::vector<Step> more) { steps.insert(steps.end(), more.begin(), more.end()); }
        int StepsTaken() const { return taken; }

        static SDL_Event Key(SDL_Scancode key, bool down, Uint16 mod = KMOD_NONE)
        {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.keysym.sym = SDL_GetKeyFromScancode(key);
            e.key.keysym.mod = mod;
            return e;
        }

        // A letter as a keyboard types it: down, its text, up.
        static Step Typed(const std::string& letters)
        {
            Step step;
            for (char c : letters)
            {
                const SDL_Scancode key = SDL_GetScancodeFromKey(SDL_Keycode(c));
                step.push_back(Key(key, true));
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                text.text.text[0] = c;
                step.push_back(text);
                step.push_back(Key(key, false));
            }
            return step;
        }

        static Step Backspace() { return {Key(SDL_SCANCODE_BACKSPACE, true), Key(SDL_SCANCODE_BACKSPACE, false)}; }

        static Step Joined(std::vector<Step> parts)
        {
            Step all;
            for (const Step& part : parts)
                all.insert(all.end(), part.begin(), part.end());
            return all;
        }

    private:
        static void Feed()
        {
            StepInput& self = *active;
            ++self.taken;
            if (self.next >= self.steps.size())
                return;
            for (const SDL_Event& event : self.steps[self.next])
            {
                if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
                {
                    SDL_SetModState(SDL_Keymod(event.key.keysym.mod));
                    self.game.HoldKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
                }
                InputManager::HandleEvent(event);
            }
            ++self.next;
        }

        static StepInput* active;
        GameHarness& game;
        std::vector<Step> steps;
        size_t next = 0;
        int taken = 0;
    };
    StepInput* StepInput::active = nullptr;

    // Where the object list's name filter sits once its tree node is open, nothing selected.
    constexpr glm::ivec2 SelectObjectNode{80, 248}, NameFilterField{120, 285}, EmptyWindowSpot{300, 200};

    class EditorGuiFrames : public EditorInWindow
    {
    protected:
        // The frame after this one runs `steps` game steps (its time is banked now).
        void BankSteps(int steps) { game->RunFrames(1, uint32_t(steps * 16)); }

        // Runs one drawn frame of `steps` game steps, fed step by step from `script`.
        // Returns the GUI frames it built.
        int FrameOfSteps(int steps, std::vector<StepInput::Step> script)
        {
            BankSteps(steps);
            StepInput input(*game);
            input.Add(std::move(script));
            const int guiBefore = EditorGui::FramesBuilt();
            game->RunFrames(1);
            EXPECT_EQ(input.StepsTaken(), steps) << "the frame ran another number of steps";
            return EditorGui::FramesBuilt() - guiBefore;
        }

        // An empty name filter with the keyboard. A click beside the field first lets go of
        // it: a field being edited keeps its own copy of the text.
        void StartNameFilter()
        {
            Click(EmptyWindowSpot.x, EmptyWindowSpot.y);
            Editor::nameFilter[0] = '\0';
            Click(NameFilterField.x, NameFilterField.y);
            game->RunFrames(1);
            ASSERT_TRUE(EditorGui::WantsKeyboard()) << "the name filter did not take the keyboard";
        }
    };
}

// Shift and Ctrl change between the steps of one drawn frame: the GUI builds one frame,
// gets the modifier changes in order and never sees them change inside its frame.
TEST_F(EditorGuiFrames, ModifiersChangingBetweenStepsReachOneGuiFrame)
{
    using S = StepInput;
    struct Case
    {
        int steps;
        std::vector<S::Step> script;
        bool ctrl, shift;
    };
    const Case cases[] = {
        {4,
         {{S::Key(SDL_SCANCODE_LSHIFT, true, KMOD_LSHIFT)},
          {S::Key(SDL_SCANCODE_LSHIFT, false)},
          {S::Key(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL)},
          {S::Key(SDL_SCANCODE_LSHIFT, true, KMOD_LCTRL | KMOD_LSHIFT)}},
         true, true},
        {4,
         {{S::Key(SDL_SCANCODE_LCTRL, false, KMOD_LSHIFT)},
          {S::Key(SDL_SCANCODE_LALT, true, KMOD_LSHIFT | KMOD_LALT)},
          {S::Key(SDL_SCANCODE_LALT, false, KMOD_LSHIFT)},
          {S::Key(SDL_SCANCODE_LSHIFT, false)}},
         false, false},
        {1, {{S::Key(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL)}}, true, false},
        {2, {{S::Key(SDL_SCANCODE_LCTRL, false)}, {S::Key(SDL_SCANCODE_RSHIFT, true, KMOD_RSHIFT)}}, false, true},
    };
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    ASSERT_TRUE(Application::editorMode);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.steps << " steps");
        EXPECT_EQ(FrameOfSteps(c.steps, c.script), 1);
        // A key changing twice waits for the next GUI frame; those frames follow.
        game->RunFrames(int(c.script.size()));
        EXPECT_EQ(ImGui::GetIO().KeyCtrl, c.ctrl);
        EXPECT_EQ(ImGui::GetIO().KeyShift, c.shift);
        EXPECT_EQ(EditorGui::QueuedEvents(), 0u);
    }
    game->RunFrames(2);
    EXPECT_TRUE(Application::editorMode);
}

// Letters typed into the object search field in different steps of one drawn frame,
// with a correction among them, all arrive in the order they were typed.
TEST_F(EditorGuiFrames, EveryLetterTypedAcrossTheStepsOfAFrameReachesTheSearchField)
{
    using S = StepInput;
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, std::vector<S::Step>>> frames; // steps, then the script
    };
    const Case cases[] = {
        {"a letter a step, four steps a frame", {{4, {S::Typed("p"), S::Typed("l"), S::Typed("a"), S::Typed("y")}},
                                                 {2, {S::Typed("e"), S::Typed("r")}}}},
        {"the whole word in a frame of one step", {{1, {S::Typed("player")}}}},
        {"a correction in its own step", {{4, {S::Typed("pl"), S::Typed("x"), S::Backspace(), S::Typed("ayer")}}}},
        {"a correction amid letters of one step",
         {{1, {S::Joined({S::Typed("plx"), S::Backspace(), S::Typed("ay")})}}, {3, {S::Typed("e"), {}, S::Typed("r")}}}},
    };
    GameStateManager::FindObjectByName("Box")->name = "player";
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(SelectObjectNode.x, SelectObjectNode.y);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartNameFilter();
        for (const auto& [steps, script] : c.frames)
            EXPECT_EQ(FrameOfSteps(steps, script), 1);
        game->RunFrames(4); // what one frame could not take goes in at the next ones
        EXPECT_STREQ(Editor::nameFilter, "player");
    }
    Screenshot("EditorNameFilterTyped");
}

// Letters typed while the editor is off belong to the game, not to the field that had
// the keyboard when the editor went off.
TEST_F(EditorGuiFrames, TextTypedWhileTheEditorIsOffStaysOutOfItsFields)
{
    using S = StepInput;
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    Click(SelectObjectNode.x, SelectObjectNode.y);
    StartNameFilter();
    EXPECT_EQ(FrameOfSteps(1, {S::Typed("pl")}), 1);
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    ASSERT_FALSE(Application::editorMode);
    EXPECT_EQ(FrameOfSteps(2, {S::Typed("wasd"), S::Typed("jump")}), 0);
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    ASSERT_TRUE(Application::editorMode);
    EXPECT_EQ(FrameOfSteps(3, {S::Typed("a"), S::Typed("y"), S::Typed("er")}), 1);
    game->RunFrames(3);
    EXPECT_STREQ(Editor::nameFilter, "player");
}

// The tools run in the steps, before the frame's GUI: a press that comes with the
// pointer's arrival over a window still belongs to the window, not to what lies under it.
TEST_F(EditorGuiFrames, APressArrivingWithThePointerOverAWindowPicksNothingUnderIt)
{
    const glm::ivec2 underWindow{200, 400}; // in the object manager window
    Box()->transform->localPosition = glm::vec3((underWindow.x - CentreX) / PixelsPerUnit,
                                                (CentreY - underWindow.y) / PixelsPerUnit, 0.0f);
    // From over the empty level, the pointer moves there and presses in one step.
    const auto pressUnderWindow = [&] {
        Mouse(CentreX + 200, CentreY);
        game->RunFrames(2);
        Button(underWindow.x, underWindow.y, SDL_BUTTON_LEFT, true);
        game->RunFrames(1);
        Button(underWindow.x, underWindow.y, SDL_BUTTON_LEFT, false);
        game->RunFrames(1);
    };
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_F5);
    pressUnderWindow();
    EXPECT_EQ(Editor::selectedObject, nullptr);

    Editor::showObjectManager = false; // the window gone, the same press picks the box
    game->RunFrames(1);
    pressUnderWindow();
    EXPECT_EQ(Editor::selectedObject, Box());
}
