#pragma once
// The editor's sums and lists, kept apart from the GUI so they run without a window.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
}

namespace EditorTools
{
    // --- Lists and filters -----------------------------------------------------------

    std::string ToUpperCopy(const std::string& text);
    // Case-blind substring test; an empty filter matches everything.
    bool MatchesFilter(const std::string& text, const std::string& filter);
    // The objects the "Select Object:" list shows, in list order: never "NoSave".
    std::vector<Engine::GameObject*> FilterObjects(const std::vector<Engine::GameObject*>& objects,
                                                   const std::string& nameFilter, const std::string& tagFilter);
    // Registered types the "Add Component:" list offers, in factory-key order.
    std::vector<std::string> AddableComponents(const std::string& filter);
    // Components use their object's transform and body without asking whether they
    // are there, so these two stay for the object's life.
    bool CanRemoveComponent(const std::string& typeName);
    // The object's removable components matching the filter, in the object's order.
    std::vector<std::string> RemovableComponents(const Engine::GameObject* object, const std::string& filter);
    // What the "Remove Component:" list does on a click: the component is shut down and
    // taken out, and it stays out of the saved level.
    void RemoveComponent(Engine::GameObject* object, const std::string& typeName);
    // The object's component type names in byte order (the inspector headers).
    std::vector<std::string> SortedComponentNames(const Engine::GameObject* object);
    // Runs the component's inspector. What the author changes there is saved as it
    // stands from then on, even in a part the game made or one whose start-up values a
    // level save would otherwise keep.
    void InspectAsAuthor(Engine::GameObject* object, const std::string& typeName);

    // --- Picking ---------------------------------------------------------------------

    // Live, with a transform, no "Camera" and not tagged "NoSave".
    bool IsPickable(const Engine::GameObject* object);
    // Strictly inside the rectangle of the object's world position and |world scale|.
    bool IsUnderPointer(const Engine::GameObject* object, glm::vec2 pointer);
    std::vector<Engine::GameObject*> ObjectsUnderPointer(const std::vector<Engine::GameObject*>& objects,
                                                         glm::vec2 pointer);
    // An object counts as selected when a selected object bears its name.
    bool IsSelectedByName(const Engine::GameObject* object, const std::vector<Engine::GameObject*>& selection);
    // Of the objects under the pointer not yet selected, the one with the greatest
    // local z (the earliest on equal z); none when all are selected.
    Engine::GameObject* FrontmostUnselected(const std::vector<Engine::GameObject*>& under,
                                            const std::vector<Engine::GameObject*>& selection);

    // --- Transform tools -------------------------------------------------------------

    // The nearest whole number of steps; an exact half goes down.
    float SnapSteps(float offset, float step);
    // Where a lone object moves for a pointer offset (pointer - position): on the
    // pointer, or by whole snap steps when snapping is on with a non-zero step.
    glm::vec2 LoneMoveOffset(glm::vec2 offset, bool snapEnabled, float snapOffset);
    // The mean of the objects' world positions (objects without transform skipped).
    glm::vec2 SelectionCentre(const std::vector<Engine::GameObject*>& selection);
    glm::vec2 FreeScale(glm::vec2 pressScale, glm::vec2 drag);
    // Keeps the press scale's proportions; false for a zero-size press scale.
    bool UniformScale(glm::vec2 pressScale, glm::vec2 drag, glm::vec2& scale);
    float Rotate(float pressRotation, float dragX);

    // --- Camera ----------------------------------------------------------------------

    // Keypad zoom: 10 per frame with Ctrl or keypad Enter, else 1.
    float ZoomStep(bool fast);
    // False (scale unchanged) when the result would be zero or less.
    bool Zoom(float& scale, float delta);
    // The camera position that keeps the world point grabbed at the press under the
    // pointer.
    glm::vec2 PanPosition(glm::vec2 cameraPosition, glm::vec2 panStart, glm::vec2 pointer);
}
