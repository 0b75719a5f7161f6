#pragma once
#include "Engine/Core/Component.h"

#include <string>

struct AnimationData;

namespace Engine
{
    // Playback over one sprite-sheet record. Rows count from the bottom of the sheet
    // (1 = bottom row); columns from the left (1 = first). Gameplay reads and writes
    // frame, row, column, paused, loop and finished directly.
    class Animation : public Component
    {
    public:
        // Seconds per frame once initialised.
        static constexpr float DefaultDelay = 0.14f;
        // Animations step by a fixed frame time, whatever the frame really took.
        static constexpr float FixedStep = 0.016f;

        // Restarts at the record's first frame; without a record the animation stays inert.
        void Initialize() override;
        void Update() override;
        void Advance();

        std::string name;
        AnimationData* record = nullptr;
        int frame = 0;
        int row = 0;
        int column = 0;
        float delay = 0.0f;
        float timer = 0.0f;
        unsigned char paused = 0;
        unsigned char finished = 0;
        unsigned char loop = 0;
    };
}
