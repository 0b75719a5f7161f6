#pragma once
// Debug drawing of the Verlet world for the blob test rooms.

// Every point as a small circle, then every link of that point, groups in key order.
void DrawVerletParticles();
// The four sides of the rectangle: top, right, left, bottom.
void DrawDebugRect(float bottom, float top, float left, float right);
