/*
 * Finds a sprite's texture, quad, shader and animation, puts it in a camera layer and draws it
 * with its object's world transform. ReadJson fills the fields and picks resources, then
 * Initialize supplies what is still missing, looks up the transform and joins the layer. Each
 * Render turns the transform into a model matrix and the animation's current cell into a pixel
 * rectangle, and hands both to the shader with the tint. Mesh, shader, texture and transform are
 * borrowed pointers, and Shutdown lets go of them after leaving the layer. WriteJson and Inspect
 * work on the same fields.
 */
#include "Engine/Graphics/Components/Sprite.h"

#include "Engine/Graphics/GLState.h"
#include "Engine/Graphics/Components/TextureChoice.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include <cstdint>
#include <cstring>

namespace Engine
{
    // Counts up from 0 while skeleton ids count down from -1, so the two ranges stay apart when
    // both kinds share a layer.
    int Sprite::renderIdCounter = 0;

    namespace
    {
        // Includes the terminating zero, so a field holds at most 29 characters.
        constexpr int NameFieldLength = 30;

        // Goes through the object factory and falls back to a plain Animation when the factory
        // gives nothing or another type. `record` may be null; Render drops such an animation. The
        // caller still has to call Initialize on the result.
        std::unique_ptr<Animation> NewAnimation(AnimationData* record, const std::string& name)
        {
            FBase* made = ObjectFactory::Create("Animation");
            std::unique_ptr<Animation> animation(dynamic_cast<Animation*>(made));
            if (!animation)
            {
                // The failed cast left `animation` empty, so an object of the wrong type is still
                // ours to delete.
                delete made;
                animation = std::make_unique<Animation>();
            }
            animation->record = record;
            animation->name = name;
            return animation;
        }

        const char* SpriteShaderName(bool animated)
        {
            return animated ? "AnimationShader" : "SpriteDefault";
        }

        // Text longer than 29 characters is cut. strncpy writes no terminator in that case, hence
        // the explicit zero in the last place.
        void CopyToField(char (&field)[NameFieldLength], const std::string& text)
        {
            std::strncpy(field, text.c_str(), NameFieldLength - 1);
            field[NameFieldLength - 1] = '\0';
        }

        // Any space other than 0 maps to the HUD camera, the same rule SetRenderLayer uses to find
        // the camera a sprite leaves. The result is null while no camera is registered there.
        Camera* CameraOfSpace(int space)
        {
            return space == 0 ? GraphicsManager::worldCamera : GraphicsManager::hudCamera;
        }
    }

    bool SpriteRect(int textureWidth, int textureHeight, const Animation* animation, glm::vec4& rect)
    {
        // Without a record there is no grid to cut by, so the whole texture is shown.
        if (!animation || !animation->record)
        {
            rect = glm::vec4(0.0f, 0.0f, float(textureWidth), float(textureHeight));
            return true;
        }
        const AnimationData& record = *animation->record;
        // Checked before the divisions below, which would otherwise divide by zero.
        if (record.columns < 1 || record.rows < 1)
            return false;
        // Integer division: a 100 pixel wide sheet with 3 columns gives cells of 33 pixels and
        // leaves the last pixel column unused.
        const int cellWidth = textureWidth / record.columns;
        const int cellHeight = textureHeight / record.rows;
        // Columns and rows count from 1. On a 256 x 128 sheet with 4 columns and 2 rows, column 3
        // and row 2 give x 128, y 64, width 64, height 64.
        rect = glm::vec4(float((animation->column - 1) * cellWidth), float((animation->row - 1) * cellHeight),
                         float(cellWidth), float(cellHeight));
        return true;
    }

    Sprite::Sprite()
        : color(std::make_unique<ColorRGBA>())
        , renderId(renderIdCounter++)
    {
    }

    // Defined here because the header only forward declares Animation, and unique_ptr needs the
    // complete type to delete it.
    Sprite::~Sprite() = default;

    // Only empty fields are filled, so whatever ReadJson or a derived class has already set is
    // kept. The animation is settled before the shader because the shader choice depends on it.
    void Sprite::Initialize()
    {
        if (!texture)
            texture = TextureLoader::FindTexture("Default");
        // Every plain sprite shares the one unit quad, so sprites made at run time
        // (bullets, fades, effects) add no GL objects.
        if (!mesh)
            mesh = GraphicsManager::defaultMesh;
        if (!AnimationName.empty() && !animation)
        {
            animation = NewAnimation(TextureLoader::FindAnimation(AnimationName), AnimationName);
            animation->Initialize();
        }
        if (!shader)
            shader = TextureLoader::FindShader(SpriteShaderName(animation != nullptr));
        // Stays null without an owner or without that component, and Render then draws nothing.
        transform = owner ? dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
        // Also stores the layer back clamped to the valid range.
        GraphicsManager::SetRenderLayer(Layer, Space, this);
    }

    void Sprite::Update()
    {
        if (animation)
            animation->Update();
    }

    // Leaves the layer first, so the camera no longer lists a sprite whose pointers are gone. The
    // pointers are borrowed and only cleared; a later Initialize finds them again. The animation
    // and the tint stay.
    void Sprite::Shutdown()
    {
        if (Camera* camera = CameraOfSpace(Space))
            camera->RemoveFromLayer(this);
        mesh = nullptr;
        shader = nullptr;
        texture = nullptr;
        transform = nullptr;
    }

    void Sprite::Render()
    {
        // Without a texture, a quad or a place in the world there is nothing to draw.
        if (!texture || !mesh || !transform)
            return;
        GLState::BindTexture(texture->glTexture);
        if (shader)
        {
            shader->Use();
            // The factors apply right to left: the quad is scaled, then turned about z, then
            // moved. Another order would stretch the turned quad or swing it around the world
            // origin.
            glm::mat4 model = glm::translate(glm::mat4(1.0f), transform->worldPosition);
            model = glm::rotate(model, transform->worldRotation.z, glm::vec3(0.0f, 0.0f, 1.0f));
            model = glm::scale(model, transform->worldScale);
            shader->SetMat4(shader->mtxModel, glm::value_ptr(model));
        }
        // Dropping an animation without a record makes SpriteRect below choose the whole texture.
        if (animation && !animation->record)
            animation.reset();
        glm::vec4 rect;
        if (!SpriteRect(texture->width, texture->height, animation.get(), rect))
            return;
        if (shader)
        {
            shader->SetVec2(shader->textureSize, float(texture->width), float(texture->height));
            shader->SetVec4(shader->spriteRect, rect.x, rect.y, rect.z, rect.w);
            shader->SetVec4(shader->ourColor, color->r, color->g, color->b, color->a);
        }
        mesh->Draw();
    }

    // After a change, `texture` differs from `readTexture`, so WriteJson saves the new texture's
    // own name and path.
    void Sprite::SetTexture(const std::string& name)
    {
        if (Texture* found = TextureLoader::FindTexture(name))
            texture = found;
    }

    // A known name replaces or creates the animation and starts it. An unknown name restarts the
    // current animation, or does nothing if there is none; `AnimationName` keeps its old value in
    // both cases.
    void Sprite::SetAnimation(const std::string& name)
    {
        AnimationData* record = TextureLoader::FindAnimation(name);
        if (animation)
        {
            if (!record)
            {
                animation->Initialize();
                return;
            }
            animation->record = record;
            animation->name = name;
        }
        else
        {
            if (!record)
                return;
            animation = NewAnimation(record, name);
        }
        AnimationName = name;
        animation->Initialize();
    }

    // Members are read by position, not by key, so the order of the reads must match the order in
    // the section. Layer and Space are only stored here; Initialize is what puts the sprite in a
    // camera.
    void Sprite::ReadJson(JsonCursor& it)
    {
        ReadJsonString(it, AnimationName);
        ReadJsonColor(it, *color);
        ReadJsonInt(it, Layer);
        ReadJsonInt(it, Space);

        animation.reset();
        if (!AnimationName.empty())
        {
            // A name without a record gives an inert animation, dropped at the first draw.
            animation = NewAnimation(TextureLoader::FindAnimation(AnimationName), AnimationName);
            animation->Initialize();
        }

        std::string textureName, texturePath;
        // A section that ends before the texture leaves both strings empty, and FindOrLoadTexture
        // then loads nothing.
        if (!it.AtEnd())
        {
            JsonCursor section(it.Value());
            ReadJsonString(section, textureName);
            ReadJsonString(section, texturePath);
            it.Next();
        }
        texture = FindOrLoadTexture(textureName, texturePath);
        // Remembered so WriteJson can tell whether the sprite still shows the texture it read.
        readTexture = texture;
        readTextureName = textureName;
        readTexturePath = texturePath;
        mesh = GraphicsManager::defaultMesh;
        // Chosen again on every read, since the animation may have come or gone with the new data.
        shader = TextureLoader::FindShader(SpriteShaderName(animation != nullptr));
    }

    // jsoncpp keeps object members sorted by key, so they come back in the order ReadJson expects.
    // The keys Ar, Bg, Cb and Da sort into red, green, blue, alpha; renaming a key can break the
    // positional reads.
    void Sprite::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["Sprite"];
        section["AnimationName"] = AnimationName;
        Json::Value& tint = section["Color"];
        tint["Ar"] = double(color->r);
        tint["Bg"] = double(color->g);
        tint["Cb"] = double(color->b);
        tint["Da"] = double(color->a);
        section["Layer"] = Layer;
        section["Space"] = Space;
        const bool asRead = texture == readTexture;
        section["Texture"]["Name"] = asRead ? readTextureName : texture ? texture->name : std::string();
        section["Texture"]["Path"] = asRead ? readTexturePath : texture ? texture->filePath : std::string();
    }

    void Sprite::Inspect()
    {
        // Shared by every sprite inspector; taken once from the first sprite shown.
        static bool sharedTaken = false;
        static int editedSpace = 0;
        static int editedLayer = 0;
        static char sharedAnimationField[NameFieldLength] = {};
        // The edited layer and space keep their values when another sprite is inspected, so the
        // button gives that sprite the numbers last typed, not its own.
        if (!sharedTaken)
        {
            editedSpace = Space;
            editedLayer = Layer;
            sharedTaken = true;
        }

        char textureField[NameFieldLength] = {};
        if (texture)
            CopyToField(textureField, texture->name);
        ImGui::InputText("Change the texture", textureField, NameFieldLength);
        if (Texture* picked = PickTexture(texture, "Change Sprite"))
            SetTexture(picked->name);

        ImGui::Text("---------------------");
        ImGui::Text("Real Layer and camera");
        ImGui::Text("---------------------");
        ImGui::Text("Current Layer %i", Layer);
        ImGui::Text("Current Space %i", Space);
        ImGui::Text("---------------------");
        ImGui::Text("Setter of new Layer and space");
        ImGui::InputInt("Space (HUD Space 1, others Space 0)", &editedSpace, 1, 100);
        ImGui::InputInt("Layer", &editedLayer, 1, 100);
        if (ImGui::Button("Set Layer and Space"))
            GraphicsManager::SetRenderLayer(editedLayer, editedSpace, this);

        ImGui::Text("Set Animation Name");
        if (animation)
        {
            char field[NameFieldLength] = {};
            CopyToField(field, animation->name);
            // Typing changes only the name. The record follows when the button below calls
            // SetAnimation.
            if (ImGui::InputText("Change the animation", field, NameFieldLength))
                animation->name = field;
        }
        else
            ImGui::InputText("Change the animation", sharedAnimationField, NameFieldLength);
        if (ImGui::Button("SetAnimation"))
            SetAnimation(animation ? animation->name : std::string(sharedAnimationField));
        if (animation)
        {
            ImGui::DragFloat("Animation Delay", &animation->delay, 0.01f, 0.0f, 0.0f, "%.3f");
            if (animation->record)
            {
                // DragFloat edits floats, so the integer cell position goes through copies and is
                // written back only on a change.
                float column = float(animation->column), row = float(animation->row);
                if (ImGui::DragFloat("Columns", &column, 1.0f, 0.0f, 0.0f, "%.0f"))
                    animation->column = int(column);
                if (ImGui::DragFloat("Rowws", &row, 1.0f, 0.0f, 0.0f, "%.0f"))
                    animation->row = int(row);
                ImGui::Text("Current Frame: %i", animation->frame);
            }
        }
        ImGui::Text("Sprite Color");
        // ColorEdit4 reads and writes four floats starting at `r`, so r, g, b and a must stay
        // adjacent and in that order in ColorRGBA.
        ImGui::ColorEdit4("SpriteColor", &color->r);
    }
}
