#include "Engine/Graphics/Camera.h"

#include "Engine/Graphics/GLState.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include <algorithm>

namespace Engine
{
    namespace
    {
        // A camera made at run time (no file section) stands here and shows this many units.
        constexpr float DefaultCameraZ = 10.0f;
        constexpr float DefaultCameraScale = 60.0f;

        // The screen variables stand in when there is no window; otherwise SDL overwrites them
        // with the real size.
        void PlatformWindowSize(int& width, int& height)
        {
            width = ScreenWidth;
            height = ScreenHeight;
            if (Window::window)
                SDL_GetWindowSize(Window::window, &width, &height);
        }

        // The factory may give nothing or an object of another type. The cast then yields null,
        // the stray object is deleted (deleting null does nothing) and a plain Viewport takes its
        // place.
        std::unique_ptr<Viewport> NewViewport()
        {
            FBase* made = ObjectFactory::Create("Viewport");
            std::unique_ptr<Viewport> viewport(dynamic_cast<Viewport*>(made));
            if (!viewport)
            {
                delete made;
                viewport = std::make_unique<Viewport>();
            }
            return viewport;
        }

        // A sprite without a transform sorts as if it stood at depth 0.
        float LocalZ(const Sprite* renderable)
        {
            return renderable->transform ? renderable->transform->localPosition.z : 0.0f;
        }
    }

    // ResetViewport and ScreenToWorld ask for the window size through this pointer, so pointing it
    // at another function changes both.
    void (*Camera::windowSize)(int& width, int& height) = &PlatformWindowSize;

    Viewport::Viewport()
        : right(float(ScreenWidth))
        , top(float(ScreenHeight))
    {
    }

    // Makes this the current camera and puts it into the world space. The transform is taken from
    // the owner early, because the defaults below need it, and looked up again by name at the end.
    void Camera::Initialize()
    {
        if (!transform && owner)
            transform = owner->transform;
        isHud = 0;
        RenderLayer = 0;
        GraphicsManager::currentCamera = this;
        // ReadJson always creates a viewport, so a camera read from a file skips this block and
        // keeps its own position and scale. Shutdown drops the viewport, so a camera started again
        // without a new read gets the defaults.
        if (!viewport)
        {
            viewport = NewViewport();
            SetViewport(ScreenWidth, ScreenHeight);
            if (transform)
                transform->localPosition = glm::vec3(0.0f, 0.0f, DefaultCameraZ);
            ScaleModication = DefaultCameraScale;
        }
        // Every camera that starts is a world camera, whatever Space its file gave it.
        Space = isHud;
        GraphicsManager::RegisterCamera(this);
        if (owner)
            transform = dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp"));
    }

    void Camera::Shutdown()
    {
        // Only the slots that hold this camera are emptied: another camera may own them.
        if (GraphicsManager::worldCamera == this)
            GraphicsManager::worldCamera = nullptr;
        if (GraphicsManager::hudCamera == this)
            GraphicsManager::hudCamera = nullptr;
        // This comes after the world slot was emptied: if this camera was also the world camera,
        // the current one becomes null instead of pointing back here.
        if (GraphicsManager::currentCamera == this)
            GraphicsManager::currentCamera = GraphicsManager::worldCamera;
        transform = nullptr;
        if (viewport)
            viewport->Shutdown();
        viewport.reset();
    }

    void Camera::Render(const glm::mat4& projection, const glm::mat4& view, bool drawDebug)
    {
        if (viewport)
        {
            const int x = int(viewport->left), y = int(viewport->bottom);
            const int w = int(viewport->right - viewport->left), h = int(viewport->top - viewport->bottom);
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
        }
        if (clearEnabled)
        {
            glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (layers.empty())
            return;

        const float* projectionValues = glm::value_ptr(projection);
        const float* viewValues = glm::value_ptr(view);
        // A program keeps its uniforms: each shader gets this camera's matrices once.
        static unsigned renderStamp = 0;
        ++renderStamp;
        GLState::Forget();
        for (int i = int(layers.size()) - 1; i >= 0; --i)
        {
            if (!layerActive[i])
                continue;
            for (size_t j = 0; j < layers[i].size(); ++j)
            {
                Sprite* renderable = layers[i][j];
                // A shader that failed to build would only raise GL errors.
                if (!renderable->active || !renderable->shader || !renderable->shader->Usable())
                    continue;
                const Shader& shader = *renderable->shader;
                shader.Use();
                if (shader.matricesStamp != renderStamp)
                {
                    shader.SetMat4(shader.mtxProj, projectionValues);
                    shader.SetMat4(shader.mtxView, viewValues);
                    shader.matricesStamp = renderStamp;
                }
                renderable->Render();
                CHECK_GL_ERROR();
            }
        }
        SortLayers();

        if (!isHud && drawDebug && GraphicsManager::debugRenderer)
            GraphicsManager::debugRenderer->Draw(projection, view);
    }

    // Missing layers are created up to the one asked for: with two layers present, layer 3 adds 2
    // and 3, both active. layers and layerActive must grow together, since one index serves both.
    void Camera::AddToLayer(int layer, Sprite* renderable)
    {
        layer = GraphicsManager::CheckedLayer(layer);
        if (layer < int(layers.size()))
        {
            layers[layer].push_back(renderable);
            return;
        }
        while (int(layers.size()) <= layer)
        {
            layers.emplace_back();
            layerActive.push_back(true);
        }
        layers[layer].push_back(renderable);
        layerActive[layer] = true;
    }

    void Camera::RemoveFromLayer(Sprite* renderable)
    {
        // Matching goes by renderId, not by address, and goes through all layers. Emptied layers
        // stay, so the indices of the others hold.
        const int id = renderable->renderId;
        for (auto& layer : layers)
            layer.erase(std::remove_if(layer.begin(), layer.end(), [id](Sprite* r) { return r->renderId == id; }),
                        layer.end());
    }

    void Camera::SortLayers()
    {
        // Smaller local z comes first in a layer and is therefore drawn first.
        const auto nearer = [](const Sprite* a, const Sprite* b) { return LocalZ(a) < LocalZ(b); };
        for (size_t i = 0; i < layers.size(); ++i)
        {
            auto& layer = layers[i];
            // Kept stable so sprites at the same depth do not swap places between frames.
            if (layerActive[i] && layer.size() >= 2 && !std::is_sorted(layer.begin(), layer.end(), nearer))
                std::stable_sort(layer.begin(), layer.end(), nearer);
        }
    }

    glm::mat3 Camera::GetScreenMatrix() const
    {
        // World units per pixel, the same for both axes: a scale of 60 across 1920 pixels gives
        // 0.03125.
        const float k = ScaleModication / float(ScreenWidth);
        glm::mat3 scale(1.0f);
        scale[0][0] = k;
        scale[1][1] = k;
        return transform ? scale * transform->GetMatrix() : scale;
    }

    glm::vec2 Camera::ScreenToWorld(glm::vec2 point) const
    {
        int w = 0, h = 0;
        windowSize(w, h);
        const float W = float(w), H = float(h);
        glm::vec2 p = point;
        if (viewport)
        {
            const float width = viewport->right - viewport->left;
            const float height = viewport->top - viewport->bottom;
            // Moves the origin to the viewport's centre and stretches its width to the window's.
            // With a window of 1920 and a viewport from 960 to 1920, the centre lies at 480: a
            // point at 480 gives 0, one at 960 gives 1920 * 480 / 960 = 960. A zero width leaves x
            // as it is.
            if (width != 0.0f)
                p.x = W * (point.x - (viewport->left - W / 2 + width / 2)) / width;
            if (height != 0.0f)
                p.y = H * (point.y - (viewport->bottom - H / 2 + height / 2)) / height;
        }
        // Only the turn and scale act: the result is an offset from the camera.
        const glm::mat3 m = GetScreenMatrix();
        // glm indexes the column first. The third column, which holds the translation, is left
        // out.
        return {m[0][0] * p.x + m[1][0] * p.y, m[0][1] * p.x + m[1][1] * p.y};
    }

    glm::vec2 Camera::PointerToWorld(int mouseX, int mouseY) const
    {
        // The mouse counts y downwards and the world upwards, so y is subtracted the other way
        // round. In a 1920x1080 window the mouse at (1440, 270) gives (480, 270).
        const glm::vec2 fromCentre(float(mouseX - ScreenWidth / 2), float(ScreenHeight / 2 - mouseY));
        const glm::vec2 offset = ScreenToWorld(fromCentre);
        // The local position, as the view is built from it: right even before the
        // first transform update of a level.
        return transform ? offset + glm::vec2(transform->localPosition) : offset;
    }

    void Camera::ScrollLayer(int layer, float speed, float dt)
    {
        if (layer < 0 || layer >= int(layers.size()))
            return;
        for (Sprite* renderable : layers[layer])
        {
            GameObject* object = renderable->owner;
            ATransformComp* t = object ? object->transform : nullptr;
            if (!t)
                continue;
            const float x = t->localPosition.x + speed * dt;
            // The children are moved while the parent still holds its old x; the new one is
            // written only afterwards.
            if (object->hasChildren)
                t->MoveChildren(x, t->localPosition.y, t->localPosition.z);
            t->localPosition.x = x;
        }
    }

    void Camera::ResetViewport()
    {
        if (!viewport)
            return;
        int w = 0, h = 0;
        windowSize(w, h);
        // Right and top are worked out from the old left and bottom, so those may only be set to
        // zero afterwards.
        viewport->right = float(w) - viewport->left;
        viewport->top = float(h) - viewport->bottom;
        viewport->left = 0.0f;
        viewport->bottom = 0.0f;
    }

    void Camera::SetViewport(int width, int height)
    {
        if (!viewport)
            viewport = NewViewport();
        viewport->bottom = 0.0f;
        viewport->left = 0.0f;
        viewport->right = float(width);
        viewport->top = float(height);
    }

    // The viewport made here keeps Initialize from applying its defaults. RenderLayer and Space
    // are read too, but Initialize sets both to 0.
    void Camera::ReadJson(JsonCursor& it)
    {
        viewport = NewViewport();
        ReadJsonString(it, Name);
        ReadJsonInt(it, RenderLayer);
        ReadJsonFloat(it, RotationModificator);
        ReadJsonFloat(it, ScaleModication);
        ReadJsonInt(it, Space);
    }

    void Camera::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["Camera"];
        section["Name"] = Name;
        section["ScaleModication"] = double(ScaleModication);
        section["RotationModificator"] = double(RotationModificator);
        section["RenderLayer"] = RenderLayer;
        section["Space"] = Space;
    }

    void Camera::Inspect()
    {
        SortLayers();
        // One edited value for every camera inspector, taken from the first camera shown.
        static bool sharedTaken = false;
        // Static, so the typed value stays when another camera is inspected. It reaches a camera
        // only through "Set Space", which also registers that camera again.
        static int editedSpace = 0;
        if (!sharedTaken)
        {
            editedSpace = Space;
            sharedTaken = true;
        }
        ImGui::InputInt("Space", &editedSpace, 1, 100);
        if (ImGui::Button("Get Space"))
            editedSpace = Space;
        ImGui::SameLine();
        if (ImGui::Button("Set Space"))
        {
            Space = editedSpace;
            GraphicsManager::RegisterCamera(this);
        }
        // The button comes first in the condition, so it is drawn even without an owner; a press
        // then does nothing.
        if (ImGui::Button("Set This as the Current Camera") && owner)
            GraphicsManager::SetCurrentCamera(owner->name);
        // Equal limits of 0 mean no limits to DragFloat.
        ImGui::DragFloat("Camera Scale", &ScaleModication, 0.01f, 0.0f, 0.0f, "%.3f");
    }
}
