#pragma once

// The rectangle of a trigger area as recorded on entry, from the area's centre and
// its collider's full width and height.
struct TriggerBox
{
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    void Record(float cx, float cy, float width, float height)
    {
        top = cy + height / 2;
        bottom = cy - height / 2;
        left = cx - width / 2;
        right = cx + width / 2;
    }
};
