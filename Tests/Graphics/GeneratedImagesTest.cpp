// The images the game reads are written by the data generator before the tests run;
// these tests read them back the way the texture loader does (flipped, so row 0 is the
// bottom of the picture) and check what the game relies on.
#include <gtest/gtest.h>
#include <json/json.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // Data paths are written Windows-style in places (".\Resources\...").
    std::string DiskPath(std::string path)
    {
        // Separators are converted before the prefix test below, which looks for a forward slash.
        // ".\Resources\Textures\jelly.png" first becomes "./Resources/Textures/jelly.png" and then
        // "Resources/Textures/jelly.png".
        std::replace(path.begin(), path.end(), '\\', '/');
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a starts-with test; a "./" further inside the path is kept.
        if (path.rfind("./", 0) == 0)
            path = path.substr(2);
        // The result is still relative, so the tests have to run from the folder that holds
        // Resources.
        return path;
    }

    // A decoded picture. Null pixels mean the load failed, so tests check that pointer before they
    // use the size or call At. Copies share one buffer, which is freed with the last of them.
    struct Image
    {
        int width = 0, height = 0;
        std::shared_ptr<unsigned char> pixels; // RGBA, bottom row first

        // There is no bounds check: x must be in 0..width-1 and y in 0..height-1. In a picture 32
        // wide, pixel (3, 2) starts at byte (2 * 32 + 3) * 4 = 268. The cast widens y before the
        // multiplication.
        const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * 4; }
    };

    // Failure is reported through null pixels instead of a test failure here, so each test can
    // word its own message.
    Image Load(const std::string& path)
    {
        Image img;
        int channels = 0;
        // This is a global setting in stb_image and stays on after the call. Without it row 0
        // would be the top of the picture, and the row numbers used by CellAt would count from the
        // wrong end.
        stbi_set_flip_vertically_on_load(1); // as the texture loader does
        // The last argument asks for four channels whatever the file holds, which is what the
        // factor 4 in At depends on. The file's own channel count lands in `channels` and is not
        // used.
        unsigned char* data = stbi_load(DiskPath(path).c_str(), &img.width, &img.height, &channels, 4);
        // The buffer was allocated by stb_image, so it needs stb's own release function in place
        // of the default delete.
        if (data)
            img.pixels.reset(data, stbi_image_free);
        return img;
    }

    // One entry of the animation list. ReadAnimationList fills it by position with a braced list,
    // so reordering these fields means reordering that list too.
    struct AnimationRecord
    {
        // The last frame is inclusive: a record from 0 to 14 has 15 frames.
        int firstFrame = 0, columns = 0, lastFrame = 0;
        std::string name, path;
        int rows = 0;
    };

    // Members are taken by position in key order, as the game reads the list.
    std::vector<AnimationRecord> ReadAnimationList()
    {
        // A missing file, broken JSON and a root that is not an object all give an empty list.
        // Tests then fail on their own check, either for an empty list or for a name that Find
        // does not return.
        std::ifstream file("Resources/JSON/Resources/ResourcesAnimations.json");
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        if (!file || !Json::parseFromStream(builder, file, &root, &errors) || !root.isObject())
            return {};
        std::vector<AnimationRecord> records;
        // JsonCpp iterates an object in sorted key order, not in the order of the text, and both
        // the entries here and the members below follow it.
        for (const Json::Value& entry : root)
        {
            // Copying the members into a vector gives them an index. Since the index comes from
            // the sorted keys, renaming a key in the file can move its value to another position.
            std::vector<Json::Value> m;
            for (const Json::Value& v : entry)
                m.push_back(v);
            // The size is tested first, so the index accesses after it are reached with exactly
            // seven members present.
            if (m.size() != 7 || !m[0].isInt() || !m[1].isInt() || !m[2].isInt() || !m[3].isNumeric() ||
                !m[4].isString() || !m[5].isString() || !m[6].isInt())
            {
                // This marks the test as failed but lets it go on, so one malformed entry does not
                // hide problems in the rest.
                ADD_FAILURE() << "animation entry with unexpected members: " << entry.toStyledString();
                continue;
            }
            // Member 3 is checked to be a number but not stored, hence the jump from m[2] to m[4].
            records.push_back({m[0].asInt(), m[1].asInt(), m[2].asInt(), m[4].asString(), m[5].asString(), m[6].asInt()});
        }
        return records;
    }

    // The cell a sprite animation shows for a column and row (both from 1; rows from the bottom).
    struct Cell
    {
        // Lower-left corner and size in pixels. The area runs up to but not including x0 + w and
        // y0 + h.
        int x0, y0, w, h;
    };
    // Columns and rows of the record must be at least 1, or the divisions fail. On a 128 by 384
    // sheet with 2 columns and 6 rows, column 2 of row 6 gives {64, 320, 64, 64}, the top right
    // cell.
    Cell CellAt(const Image& img, const AnimationRecord& r, int column, int row)
    {
        // Integer division drops a remainder: 100 pixels over 3 columns gives cells of 33 and
        // leaves the last pixel column out. The sheet test checks separately that nothing is left
        // over.
        const int cw = img.width / r.columns, ch = img.height / r.rows;
        return {(column - 1) * cw, (row - 1) * ch, cw, ch};
    }

    // Counts pixels whose alpha is above 32, so very faint traces such as a soft glow do not make
    // a cell look filled. Alpha 32 counts as nothing, 33 as one pixel. The cell must lie within
    // the picture.
    int OpaquePixels(const Image& img, Cell c)
    {
        int count = 0;
        for (int y = c.y0; y < c.y0 + c.h; ++y)
            for (int x = c.x0; x < c.x0 + c.w; ++x)
                count += img.At(x, y)[3] > 32;
        return count;
    }

    // The result is a sum over the cell, not an average, so it grows with the painted area as well
    // as with the colour. Totals are comparable between cells of the same size.
    double Brightness(const Image& img, Cell c)
    {
        double sum = 0;
        for (int y = c.y0; y < c.y0 + c.h; ++y)
            for (int x = c.x0; x < c.x0 + c.w; ++x)
            {
                const unsigned char* p = img.At(x, y);
                // The mean of the three channels is weighted by alpha, so colour hidden in
                // transparent pixels adds nothing. For (90, 120, 150) with alpha 51 the pixel adds
                // 120 * 51 / 255 = 24.
                sum += (p[0] + p[1] + p[2]) / 3.0 * p[3] / 255.0;
            }
        return sum;
    }

    // Returns the first match, or null when the name is absent. The pointer refers into the list
    // passed in, so that list has to outlive it and must not grow meanwhile.
    const AnimationRecord* Find(const std::vector<AnimationRecord>& list, const std::string& name)
    {
        for (const AnimationRecord& r : list)
            if (r.name == name)
                return &r;
        return nullptr;
    }
}

// Checks run from cheap to costly for each record: the numbers first, then the decoded size, then
// the contents of each frame's cell. A failed ASSERT ends the whole test, while a failed EXPECT
// lets the later records be checked.
TEST(GeneratedImages, EverySheetOfTheAnimationListDecodesIntoWholeCellsThatAllShowSomething)
{
    const std::vector<AnimationRecord> records = ReadAnimationList();
    ASSERT_FALSE(records.empty()) << "Resources/JSON/Resources/ResourcesAnimations.json is missing or empty";
    // One known picture is probed first, so that a build without generated images gives a single
    // clear message instead of a complaint about some sheet.
    ASSERT_TRUE(Load("Resources/Textures/Default.png").pixels) << "no generated images: build the generated_data target";
    std::map<std::string, int> seen;
    for (const AnimationRecord& r : records)
    {
        SCOPED_TRACE(r.name);
        // The count is raised before the comparison, so the first use of a name gives 1 and
        // passes, and a second gives 2 and fails.
        EXPECT_EQ(++seen[r.name], 1) << "the first record of a name hides the others";
        // These must be ASSERTs: the modulo, the divisions below and CellAt all divide by columns
        // and rows.
        ASSERT_GE(r.columns, 1);
        ASSERT_GE(r.rows, 1);
        ASSERT_GE(r.firstFrame, 0);
        ASSERT_LE(r.firstFrame, r.lastFrame);
        // Playback walks the cells from the top-left one; frames past the last cell read no picture.
        ASSERT_LT(r.lastFrame - r.firstFrame, r.columns * r.rows);
        const Image img = Load(r.path);
        ASSERT_TRUE(img.pixels) << r.path << " does not decode";
        // A remainder would mean that the cut between cells drifts away from the drawn pictures,
        // further with each column.
        EXPECT_EQ(img.width % r.columns, 0) << r.path;
        EXPECT_EQ(img.height % r.rows, 0) << r.path;
        // Counts from 0 whatever firstFrame is, because the first frame of a record sits in the
        // first cell of its sheet. The bound is inclusive, like lastFrame.
        for (int i = 0; i <= r.lastFrame - r.firstFrame; ++i)
        {
            // Frames run left to right and from the top row down, while rows count from the
            // bottom. With 3 columns and 2 rows, i = 0 gives column 1, row 2, and i = 4 gives
            // column 1 + 1 = 2, row 2 - 1 = 1.
            const Cell cell = CellAt(img, r, 1 + i % r.columns, r.rows - i / r.columns);
            // More than a hundredth of the cell has to be visible. For a 64 by 64 cell the limit
            // is 4096 / 100 = 40, so 41 pixels pass.
            EXPECT_GT(OpaquePixels(img, cell), cell.w * cell.h / 100) << "frame " << r.firstFrame + i << " is empty";
        }
    }
}

TEST(GeneratedImages, TheAnimationsTheGameNamesHaveTheirGrids)
{
    struct Case
    {
        const char* name;
        // Zero columns means that the grid is left open and only the frame numbers are checked.
        int columns, rows;
        int minFrames; // frames the game plays through
    };
    const Case cases[] = {
        {"LoadG", 0, 0, 2},         {"LoadingDots", 0, 0, 2},
        {"splash_anim", 0, 0, 15},  // the splash is removed when it shows frame 14
        {"sound_anim", 2, 6, 1},    {"sound_anim2", 2, 6, 1}, {"sound_anim3", 2, 6, 1},
        {"Checkpoint", 0, 0, 2},    {"ExitPortal", 0, 0, 2},  {"Water", 0, 0, 2},
        {"LoreJellyFolk", 3, 1, 3}, {"LoreClone", 3, 1, 3},   {"LoreShip", 2, 1, 2},
    };
    const std::vector<AnimationRecord> records = ReadAnimationList();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AnimationRecord* r = Find(records, c.name);
        // Without this stop the lines below would read through a null pointer. It also ends the
        // test, so names after a missing one are not looked at.
        ASSERT_NE(r, nullptr);
        if (c.columns)
        {
            EXPECT_EQ(r->columns, c.columns);
            EXPECT_EQ(r->rows, c.rows);
        }
        // One is added because both ends count: frames 0 to 14 make the 15 that splash_anim needs.
        EXPECT_GE(r->lastFrame - r->firstFrame + 1, c.minFrames);
        EXPECT_EQ(r->firstFrame, 0);
    }
}

// Volume bars show a level 0..10 by column 1 + level % 2 and row 6 - level / 2; the
// bars must read fuller as the level rises, and stay still between the menu's updates
// (a one-frame record), or the sheet would play over the level set.
TEST(GeneratedImages, VolumeBarsGrowBrighterWithEveryLevel)
{
    const std::vector<AnimationRecord> records = ReadAnimationList();
    for (const char* name : {"sound_anim", "sound_anim2", "sound_anim3"})
    {
        SCOPED_TRACE(name);
        const AnimationRecord* r = Find(records, name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->firstFrame, r->lastFrame);
        const Image img = Load(r->path);
        ASSERT_TRUE(img.pixels);
        // Brightness cannot be negative, so level 0 passes even when its bar is wholly dark.
        double previous = -1;
        for (int level = 0; level <= 10; ++level)
        {
            // Level 0 is column 1, row 6 (top left), level 7 is column 2, row 3, and level 10 is
            // column 1, row 1. The formula relies on the 2 by 6 grid that the grid test checks;
            // the twelfth cell is not used.
            const double b = Brightness(img, CellAt(img, *r, 1 + level % 2, 6 - level / 2));
            EXPECT_GT(b, previous) << "level " << level;
            previous = b;
        }
    }
}

// A lore sheet steps one column per picture; each picture must differ from the last.
TEST(GeneratedImages, LorePicturesDifferFromColumnToColumn)
{
    const std::vector<AnimationRecord> records = ReadAnimationList();
    for (const char* name : {"LoreJellyFolk", "LoreClone", "LoreShip"})
    {
        SCOPED_TRACE(name);
        const AnimationRecord* r = Find(records, name);
        ASSERT_NE(r, nullptr);
        const Image img = Load(r->path);
        ASSERT_TRUE(img.pixels);
        // Starts at 2 so that each picture has a left neighbour. Only neighbours are compared, by
        // total brightness, on row 1 because these sheets have a single row.
        for (int col = 2; col <= r->columns; ++col)
            EXPECT_NE(Brightness(img, CellAt(img, *r, col - 1, 1)), Brightness(img, CellAt(img, *r, col, 1)));
    }
}

// On the controls screen each action (gold) stands clear of the keys beside it (white):
// wider apart than the space between two words of the keys column.
TEST(GeneratedImages, TheControlsScreenKeepsItsColumnsApart)
{
    const Image img = Load("Resources/Textures/Menu/Controls/ControlsScreen.png");
    ASSERT_TRUE(img.pixels);
    // Blue tells the two colours apart: gold needs it below 140 and white above 200, so no pixel
    // counts as both.
    const auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 140; };
    const auto white = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    constexpr int WordSpace = 14; // a blank glyph and a letter gap, at the screen's text scale
    int rowsWithActions = 0;
    // The full width is larger than any gap that can be measured, so the first one found replaces
    // it.
    int narrowest = img.width;
    for (int y = 0; y < img.height; ++y)
    {
        // Minus one marks a row in which no gold has been seen, since 0 is a valid column.
        int goldRight = -1;
        // Later hits overwrite earlier ones, which leaves the rightmost gold pixel of the left
        // half. Gold in the right half is ignored.
        for (int x = 0; x < img.width / 2; ++x)
            if (gold(img.At(x, y)))
                goldRight = x;
        if (goldRight < 0)
            continue;
        // The first white pixel to the right of the action ends the search, so one row adds at
        // most one gap.
        for (int x = goldRight + 1; x < img.width; ++x)
            if (white(img.At(x, y)))
            {
                ++rowsWithActions;
                // Counts the columns strictly between the two: gold at 100 and white at 120 leave
                // 19.
                narrowest = std::min(narrowest, x - goldRight - 1);
                break;
            }
    }
    // Without this check a screen with no gold text would pass, because the gap would still be the
    // full width.
    EXPECT_GT(rowsWithActions, 0);
    // The comparison is strict, so with a word space of 14 the narrowest gap has to be at least 16
    // columns.
    EXPECT_GT(narrowest, WordSpace + 1) << "dark columns between an action and its keys";
}

TEST(GeneratedImages, EveryNamedTextureFileExistsWithItsSize)
{
    struct Case
    {
        const char* path;
        int width, height;
    };
    // Both path styles may stand here because Load converts them. A size changed in the generator
    // has to be changed here too, as width and height are compared exactly.
    const Case cases[] = {
        // Loaded by the renderer at start-up.
        {".\\Resources\\Textures\\Default.png", 32, 32},
        {".\\Resources\\Textures\\DefaultParticle.png", 64, 64},
        {".\\Resources\\Textures\\jelly.png", 256, 256},
        {".\\Resources\\Textures\\Menu\\Cursor.png", 64, 64},
        {".\\Resources\\Textures\\mira.png", 128, 128},
        // Splash and loading screens.
        {".\\Resources\\Textures\\Norvale_WES-TALMOR_WEB_WHITE.png", 512, 128},
        {".\\Resources\\Textures\\TorvelinLogo_Fondo_Negro.png", 256, 256},
        {".\\Resources\\Textures\\fondo_menu.png", 512, 288},
        {".\\Resources\\Textures\\press_start.png", 320, 96},
        {".\\Resources\\Textures\\Loading\\LoadBack.png", 512, 320},
        {".\\Resources\\Textures\\Loading\\LoadText.png", 320, 64},
        // The hero's water splash.
        {".\\Resources\\Textures\\Additional\\WaterSplashSpriteSheet.png", 512, 512},
        // Pause menu.
        {".\\Resources\\Textures\\Menu\\GeneralButtons\\PassedByButton.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\GeneralButtons\\SelectedButton.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\GeneralButtons\\RESUME.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\GeneralButtons\\OPTIONS.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\GeneralButtons\\MAIN MENU.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\GeneralButtons\\EXIT.png", 320, 128},
        {".\\Resources\\Textures\\Pause menu\\GeneralButtons\\AreYouSure.png", 352, 260},
        {".\\Resources\\Textures\\Pause menu\\GeneralButtons\\YES.png", 320, 128},
        {".\\Resources\\Textures\\Pause menu\\GeneralButtons\\NO.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\RESOLUTION.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\SOUND.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\960.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\1280.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\1920.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\FullScreen.png", 320, 128},
        {".\\Resources\\Textures\\Menu\\Options\\altavoz.png", 128, 128},
        {".\\Resources\\Textures\\Menu\\Options\\ALTAVOZ BRILLO.png", 128, 128},
        {".\\Resources\\Textures\\Menu\\Options\\sonido.png", 128, 128},
        {".\\Resources\\Textures\\Menu\\Options\\sonidoglow.png", 128, 128},
        {".\\Resources\\Textures\\Menu\\Options\\muteado.png", 128, 128},
        {".\\Resources\\Textures\\Menu\\Options\\muteadoglow.png", 128, 128},
        {".\\Resources\\Textures\\Menu\\Options\\Music.png", 432, 40},
        {".\\Resources\\Textures\\Menu\\Options\\SoundEffects.png", 432, 40},
        {".\\Resources\\Textures\\Menu\\Options\\GeneralSound.png", 432, 40},
        {".\\Resources\\Textures\\Pause menu\\Options\\Vsync.png", 256, 80},
        {".\\Resources\\Textures\\Pause menu\\Options\\Boton.png", 128, 128},
        {".\\Resources\\Textures\\Pause menu\\Options\\Boton con tick.png", 128, 128},
        {".\\Resources\\Textures\\Pause menu\\Options\\Boton iluminado.png", 128, 128},
        {".\\Resources\\Textures\\Pause menu\\Options\\Minus.png", 128, 128},
        {".\\Resources\\Textures\\Pause menu\\Options\\Plus.png", 128, 128},
        {".\\Resources\\Textures\\Pause menu\\Options\\minus 2.png", 128, 128},
        {".\\Resources\\Textures\\Pause menu\\Options\\Plus 2.png", 128, 128},
        // Named by level and archetype files: shots, front-end screens, level art.
        {"Resources/Textures/Bullets/balas.png", 64, 64},
        {"Resources/Textures/Bullets/powerfullShot.png", 128, 128},
        {"Resources/Textures/Bullets/balas antiplim.png", 128, 64},
        {"Resources/Textures/Bullets/Bullet Boss.png", 128, 64},
        {"Resources/Textures/Menu/GeneralButtons/START GAME.png", 320, 128},
        {"Resources/Textures/Menu/GeneralButtons/SELECT LEVEL.png", 320, 128},
        {"Resources/Textures/Menu/GeneralButtons/CONTROLS.png", 320, 128},
        {"Resources/Textures/Menu/GeneralButtons/CREDITS.png", 320, 128},
        {"Resources/Textures/Menu/GeneralButtons/EXTRAS.png", 320, 128},
        {"Resources/Textures/Menu/GeneralButtons/MENU.png", 320, 128},
        {"Resources/Textures/Menu/Options/TitleSound.png", 384, 64},
        {"Resources/Textures/Menu/Options/TitleResolution.png", 384, 64},
        {"Resources/Textures/Menu/Options/TitleMaster.png", 384, 64},
        {"Resources/Textures/Menu/MenuBackground.png", 512, 288},
        {"Resources/Textures/Menu/PlimTitle.png", 512, 192},
        {"Resources/Textures/Menu/LevelSelect/LevelSelectBackground.png", 512, 288},
        {"Resources/Textures/Menu/LevelSelect/Tutorial.png", 160, 128},
        {"Resources/Textures/Menu/LevelSelect/Level1_1.png", 160, 128},
        {"Resources/Textures/Menu/LevelSelect/Level1_2.png", 160, 128},
        {"Resources/Textures/Menu/LevelSelect/Level2_1.png", 160, 128},
        {"Resources/Textures/Menu/LevelSelect/Level2_2.png", 160, 128},
        {"Resources/Textures/Menu/LevelSelect/MenuButton.png", 224, 128},
        {"Resources/Textures/Menu/Controls/ControlsScreen.png", 512, 288},
        {"Resources/Textures/Menu/Credits/CreditsScreen.png", 512, 288},
        {"Resources/Textures/Backgrounds/SkyForest.png", 512, 256},
        {"Resources/Textures/Backgrounds/SkyCaves.png", 512, 256},
        {"Resources/Textures/Backgrounds/MountainsFar.png", 512, 256},
        {"Resources/Textures/Backgrounds/HillsMid.png", 512, 256},
        {"Resources/Textures/Backgrounds/FoliageNear.png", 512, 128},
        {"Resources/Textures/Backgrounds/CrystalsFar.png", 512, 256},
        {"Resources/Textures/Backgrounds/RocksMid.png", 512, 256},
        {"Resources/Textures/World/Ground.png", 256, 64},
        {"Resources/Textures/World/GroundBlock.png", 128, 128},
        {"Resources/Textures/World/Wall.png", 64, 256},
        {"Resources/Textures/World/Platform.png", 256, 48},
        {"Resources/Textures/World/Ground2.png", 256, 64},
        {"Resources/Textures/World/GroundBlock2.png", 128, 128},
        {"Resources/Textures/World/Wall2.png", 64, 256},
        {"Resources/Textures/World/Platform2.png", 256, 48},
        {"Resources/Textures/World/Spikes.png", 128, 64},
        {"Resources/Textures/World/Props/Tree.png", 256, 256},
        {"Resources/Textures/World/Props/Bush.png", 128, 64},
        {"Resources/Textures/World/Props/Rock.png", 128, 96},
        {"Resources/Textures/World/Props/Crystal.png", 96, 128},
        {"Resources/Textures/World/Props/Sign.png", 128, 128},
        {"Resources/Textures/World/Props/Mushroom.png", 128, 128},
        {"Resources/Textures/Tutorial/Ship.png", 512, 256},
        {"Resources/Textures/Tutorial/ShipDoor.png", 64, 128},
        {"Resources/Textures/Tutorial/ShipBack.png", 256, 256},
        {"Resources/Textures/Tutorial/ShipFront.png", 256, 256},
        {"Resources/Textures/Tutorial/Planet.png", 256, 256},
        {"Resources/Textures/Lore/LoreStone.png", 256, 192},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const Image img = Load(c.path);
        // Ends the test at the first file that fails to load, whereas a wrong size or a blank
        // picture lets the remaining files be checked.
        ASSERT_TRUE(img.pixels) << "missing or not a PNG (the generated_data target writes it)";
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.height);
        // The braces build a Cell that spans the whole picture. A single pixel with alpha above 32
        // is enough to pass.
        EXPECT_GT(OpaquePixels(img, {0, 0, img.width, img.height}), 0) << "the picture is blank";
    }
}

// The level-change fade tints "Default" black and raises its alpha: a texture with any
// transparency would leave the old level showing through.
TEST(GeneratedImages, TheDefaultTextureIsOpaqueWhite)
{
    const Image img = Load("Resources/Textures/Default.png");
    ASSERT_TRUE(img.pixels);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const unsigned char* p = img.At(x, y);
            // ASSERT stops at the first bad pixel; EXPECT would print a message for each of them.
            ASSERT_EQ(p[3], 255) << x << "," << y;
            // The bitwise AND is 255 only if all three channels are 255, since any cleared bit in
            // one clears it in the result: 255 & 254 & 255 = 254.
            ASSERT_EQ(p[0] & p[1] & p[2], 255) << x << "," << y;
        }
}
