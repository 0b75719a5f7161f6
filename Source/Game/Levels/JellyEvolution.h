#pragma once
#include "Engine/Core/GameState.h"
#include "Game/Levels/Experiments/ShapePartition.h"

#include <memory>

namespace Engine
{
    class ATransformComp;
}

// The jelly evolution test room. Its level file is "JellyEvolution". It plays with
// rings in the Verlet world (merging, welding, dragging with the mouse) and shows
// the ring's outline split into convex pieces or triangles.
class JellyEvolution : public Engine::GameState
{
public:
    JellyEvolution();
    ~JellyEvolution() override;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    // The room's keys (U, I and the keypad); nothing while input is locked.
    void HandleKeys();
    // The outline becomes every Verlet point's position; the pieces are emptied.
    void CollectBlobPoints();

    bool step = false;
    bool particles = true;
    bool convex = false;
    bool triangles = false;
    std::unique_ptr<Engine::ATransformComp> outline;
    ShapePieces pieces;

    // The starting blob: a ring of 40 around a heavy centre.
    static constexpr float BlobMinimum = 2.0f;
    static constexpr float BlobRadius = 5.0f;
    static constexpr float BlobHalfMaximum = 8.0f;
    static constexpr float BlobStiffness = 0.0f;
    // The plain ring of the split views and keypad 2.
    static constexpr int RingPoints = 40;
    static constexpr float RingRadius = 8.0f;
    // The two rings of a touch test.
    static constexpr int TestRingPoints = 20;
    static constexpr float TestRingRadius = 4.0f;

private:
    void MakeBlob();
    void MakePlainRing();
    void StartTwoRingTest(int touchMode);
    void ShowSplit(bool (*split)(const Engine::ATransformComp&, ShapePieces&));
    void ReturnToMenu();
};
