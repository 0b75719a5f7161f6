#pragma once
// The most of each thing a skeleton or atlas file may hold. Every count here
// scales a loop, an allocation or a draw, so a file past one is refused with a
// line naming the count. Our largest skeletons (the generator's output) have
// 11 bones, 10 slots, 3 skins, 16 attachments, 19 animations of at most 8
// timelines, 13 keys per timeline, 4-vertex meshes and 4-point clips in files of
// under 40 KB; the limits sit far above that and above what hand-made art needs.
#include <cstddef>

namespace skel::limits
{
    constexpr size_t MaxBones = 512;
    constexpr size_t MaxSlots = 512;
    constexpr size_t MaxSkins = 64;
    // Over all skins together.
    constexpr size_t MaxAttachments = 4096;
    // A mesh over more than 1024 vertices is read but never drawn.
    constexpr size_t MaxMeshVertices = 4096;
    // Twice what any drawable mesh needs (a triangulation of 1024 points has fewer
    // than 2048 triangles); every triangle is drawn every frame.
    constexpr size_t MaxMeshTriangles = 4096;
    // Over all meshes together: the most a skeleton can draw per frame unclipped.
    constexpr size_t MaxSkeletonTriangles = 16384;
    constexpr size_t MaxClippingPoints = 64;
    // Clipping one triangle against a clip of n points can make n + 1 triangles, so
    // what clipping makes in one frame is bounded on its own: twice the most a
    // skeleton draws unclipped.
    constexpr size_t MaxClippedTrianglesPerFrame = 32768;
    constexpr size_t MaxAnimations = 512;
    constexpr size_t MaxTimelines = 1024;  // per animation
    constexpr size_t MaxKeys = 1024;       // per timeline
    // Every number, text and container of the file: what the JSON tree costs in memory
    // (about 100 bytes each) before any count above can be looked at.
    constexpr size_t MaxSkeletonJsonValues = 262144;

    constexpr size_t MaxAtlasPages = 16;
    constexpr size_t MaxAtlasRegions = 2048;
    constexpr size_t MaxAtlasJsonValues = 65536;

    // Any other list or object of either file (a bone, a key, an attachment's fields).
    constexpr size_t MaxOtherEntries = 64;
}
