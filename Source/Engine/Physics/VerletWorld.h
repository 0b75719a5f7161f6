#pragma once
// The soft-body sandbox of the blob test rooms: rings of Verlet points in numbered
// groups, a point dragged by the mouse, and a touch mode that decides what two
// groups do when they meet. Not a component: the rooms fill it, step it and draw it.
#include "Engine/Physics/Blob/PointConstrain.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

class VerletWorld
{
public:
    // Touch modes.
    enum TouchMode { Merge = 0, Weld = 1, WeldAndLinkMiddles = 2, FreezeGravity = 3, ClearFlags = 4 };

    static constexpr float TimeStep = 0.016666f;
    static constexpr float Gravity = -9.8f;
    static constexpr float DragForce = 500.0f;
    static constexpr float PickRadius = 1000.0f;
    static constexpr float TouchDistance = 1.0f;
    static constexpr int RelaxationPasses = 6;
    static constexpr float MinX = -31.0f, MaxX = 31.0f, MinY = -17.0f, MaxY = 17.0f;
    static constexpr int MaxRingPoints = 1000;
    static constexpr int CentredRingPoints = 40;
    static constexpr float CentreMass = 40.0f;
    static constexpr float MergedRingRadius = 8.0f;

    // Takes ownership of the point; the group is made when missing.
    static void AddPoint(CVerletPoint* point, int group);
    static CVerletPoint* NewPoint(glm::vec2 position, int group);
    // n points on a circle, each linked rigidly to its next three neighbours, in a new
    // group. Counts above MaxRingPoints are cut to it; 0 or less makes nothing.
    static void CreateRing(int count, float x, float y, float radius);
    // A heavy centre and 40 ring points, with springy spokes between them.
    static void CreateRingWithCenter(float x, float y, float minimum, float radius, float halfMaximum, float stiffness);

    static void Step();
    static void UpdateMousePosition();
    static void PickPoint();
    static void HandleTouches();

    // Deletes the group's points (with their links); the group stays, empty.
    static void RemoveGroup(int group);
    static void Clear();

    using PointList = std::vector<std::unique_ptr<CVerletPoint>>;
    // Iterated in ascending key order. A new ring's key is the number of groups.
    static std::map<int, PointList> groups;
    // Only compared, never followed: deleting the point clears it.
    static CVerletPoint* pickedPoint;
    static bool dragging;
    static glm::vec2 mouseWorldPosition;
    static int touchMode;
    static bool resetVelocities;
    static bool gravityOff;

private:
    static void ApplyForcesAndIntegrate();
    static void Relax();
    static void ForgetPicked(const PointList& points);
};
