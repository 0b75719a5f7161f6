#include "Engine/Graphics/Components/SkeletonRenderable.h"

#include "Engine/Graphics/GLState.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/SkeletonHooks.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/Skeleton/Limits.h"
#include "Platform/Skeleton/SkeletonRuntime.h"
#include "Platform/System/Path.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <json/json.h>

#include <cstdio>

namespace Engine
{
    int SkeletonRenderable::skeletonIdCounter = 0;

    namespace
    {
        const char* const SkeletonShaderName = "SpineShader";
        const char* const TextureSampler = "texture1";
        // The skin every renderable starts with; skeletons made in code keep it whether
        // they have it or not, so only other names are worth a line when missing.
        const char* const DefaultSkinName = "Plim";

        // The engine's hooks are in force before main, like the other global services,
        // so the first Load already gets its page textures from the texture loader.
        struct InstallHooksBeforeMain
        {
            InstallHooksBeforeMain() { InstallSkeletonHooks(); }
        } installHooksBeforeMain;

        glm::mat4 ModelMatrix(const ATransformComp& transform, const glm::vec3& modelScale)
        {
            glm::mat4 model = glm::translate(glm::mat4(1.0f), transform.localPosition);
            model = glm::rotate(model, transform.localRotation.z, glm::vec3(0.0f, 0.0f, 1.0f));
            model = glm::scale(model, transform.localScale);
            return glm::scale(model, modelScale);
        }

        // The mesh takes (x, y, 0, u, 1 - v) per batch vertex and the indices unchanged.
        void FillSkeletonMesh(const skel::DrawBatch& batch, Mesh& mesh)
        {
            mesh.vertices.resize(batch.vertices.size());
            for (size_t i = 0; i < batch.vertices.size(); ++i)
            {
                const skel::DrawVertex& in = batch.vertices[i];
                // Atlas v runs down from the image top; the uploaded image starts at its bottom row.
                mesh.vertices[i] = {in.x, in.y, 0.0f, in.u, 1.0f - in.v};
            }
            mesh.indices.assign(batch.indices.begin(), batch.indices.end());
        }
    }

    SkeletonRenderable::SkeletonRenderable() = default;

    SkeletonRenderable::~SkeletonRenderable()
    {
        ReleaseRuntime();
    }

    void SkeletonRenderable::Initialize()
    {
        trackCounter = 0;
        if (filesSet)
            SetFiles(folder, atlasFile, skelFile);
    }

    void SkeletonRenderable::Shutdown()
    {
        Unload();
    }

    void SkeletonRenderable::Unload()
    {
        ReleaseRuntime();
        Sprite::Shutdown();
    }

    void SkeletonRenderable::ReleaseRuntime()
    {
        // Users before what they use: the state plays the data, the skeleton wears
        // the data's attachments, which point into the atlas.
        state.reset();
        skeleton.reset();
        stateData.reset();
        skeletonData.reset();
        atlas.reset();
        mesh = nullptr;
        ownMesh.reset();
        allocatedVertices = 0;
        allocatedIndices = 0;
        texture = nullptr;
        batch.clear();
        clippingCutTold = false;
    }

    void SkeletonRenderable::SetFiles(const std::string& folderPath, const std::string& atlasPath,
                                      const std::string& skeletonPath)
    {
        folder = folderPath;
        atlasFile = atlasPath;
        skelFile = skeletonPath.empty() ? atlasPath : skeletonPath;
        filesSet = 1;
        Load();
    }

    void SkeletonRenderable::Load()
    {
        ReleaseRuntime();

        // The runtime finds page images beside the atlas, so it gets the spelling
        // the file system opens.
        atlas = skel::Atlas::fromFile(System::NativePath(atlasFile));
        if (atlas)
        {
            skel::SkeletonJson reader(*atlas);
            skeletonData = reader.readSkeletonDataFile(skelFile);
        }
        if (!skeletonData)
        {
            // Nothing half-loaded stays behind, and the camera stops calling Render.
            ReleaseRuntime();
            Sprite::Shutdown();
            return;
        }

        stateData = std::make_unique<skel::AnimationStateData>(*skeletonData);
        renderId = --skeletonIdCounter;
        ownMesh = std::make_unique<Mesh>();
        mesh = ownMesh.get();
        // A new mesh's buffers hold only its unit quad, whatever the old one held.
        firstUpload = 1;
        shader = TextureLoader::FindShader(SkeletonShaderName);
        skeleton = std::make_unique<skel::Skeleton>(*skeletonData);
        state = std::make_unique<skel::AnimationState>(*stateData);
        if (const skel::Skin* skin = skeletonData->findSkin(skinName))
            skeleton->setSkin(skin);
        else if (!skinName.empty() && skinName != DefaultSkinName && skinName != "default")
            std::printf("Skeleton \"%s\"%s has no skin \"%s\"; it is drawn with its default attachments\n",
                        skelFile.c_str(), owner ? (" of object \"" + owner->name + "\"").c_str() : "",
                        skinName.c_str());
        transform = owner ? dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
        GraphicsManager::SetRenderLayer(Layer, Space, this);
    }

    void SkeletonRenderable::SetAnimation(int track, const std::string& name, bool loop)
    {
        if (track == 0)
            currentAnimation = name;
        if (!state || !skeletonData)
            return;
        if (const skel::Animation* animation = skeletonData->findAnimation(name))
            state->setAnimation(track, animation, loop);
    }

    void SkeletonRenderable::PlayAnimation(const std::string& name)
    {
        currentAnimation = name;
        if (!filesSet || !state)
            return;
        // An unknown name still uses up its track, so later calls keep their tracks.
        state->setAnimation(trackCounter, name, true);
        ++trackCounter;
    }

    void SkeletonRenderable::SetSkinName(const std::string& name)
    {
        skinName = name;
    }

    void SkeletonRenderable::SetSkin(const std::string& name)
    {
        if (skeleton)
            skeleton->setSkin(name);
    }

    skel::Bone* SkeletonRenderable::FindBone(const std::string& name) const
    {
        return skeleton ? skeleton->findBone(name) : nullptr;
    }

    skel::TrackEntry* SkeletonRenderable::GetTrack(int track) const
    {
        return state ? state->getCurrent(track) : nullptr;
    }

    void SkeletonRenderable::SetTrackTimeScale(int track, float timeScale)
    {
        if (skel::TrackEntry* entry = GetTrack(track))
            entry->timeScale = timeScale;
    }

    void SkeletonRenderable::ClearTrack(int track)
    {
        if (state)
            state->clearTrack(track);
    }

    void SkeletonRenderable::Render()
    {
        if (!filesSet || !IsLoaded())
            return;
        const float dt = FrameTimer::lastFrameMs * 0.001f;
        if (dt >= 0.0f)
        {
            state->update(dt);
            state->apply(*skeleton);
            skeleton->updateWorldTransform();
        }

        skel::buildDrawBatch(*skeleton, batch);
        if (batch.clippingCut && !clippingCutTold)
        {
            std::printf("Skeleton \"%s\": clipping makes more than %zu triangles in one frame; what it makes past "
                        "them is not drawn\n",
                        skelFile.c_str(), skel::limits::MaxClippedTrianglesPerFrame);
            clippingCutTold = true;
        }
        if (batch.page)
            texture = static_cast<Texture*>(batch.page->rendererObject);
        FillSkeletonMesh(batch, *ownMesh);
        UploadMesh();
        DrawMesh();
    }

    void SkeletonRenderable::UploadMesh()
    {
        Mesh& target = *ownMesh;
        if (firstUpload || target.vertices.size() > allocatedVertices || target.indices.size() > allocatedIndices)
        {
            target.Reupload(false);
            allocatedVertices = target.vertices.size();
            allocatedIndices = target.indices.size();
            firstUpload = 0;
        }
        else
            target.UpdateBuffers();
    }

    void SkeletonRenderable::DrawMesh()
    {
        // Without a context (tools, tests) the mesh is built but not drawn.
        if (!GraphicsManager::glReady || !transform)
            return;
        if (shader)
        {
            const glm::mat4 model = ModelMatrix(*transform, modelScale);
            shader->SetMat4(shader->mtxModel, glm::value_ptr(model));
            CHECK_GL_ERROR();
            glUniform1i(glGetUniformLocation(shader->program, TextureSampler), 0);
            shader->SetVec4(shader->ourColor, color->r, color->g, color->b, color->a);
        }
        if (!texture)
            return;
        GLState::BindTexture(texture->glTexture);
        ownMesh->Draw();
    }

    void SkeletonRenderable::ReadJson(JsonCursor& it)
    {
        ReadJsonInt(it, Layer);
        ReadJsonString(it, atlasFile);
        ReadJsonString(it, skinName);
        ReadJsonString(it, skelFile);
        filesSet = 1;
    }

    void SkeletonRenderable::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["SkeletonRenderable"];
        section["atlasFile"] = atlasFile;
        section["bskinName"] = skinName;
        section["Layer"] = Layer;
        section["skelFile"] = skelFile;
    }
}
