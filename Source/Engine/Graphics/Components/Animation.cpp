/*
 * Steps a component through its sprite-sheet record one frame at a time, from the top row down,
 * while Update decides whether playback may run and when it ends.
 */
#include "Engine/Graphics/Components/Animation.h"

#include "Engine/Core/ResourceClasses/TextureLoader.h"

namespace Engine
{
    void Animation::Initialize()
    {
        if (!record)
            return;
        row = record->rows;
        column = 1;
        frame = record->firstFrame;
        timer = 0.0f;
        delay = DefaultDelay;
        finished = 0;
        loop = 1;
    }

    void Animation::Advance()
    {
        if (!record)
            return;
        timer += FixedStep;
        if (timer < delay)
            return;
        frame += 1;
        column += 1;
        timer = 0.0f;
        if (frame > record->lastFrame)
        {
            frame = record->firstFrame;
            row = record->rows;
            column = 1;
        }
        else if (record->rows > 1 && column > record->columns)
        {
            // With 4 columns, column 5 becomes column 1 of the row below. Rows count from the
            // bottom, so down is minus one.
            row -= 1;
            column = 1;
        }
    }

    void Animation::Update()
    {
        if (paused || finished || !record)
            return;
        Advance();
        if (!loop && frame == record->lastFrame)
            finished = 1;
    }
}
