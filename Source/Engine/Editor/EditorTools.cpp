#include "Engine/Editor/EditorTools.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectFactory.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using Engine::GameObject;

namespace EditorTools
{
    namespace
    {
        // Engine resources and the object itself are not components an editor user adds.
        const char* const NotAddable[] = {"GameObject", "LoadedSounds", "Mesh", "Shader", "Texture", "Viewport",
                                          "DebugRenderer"};

        constexpr float SlowZoom = 1.0f;
        constexpr float FastZoom = 10.0f;
    }

    std::string ToUpperCopy(const std::string& text)
    {
        std::string upper = text;
        // The parameter is unsigned char because toupper is undefined for negative values, which a
        // plain char can hold for bytes outside ASCII. The conversion goes byte by byte.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        return upper;
    }

    bool MatchesFilter(const std::string& text, const std::string& filter)
    {
        return filter.empty() || ToUpperCopy(text).find(ToUpperCopy(filter)) != std::string::npos;
    }

    std::vector<GameObject*> FilterObjects(const std::vector<GameObject*>& objects, const std::string& nameFilter,
                                           const std::string& tagFilter)
    {
        std::vector<GameObject*> shown;
        // The tag test is exact, case included, while the two filters ignore case and must both
        // match. The list must hold no null pointers, as each entry is read unchecked.
        for (GameObject* object : objects)
            if (object->tag != "NoSave" && MatchesFilter(object->name, nameFilter) &&
                MatchesFilter(object->tag, tagFilter))
                shown.push_back(object);
        return shown;
    }

    std::vector<std::string> AddableComponents(const std::string& filter)
    {
        std::vector<std::string> types;
        for (const auto& entry : ObjectFactory::Creators())
        {
            const std::string& type = entry.first;
            // The type is a std::string, so this compares text and not the addresses of the
            // literals.
            const bool excluded = std::any_of(std::begin(NotAddable), std::end(NotAddable),
                                              [&](const char* name) { return type == name; });
            if (!excluded && MatchesFilter(type, filter))
                types.push_back(type);
        }
        return types;
    }

    bool CanRemoveComponent(const std::string& typeName)
    {
        return typeName != "ATransformComp" && typeName != "RigidBody";
    }

    std::vector<std::string> RemovableComponents(const GameObject* object, const std::string& filter)
    {
        std::vector<std::string> types;
        if (!object)
            return types;
        for (const auto& entry : object->components)
            if (CanRemoveComponent(entry.first) && MatchesFilter(entry.first, filter))
                types.push_back(entry.first);
        return types;
    }

    void RemoveComponent(GameObject* object, const std::string& typeName)
    {
        if (!object)
            return;
        object->RemoveComponent(typeName);
        object->TakeAsAuthored(typeName); // gone for good, also from the saved level
    }

    std::vector<std::string> SortedComponentNames(const GameObject* object)
    {
        std::vector<std::string> names;
        if (!object)
            return names;
        for (const auto& entry : object->components)
            names.push_back(entry.first);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Finds out whether the author changed anything by comparing the component's JSON before and
    // after its inspector runs. An edit that WriteJson does not put out therefore goes unnoticed.
    void InspectAsAuthor(GameObject* object, const std::string& typeName)
    {
        Engine::Component* component = object ? object->FindComponent(typeName) : nullptr;
        if (!component)
            return;
        // Most components already save as they stand: no need to compare sections.
        if (object->SavedAsItStands(typeName))
        {
            component->Inspect();
            return;
        }
        // The snapshot has to be taken before Inspect, which may edit the component in the same
        // call.
        Json::Value before;
        component->WriteJson(before);
        component->Inspect();
        // The inspector may have taken the component away (it lives until the frame ends).
        if (object->FindComponent(typeName) != component)
            return;
        Json::Value after;
        component->WriteJson(after);
        if (after != before)
            object->TakeAsAuthored(typeName);
    }

    bool IsPickable(const GameObject* object)
    {
        return object && object->transform && object->tag != "NoSave" && !object->FindComponent("Camera");
    }

    bool IsUnderPointer(const GameObject* object, glm::vec2 p)
    {
        if (!object || !object->transform)
            return false;
        const glm::vec3& c = object->transform->worldPosition;
        const glm::vec3& s = object->transform->worldScale;
        // Half sizes are made positive so that a mirrored object with a negative scale can still
        // be hit. With centre x 10 and scale x -4 the half width is 2, so x must lie between 8 and
        // 12, and 8 itself misses. A zero scale is never hit, and rotation is not taken into
        // account.
        const float hx = std::fabs(s.x / 2.0f), hy = std::fabs(s.y / 2.0f);
        return c.x - hx < p.x && p.x < c.x + hx && c.y - hy < p.y && p.y < c.y + hy;
    }

    // The result keeps the order of the input, which FrontmostUnselected relies on to settle equal
    // depths.
    std::vector<GameObject*> ObjectsUnderPointer(const std::vector<GameObject*>& objects, glm::vec2 pointer)
    {
        std::vector<GameObject*> under;
        for (GameObject* object : objects)
            if (IsPickable(object) && IsUnderPointer(object, pointer))
                under.push_back(object);
        return under;
    }

    bool IsSelectedByName(const GameObject* object, const std::vector<GameObject*>& selection)
    {
        // Comparing names means that selecting one of two objects with the same name marks both as
        // selected. Null entries in the selection are skipped, but the object itself must not be
        // null.
        return std::any_of(selection.begin(), selection.end(),
                           [&](const GameObject* selected) { return selected && selected->name == object->name; });
    }

    // Because selected objects are left out, adding the result to the selection makes the next
    // call return the object behind it. Each object needs a transform, which ObjectsUnderPointer
    // already ensures.
    GameObject* FrontmostUnselected(const std::vector<GameObject*>& under, const std::vector<GameObject*>& selection)
    {
        GameObject* best = nullptr;
        for (GameObject* object : under)
        {
            if (IsSelectedByName(object, selection))
                continue;
            if (!best || object->transform->localPosition.z > best->transform->localPosition.z)
                best = object;
        }
        return best;
    }

    float SnapSteps(float offset, float step)
    {
        // Taking off a half and rounding up gives the nearest whole number with halves going down:
        // for a step of 10, an offset of 25 gives 2, 26 gives 3 and -25 gives -3. std::round would
        // turn 2.5 into 3. The step must not be zero.
        return std::ceil(offset / step - 0.5f);
    }

    // Snapping applies to the distance moved, not to the final position. With a step of 10, an
    // offset of (26, -25) becomes (30, -30), so an object at x 3 lands on 33 and not on a multiple
    // of 10. The zero test also keeps SnapSteps from dividing by zero.
    glm::vec2 LoneMoveOffset(glm::vec2 offset, bool snapEnabled, float snapOffset)
    {
        if (!snapEnabled || snapOffset == 0.0f)
            return offset;
        return glm::vec2(SnapSteps(offset.x, snapOffset) * snapOffset, SnapSteps(offset.y, snapOffset) * snapOffset);
    }

    glm::vec2 SelectionCentre(const std::vector<GameObject*>& selection)
    {
        glm::vec2 sum(0.0f);
        int count = 0;
        for (const GameObject* object : selection)
        {
            if (!object || !object->transform)
                continue;
            sum += glm::vec2(object->transform->worldPosition);
            ++count;
        }
        // With no usable object the sum is still zero and is returned as it is, which avoids
        // dividing by zero.
        return count ? sum / static_cast<float>(count) : sum;
    }

    // Each axis takes its own part of the drag: a press scale of (100, 50) dragged by (20, -10)
    // becomes (120, 40). Nothing limits the result, so a long drag can take it through zero to a
    // negative scale.
    glm::vec2 FreeScale(glm::vec2 pressScale, glm::vec2 drag)
    {
        return pressScale + drag;
    }

    bool UniformScale(glm::vec2 pressScale, glm::vec2 drag, glm::vec2& scale)
    {
        const float length = std::sqrt(pressScale.x * pressScale.x + pressScale.y * pressScale.y);
        // Written as a negated comparison so that NaN is refused along with zero. The output is
        // left untouched, and the division below never sees a zero length.
        if (!(length > 0.0f))
            return false;
        const glm::vec2 unit = pressScale / length;
        const glm::vec2 dragged = pressScale + drag;
        const float k = unit.x > unit.y ? dragged.x : dragged.y;
        scale = k * unit;
        return true;
    }

    float Rotate(float pressRotation, float dragX)
    {
        return pressRotation + dragX;
    }

    float ZoomStep(bool fast)
    {
        return fast ? FastZoom : SlowZoom;
    }

    bool Zoom(float& scale, float delta)
    {
        const float zoomed = scale + delta;
        // A step that would reach zero is refused whole, not shortened: at scale 5 a fast step of
        // -10 changes nothing, while a slow step of -1 gives 4. The negated test refuses NaN too.
        if (!(zoomed > 0.0f))
            return false;
        scale = zoomed;
        return true;
    }

    glm::vec2 PanPosition(glm::vec2 cameraPosition, glm::vec2 panStart, glm::vec2 pointer)
    {
        // With the camera at x 100, a grabbed point at 130 and the pointer now at 150, the camera
        // goes to 80. The pointer, still 50 to the right of the camera, is then over 130 again.
        return cameraPosition + panStart - pointer;
    }
}
