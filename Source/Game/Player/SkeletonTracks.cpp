#include "Game/Player/SkeletonTracks.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Held.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Platform/Skeleton/Bone.h"

std::unique_ptr<SkeletonTracks> (*SkeletonTracks::factory)(Engine::GameObject*) = nullptr;

namespace
{
    // The tracks of a SkeletonRenderable; it already passes over missing animations
    // and track entries, the bone is checked here. Once the renderable is taken out of
    // its object, the tracks are those of no skeleton.
    class RenderableTracks : public SkeletonTracks
    {
    public:
        explicit RenderableTracks(Engine::SkeletonRenderable* skeleton) : renderable(skeleton) {}

        bool Loaded() const override { return renderable && renderable->IsLoaded(); }
        std::string Current() const override { return renderable ? renderable->currentAnimation : std::string(); }
        void Set(int track, const std::string& name, bool loop) override
        {
            if (renderable)
                renderable->SetAnimation(track, name, loop);
        }
        void Play(const std::string& name) override
        {
            if (renderable)
                renderable->PlayAnimation(name);
        }
        void Clear(int track) override
        {
            if (renderable)
                renderable->ClearTrack(track);
        }
        void SetTimeScale(int track, float scale) override
        {
            if (renderable)
                renderable->SetTrackTimeScale(track, scale);
        }
        void SetBoneRotation(const std::string& bone, float degrees) override
        {
            if (skel::Bone* found = renderable ? renderable->FindBone(bone) : nullptr)
                found->rotation = degrees;
        }

    private:
        Engine::Held<Engine::SkeletonRenderable> renderable;
    };
}

std::unique_ptr<SkeletonTracks> SkeletonTracks::Of(Engine::GameObject* object)
{
    // Asked before the object is looked at, so a factory can be handed a null object and must cope
    // with it.
    if (factory)
        return factory(object);
    auto* skeleton = object ? dynamic_cast<Engine::SkeletonRenderable*>(object->FindComponent("SkeletonRenderable")) : nullptr;
    if (!skeleton)
        return nullptr;
    return std::make_unique<RenderableTracks>(skeleton);
}
