// Volume levels on the bar sheets: which level a group volume shows, and which cell of
// the 2 x 6 sheet each level is.
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Game/Menus/VolumeBar.h"

#include <gtest/gtest.h>

#include <memory>

// Checks both halves of a volume bar: VolumeBarLevel turns a float volume into a level from 0 to
// 10, and SetVolumeBarLevel writes that level's column and row into a sprite's Animation.
TEST(VolumeBar, LevelOfAVolumeIsItsTenthsRoundedUpWithoutTheStepDrift)
{
    struct Case
    {
        float volume;
        int level;
    };
    const Case cases[] = {
        {0.0f, 0},        {-7.45e-8f, 0},  {0.05f, 1},        {0.1f, 1},   {0.32f, 4},
        {0.35f, 4},       {0.7f, 7},       {0.70000005f, 7},  {0.8000001f, 8},
        {0.9000001f, 9},  {1.0f, 10},      {1.0000001f, 10},  {1.05f, 10},  {3.0f, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeBarLevel(c.volume), c.level) << c.volume;

    // Ten steps of 0.1 from silence show the ten levels in turn.
    float volume = 0.0f;
    // After seven additions the sum is about 0.70000005, which a plain round-up of the tenths
    // would show as level 8.
    for (int step = 1; step <= 10; ++step)
    {
        volume += 0.1f;
        EXPECT_EQ(VolumeBarLevel(volume), step) << volume;
    }
}

TEST(VolumeBar, EachLevelHasItsCellAndOtherLevelsChangeNothing)
{
    Engine::Sprite bar;
    bar.animation = std::make_unique<Engine::Animation>();
    Engine::Animation& cell = *bar.animation;
    // Cells count from 1 and the levels climb in pairs from the bottom row: level 7 is odd, so
    // column 2, and its row is 6 - 7 / 2 = 3.
    const int columns[] = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    const int rows[] = {6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1};
    for (int level = 0; level <= 10; ++level)
    {
        SetVolumeBarLevel(level, &bar);
        EXPECT_EQ(cell.column, columns[level]) << "level " << level;
        EXPECT_EQ(cell.row, rows[level]) << "level " << level;
    }
    // A known cell is set first, so that an ignored level can be told from one that writes.
    SetVolumeBarLevel(7, &bar);
    for (int outside : {-1, 11, 100})
    {
        SetVolumeBarLevel(outside, &bar);
        EXPECT_EQ(cell.column, 2);
        EXPECT_EQ(cell.row, 3);
    }

    Engine::Sprite plain;
    SetVolumeBarLevel(3, &plain);
    EXPECT_EQ(plain.animation, nullptr);
    SetVolumeBarLevel(3, nullptr);
}
