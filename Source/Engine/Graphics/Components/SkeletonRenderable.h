#pragma once
#include "Engine/Graphics/Components/Sprite.h"
#include "Platform/Skeleton/DrawBatch.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace skel
{
    class Atlas;
    class AnimationState;
    class AnimationStateData;
    class Bone;
    class Skeleton;
    class SkeletonData;
    struct TrackEntry;
}

namespace Engine
{
    // A character posed by the skeleton runtime: an atlas and a skeleton file, a
    // skin, animations on numbered tracks. Every frame it poses the skeleton and
    // draws all its attachments, in draw order and clipped, as one triangle mesh
    // with the atlas page texture, tinted by the sprite colour. It joins a camera
    // layer like any sprite; gameplay reads `skeleton` (bones) and `state` (tracks).
    //
    // Owns the five runtime objects and its mesh. A Load that fails leaves it with
    // none of them and out of its layer, so drawing and the animation operations
    // do nothing until a later Load succeeds.
    class SkeletonRenderable : public Sprite
    {
    public:
        SkeletonRenderable();
        ~SkeletonRenderable() override;

        void Initialize() override;
        void Shutdown() override;
        void ReadJson(JsonCursor& member) override;
        void WriteJson(Json::Value& json) override;
        void Render() override;
        virtual void Unload();

        // An empty skeleton path takes the atlas path; `folder` is kept, not used.
        void SetFiles(const std::string& folderPath, const std::string& atlasPath, const std::string& skeletonPath);
        // Replaces the runtime objects and the mesh with ones read from the files.
        void Load();
        // Track 0 also becomes `currentAnimation`; an unknown name changes no track.
        void SetAnimation(int track, const std::string& name, bool loop);
        // Loops the animation on the next unused track (0, 1, 2, ... after Initialize).
        void PlayAnimation(const std::string& name);
        // The skin the next Load applies.
        void SetSkinName(const std::string& name);
        // Applies a skin of the skeleton data to the live skeleton; unknown names are ignored.
        void SetSkin(const std::string& name);

        // Null-safe access for gameplay, which must not touch bones or tracks of a
        // skeleton that failed to load.
        bool IsLoaded() const { return skeleton && state; }
        skel::Bone* FindBone(const std::string& name) const;
        skel::TrackEntry* GetTrack(int track) const;
        // Only when an animation plays on that track.
        void SetTrackTimeScale(int track, float timeScale);
        void ClearTrack(int track);

        // Released in the reverse of this order: state, skeleton, state data, data, atlas.
        std::unique_ptr<skel::Atlas> atlas;
        std::unique_ptr<skel::SkeletonData> skeletonData;
        std::unique_ptr<skel::AnimationStateData> stateData;
        std::unique_ptr<skel::Skeleton> skeleton;
        std::unique_ptr<skel::AnimationState> state;

        // Set whenever the mesh is new: its buffers hold only the quad it was built with.
        unsigned char firstUpload = 1;
        // Skeleton units to world units.
        glm::vec3 modelScale{0.01f, 0.01f, 0.01f};
        std::string atlasFile;
        std::string skelFile;
        std::string folder;
        std::string currentAnimation = "Jump";
        std::string skinName = "Plim";
        unsigned char filesSet = 0;
        int trackCounter = 0;

        // Skeleton render ids count down from -1, one per Load.
        static int skeletonIdCounter;

    private:
        void ReleaseRuntime();
        void LeaveLayer();
        void UploadMesh();
        void DrawMesh();

        // The mesh `mesh` points at while loaded.
        std::unique_ptr<Mesh> ownMesh;
        // Rebuilt every frame; kept so its lists keep their capacity.
        skel::DrawBatch batch;
        // Vertices and indices the GL buffers were last sized for.
        size_t allocatedVertices = 0;
        size_t allocatedIndices = 0;
        // Clipping that ran past its frame budget is told once per Load.
        bool clippingCutTold = false;
    };
}
