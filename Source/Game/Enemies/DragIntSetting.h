#pragma once

// An integer setting edited in the inspector through a float drag field (speed 0.01,
// no limits, shown with "%.0f") and stored back truncated.
void DragIntSetting(const char* label, int& value);
