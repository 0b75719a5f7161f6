#include "Engine/Graphics/Components/BlobRenderable.h"

#include "Engine/Graphics/GLState.h"
#include "Engine/Graphics/Components/TextureChoice.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/PolygonPartition.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Blob/Blob.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine
{
    namespace
    {
        // Where p lies between low and high; a flat box (all points on one line) gives 0.
        float Across(float p, float low, float high)
        {
            const float span = high - low;
            return span != 0.0f ? (p - low) / span : 0.0f;
        }
    }

    BlobRenderable::BlobRenderable() = default;

    BlobRenderable::~BlobRenderable()
    {
        // The sprite's pointer must not outlive the mesh it points at.
        if (mesh == ownMesh.get())
            mesh = nullptr;
    }

    void BlobRenderable::FindBlob()
    {
        blob = owner ? dynamic_cast<Blob*>(owner->FindComponent("Blob")) : nullptr;
    }

    void BlobRenderable::Initialize()
    {
        FindBlob();
        if (!texture)
            texture = TextureLoader::FindTexture("jelly");
        // A mesh set beforehand is kept and stays with its owner; only ownMesh is freed here.
        if (!mesh)
        {
            ownMesh = std::make_unique<Mesh>();
            // A new triangle mesh starts as the unit quad; the ring replaces it each frame.
            ownMesh->vertices.clear();
            ownMesh->indices.clear();
            mesh = ownMesh.get();
        }
        if (!shader)
            shader = TextureLoader::FindShader("SpineShader");
        transform = owner ? dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
        GraphicsManager::SetRenderLayer(Layer, Space, this);
    }

    void BlobRenderable::RebuildShape()
    {
        // The handle answers none once the blob is taken out; one added later is found.
        if (!blob)
            FindBlob();
        triangles.clear();
        outline.clear();
        if (Blob* ring = blob)
            for (const auto& p : ring->points)
                outline.push_back(p->position);

        Polygon ring;
        ring.points.reserve(outline.size());
        for (size_t i = 0; i < outline.size(); ++i)
            ring.points.push_back({outline[i].x, outline[i].y, static_cast<int>(i)});
        PolygonList joined, cut;
        // Cut into a scratch list: a failed cut leaves partial triangles behind.
        if (RemoveHoles({ring}, joined) && joined.size() == 1 && TriangulateEarClipping(joined[0], cut))
            for (const Polygon& t : cut)
                triangles.push_back({glm::vec2(t.points[0].x, t.points[0].y), glm::vec2(t.points[1].x, t.points[1].y),
                                     glm::vec2(t.points[2].x, t.points[2].y)});

        if (!mesh)
            return;
        mesh->vertices.clear();
        mesh->indices.clear();
        if (triangles.empty())
            return;
        const glm::vec2 origin = blob && blob->transform ? glm::vec2(blob->transform->localPosition)
                                 : transform                 ? glm::vec2(transform->localPosition)
                                                             : glm::vec2(0.0f);
        const glm::vec2 low = blob->AABB_BotLeft, high = blob->AABB_TopRight;
        for (const auto& triangle : triangles)
            for (const glm::vec2& p : triangle)
            {
                Vertex v;
                v.x = p.x - origin.x;
                v.y = p.y - origin.y;
                v.u = Across(p.x, low.x, high.x);
                v.v = Across(p.y, low.y, high.y);
                mesh->indices.push_back(static_cast<uint32_t>(mesh->vertices.size()));
                mesh->vertices.push_back(v);
            }
    }

    void BlobRenderable::Update()
    {
        RebuildShape();
        // The triangle count can change from frame to frame, so the stores are replaced and not
        // overwritten in place. Without GL the lists are still rebuilt.
        if (mesh && GraphicsManager::glReady)
            mesh->Reupload(true);
    }

    void BlobRenderable::Render()
    {
        if (!texture || !mesh || !transform || mesh->indices.empty())
            return;
        GLState::BindTexture(texture->glTexture);
        if (shader)
        {
            shader->Use();
            glm::mat4 model = glm::translate(glm::mat4(1.0f), transform->worldPosition);
            model = glm::rotate(model, transform->worldRotation.z, glm::vec3(0.0f, 0.0f, 1.0f));
            model = glm::scale(model, transform->worldScale);
            shader->SetMat4(shader->mtxModel, glm::value_ptr(model));
            CHECK_GL_ERROR();
            shader->SetVec2(shader->textureSize, float(texture->width), float(texture->height));
            shader->SetVec4(shader->ourColor, color->r, color->g, color->b, color->a);
        }
        mesh->Draw();
    }

    void BlobRenderable::Shutdown()
    {
        Camera* camera = Space == 0 ? GraphicsManager::worldCamera : GraphicsManager::hudCamera;
        if (camera)
            camera->RemoveFromLayer(this);
        transform = nullptr;
        texture = nullptr;
        ownMesh.reset(); // its GL objects go with it
        mesh = nullptr;
        shader = nullptr;
        blob = nullptr;
    }

    void BlobRenderable::ReadJson(JsonCursor& it)
    {
        // The cursor moves on with each read and no key is passed, so the order must match the
        // sorted keys: Layer, Space, Texture.
        ReadJsonInt(it, Layer);
        ReadJsonInt(it, Space);
        std::string textureName, texturePath;
        if (!it.AtEnd())
        {
            JsonCursor section(it.Value());
            ReadJsonString(section, textureName);
            ReadJsonString(section, texturePath);
            it.Next();
        }
        texture = FindOrLoadTexture(textureName, texturePath);
        readTexture = texture;
        readTextureName = textureName;
        readTexturePath = texturePath;
    }

    void BlobRenderable::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["BlobRenderable"];
        section["Layer"] = Layer;
        section["Space"] = Space;
        // While the texture is still the one ReadJson got, even if that was null, the strings from
        // the file go back unchanged. A texture set later writes its own name and path.
        const bool asRead = texture == readTexture;
        section["Texture"]["Name"] = asRead ? readTextureName : texture ? texture->name : std::string();
        section["Texture"]["Path"] = asRead ? readTexturePath : texture ? texture->filePath : std::string();
    }
}
