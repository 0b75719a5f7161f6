#pragma once

// A tint: red, green, blue, alpha. Stored in files as "Ar", "Bg", "Cb", "Da" so
// that the sorted keys read in channel order.
struct ColorRGBA
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};
