#include "Engine/Physics/SoftBodies.h"

void RegisterBlobCreators() {}
void UpdateBlobs() {}
