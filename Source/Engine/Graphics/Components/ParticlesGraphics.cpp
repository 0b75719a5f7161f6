/*
 * Runs an emitter with a fixed pool of particle objects that are reused and not created anew for
 * each launch. Initialize builds a template and clones it into the pool, with each clone switched
 * off, listed among the game's objects and placed in a render layer. Update counts up to TimeStep
 * and then launches the next particle in turn; from there the MiniParticle component moves it and
 * switches it off. The editor's Inspect drives the same path, and can resize the pool or change
 * its texture and layer while it runs.
 */
#include "Engine/Graphics/Components/ParticlesGraphics.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/MiniParticle.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/Components/TextureChoice.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Engine
{
    namespace
    {
        const char* const ParticleName = "MiniParticle01";
        const char* const ParticleTag = "NoSave";
        const char* const DefaultTextureName = "DefaultParticle";

        constexpr float MinPoolSize = 1.0f, MaxPoolSize = 200.0f;
        constexpr float MaxAngleEffect = 360.0f;
        constexpr float MinTimeStep = 0.1f, MaxTimeStep = 25.0f;
        constexpr float MinLifeTime = 0.1f, MaxLifeTime = 100.0f;
        constexpr float MinVelocity = 0.001f, MaxVelocity = 10.0f;
        constexpr float MaxScaleModification = 5.0f;
        constexpr float GeneralOffsetDragSpeed = 0.01f;
        constexpr float AreaDragSpeed = 1.0f;

        // Level data can say anything; a negative pool is empty and a huge one would
        // stall the load making objects.
        int CheckedPoolSize(int count)
        {
            const int checked = std::clamp(count, 0, ParticlesGraphics::MaxParticlesNumber);
            if (checked != count)
                std::printf("ParticlesNumber %d is out of range 0..%d; using %d\n", count,
                            ParticlesGraphics::MaxParticlesNumber, checked);
            return checked;
        }

        // A random point across `size` units, or none when the area is under one unit wide.
        float RandomSpread(int random, float size)
        {
            // A size of 5.7 is cut to 5 and gives whole steps from 0 to 4. Sizes below 1 must not
            // reach the modulo, since dividing by 0 is undefined.
            const int whole = int(size);
            return whole >= 1 ? float(random % whole) : 0.0f;
        }

        // Works on the components and not on the object, which matches how MiniParticle ends its
        // flight.
        void SwitchAll(GameObject* object, bool on)
        {
            for (const auto& entry : object->components)
                entry.second->SetActive(on);
        }

        Sprite* SpriteOf(GameObject* object)
        {
            return dynamic_cast<Sprite*>(object->FindComponent("Sprite"));
        }

    }

    ParticlesGraphics::ParticlesGraphics()
        : color(std::make_unique<ColorRGBA>())
    {
    }

    ParticlesGraphics::~ParticlesGraphics() = default;

    void ParticlesGraphics::Initialize()
    {
        transform = owner ? dynamic_cast<ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
        if (!texture)
            texture = TextureLoader::FindTexture(DefaultTextureName);
        // The constructor already gives a white tint, so this black one applies only after the
        // tint was dropped, as Shutdown does.
        if (!color)
            color = std::make_unique<ColorRGBA>(ColorRGBA{0.0f, 0.0f, 0.0f, 1.0f});
        ParticlesNumber = CheckedPoolSize(ParticlesNumber);

        // The template serves only as the source for the clones: it is never listed among the
        // game's objects and is freed when this method returns.
        const std::unique_ptr<GameObject> source = MakeTemplate();
        for (int i = 0; i < ParticlesNumber; ++i)
            AddParticle(source.get());
    }

    std::unique_ptr<GameObject> ParticlesGraphics::MakeTemplate() const
    {
        FBase* made = ObjectFactory::Create("GameObject");
        std::unique_ptr<GameObject> source(dynamic_cast<GameObject*>(made));
        if (!source)
        {
            // The cast fails for null as well as for another type. Deleting null does nothing, so
            // both cases end with a plain GameObject.
            delete made;
            source = std::make_unique<GameObject>();
        }
        source->AddComponentClone("ATransformComp");
        source->tag = ParticleTag;
        source->name = ParticleName;
        if (ATransformComp* t = source->transform)
        {
            // Position and rotation come from the emitter, but the scale is the particle's own
            // setting.
            if (transform)
            {
                t->localPosition = transform->localPosition;
                t->localRotation = transform->localRotation;
            }
            t->localScale = MiniParticleScale;
        }
        return source;
    }

    GameObject* ParticlesGraphics::AddParticle(GameObject* source)
    {
        // The source is either the bare template or, from Resize, the pool's first particle. A
        // null return tells the caller that the pool did not grow.
        GameObject* particle = GameStateManager::CloneObject(source, false);
        if (!particle)
            return nullptr;
        particle->AddComponentClone("Sprite");
        particle->AddComponentClone("MiniParticle");
        Sprite* sprite = SpriteOf(particle);
        if (sprite)
        {
            sprite->AnimationName = AnimationName;
            *sprite->color = ColorRGBA{};
            sprite->texture = texture;
        }
        particle->Initialize();
        // The sprite falls back to "Default"; an emitter without its texture draws nothing.
        if (sprite)
            sprite->texture = texture;
        // Comes after Initialize, so the particle is fully set up but rests until LaunchNext picks
        // it.
        SwitchAll(particle, false);
        GameStateManager::objects.push_back(particle);
        if (sprite)
            GraphicsManager::SetRenderLayer(Layer, sprite->Space, sprite);
        // A second, borrowed list: the same pointer is in GameStateManager::objects, so the
        // emitter must not delete its particles.
        particles.push_back(particle);
        return particle;
    }

    void ParticlesGraphics::Update()
    {
        timer += TimerPerFrame;
        // At most one particle starts per update, and what the timer has gone over TimeStep is
        // dropped, not carried on. Written as a negation, the test also returns when TimeStep is
        // not a number.
        if (!(timer > TimeStep))
            return;
        LaunchNext();
        timer = 0.0f;
    }

    void ParticlesGraphics::LaunchNext()
    {
        if (particles.empty())
            return;
        // Covers both the wrap at the end and a pool that has shrunk since the last launch. In a
        // pool of 3, index 2 is followed by 0.
        if (nextParticle < 0 || nextParticle >= int(particles.size()))
            nextParticle = 0;
        // Taken in turn without asking whether it is still flying, so a small pool with a short
        // TimeStep cuts flights off by relaunching them.
        GameObject* particle = particles[nextParticle++];
        // MiniParticle switched off every component at the end of its life, itself included, so
        // all of them have to come back on.
        SwitchAll(particle, true);
        particle->transform = dynamic_cast<ATransformComp*>(particle->FindComponent("ATransformComp"));
        if (particle->transform)
            particle->transform->localScale = MiniParticleScale;

        const glm::vec3 origin = transform ? transform->localPosition : glm::vec3(0.0f);
        // Drawn into locals because C++ does not fix the order in which arguments are evaluated; x
        // takes the first number and y the second.
        const int randomX = GameRandom();
        const int randomY = GameRandom();
        // Half the area is taken off to centre it on the emitter: a width of 10 gives 0 to 9, less
        // 5, so -5 to 4 around the origin plus GeneralOffset.
        const glm::vec3 position(
            RandomSpread(randomX, MiniParticleOffset.x) - MiniParticleOffset.x / 2.0f + origin.x + GeneralOffset.x,
            RandomSpread(randomY, MiniParticleOffset.y) - MiniParticleOffset.y / 2.0f + origin.y + GeneralOffset.y,
            origin.z);
        const float angle = transform ? transform->localRotation.z : 0.0f;
        const ColorRGBA tint = color ? *color : ColorRGBA{};
        // Launch subtracts angle from its second argument again, which leaves AngleEffect as the
        // spread in degrees. A Velocity of 4 gives each axis a speed from 0 to 2. The tint's alpha
        // is not passed, as Launch starts each flight opaque.
        if (auto* mini = dynamic_cast<MiniParticle*>(particle->FindComponent("MiniParticle")))
            mini->Launch({0.0f, Velocity / 2.0f}, angle + AngleEffect, angle, position, LifeTime, ScaleModification,
                         tint.r, tint.g, tint.b);
    }

    void ParticlesGraphics::Shutdown()
    {
        // The particles stay live: the level's end takes them down with everything else.
        texture = nullptr;
        color.reset();
    }

    void ParticlesGraphics::Resize(int count)
    {
        // While this is set, Inspect does not start another resize.
        resizing = true;
        count = CheckedPoolSize(count);
        // Shrinking only shortens the emitter's own list. The dropped objects stay in
        // GameStateManager::objects, and one still in flight ends by switching itself off.
        if (count > int(particles.size()))
        {
            // New particles copy the first; an empty pool starts again from a template.
            std::unique_ptr<GameObject> source;
            GameObject* first = particles.empty() ? nullptr : particles.front();
            if (!first)
            {
                // The template is held by source until the loop is done, since first only points
                // at it.
                source = MakeTemplate();
                first = source.get();
            }
            // The size grows only when AddParticle succeeds, so without the break a failed clone
            // would repeat for ever.
            while (int(particles.size()) < count)
                if (!AddParticle(first))
                    break;
        }
        else
            particles.resize(count);
        // Takes the size really reached, which is below count if cloning failed.
        ParticlesNumber = int(particles.size());
        resizing = false;
    }

    void ParticlesGraphics::ChangeTexture(Texture* chosen)
    {
        // Kept in the emitter as well, so that particles added later get the same texture as those
        // changed here.
        texture = chosen;
        for (GameObject* particle : particles)
            if (Sprite* sprite = SpriteOf(particle))
                sprite->texture = chosen;
    }

    void ParticlesGraphics::ReadJson(JsonCursor& it)
    {
        // The cursor is read by position, with no key passed, so these calls must stay in the
        // sorted order of the keys that WriteJson writes. A new field has to be read at its
        // alphabetical place, or each read after it takes the wrong value.
        ReadJsonFloat(it, AngleEffect);
        ReadJsonString(it, AnimationName);
        if (!color)
            color = std::make_unique<ColorRGBA>();
        ReadJsonColor(it, *color);
        ReadJsonVec3(it, GeneralOffset);
        ReadJsonInt(it, Layer);
        ReadJsonFloat(it, LifeTime);
        ReadJsonVec3(it, MiniParticleOffset);
        ReadJsonVec3(it, MiniParticleScale);
        ReadJsonInt(it, ParticlesNumber);
        // Checked here as well as in Initialize, so a save made before Initialize already writes
        // the corrected count.
        ParticlesNumber = CheckedPoolSize(ParticlesNumber);
        ReadJsonFloat(it, ScaleModification);
        std::string textureName, texturePath;
        ReadJsonString(it, textureName);
        ReadJsonString(it, texturePath);
        texture = FindOrLoadTexture(textureName, texturePath);
        // These three remember what the file said, so that WriteJson can tell an untouched texture
        // from one chosen later.
        readTexture = texture;
        readTextureName = textureName;
        readTexturePath = texturePath;
        ReadJsonFloat(it, TimeStep);
        ReadJsonFloat(it, Velocity);
    }

    void ParticlesGraphics::WriteJson(Json::Value& json)
    {
        Json::Value& section = json["ParticlesGraphics"];
        // Shutdown drops the tint, so a save after it writes plain white and does not read through
        // null.
        const ColorRGBA tint = color ? *color : ColorRGBA{};
        section["AngleEffect"] = double(AngleEffect);
        section["AnimationName"] = AnimationName;
        section["Color"]["Ar"] = double(tint.r);
        section["Color"]["Bg"] = double(tint.g);
        section["Color"]["Cb"] = double(tint.b);
        section["Color"]["Da"] = double(tint.a);
        section["GeneralOffset"] = JsonVec3(GeneralOffset);
        section["Layer"] = Layer;
        section["LifeTime"] = double(LifeTime);
        section["MiniParticleOffset"] = JsonVec3(MiniParticleOffset);
        section["MiniParticleScale"] = JsonVec3(MiniParticleScale);
        section["ParticlesNumber"] = ParticlesNumber;
        section["ScaleModification"] = double(ScaleModification);
        // An untouched texture writes back the strings from the file, which keeps a name that led
        // to no texture. A changed one writes its own, and a cleared one writes empty strings.
        const bool asRead = texture == readTexture;
        section["TextureName"] = asRead ? readTextureName : texture ? texture->name : std::string();
        section["TexturePath"] = asRead ? readTexturePath : texture ? texture->filePath : std::string();
        section["TimeStep"] = double(TimeStep);
        section["Velocity"] = double(Velocity);
    }

    void ParticlesGraphics::Inspect()
    {
        // The editor freezes the level; the emitter and its particles keep moving here,
        // switched on or not.
        Update();
        for (GameObject* particle : particles)
            for (const auto& entry : particle->GetComponents())
                entry.second->Update();

        float poolSize = float(ParticlesNumber);
        // The slider works on a float copy, and its result is cut to a whole number. The pool is
        // rebuilt only when that number differs from its real size, so small drags within one unit
        // cost nothing.
        if (ImGui::SliderFloat("ParticlesNumber", &poolSize, MinPoolSize, MaxPoolSize, "%.0f"))
        {
            ParticlesNumber = int(poolSize);
            if (ParticlesNumber != int(particles.size()) && !resizing)
                Resize(ParticlesNumber);
        }
        ImGui::SliderFloat("Angle", &AngleEffect, 0.0f, MaxAngleEffect, "%.3f");
        ImGui::SliderFloat("timeStep", &TimeStep, MinTimeStep, MaxTimeStep);
        ImGui::SliderFloat("lifetime", &LifeTime, MinLifeTime, MaxLifeTime);
        ImGui::SliderFloat("maxVelocity", &Velocity, MinVelocity, MaxVelocity);
        ImGui::SliderFloat("scaleModification", &ScaleModification, -MaxScaleModification, MaxScaleModification);

        ImGui::Text("GeneralOffset");
        ImGui::DragFloat("GO X", &GeneralOffset.x, GeneralOffsetDragSpeed);
        ImGui::DragFloat("GO Y", &GeneralOffset.y, GeneralOffsetDragSpeed);
        ImGui::DragFloat("GO Z", &GeneralOffset.z, GeneralOffsetDragSpeed);
        ImGui::Text("MiniParticleOffset");
        ImGui::DragFloat("MPO X", &MiniParticleOffset.x, AreaDragSpeed);
        ImGui::DragFloat("MPO Y", &MiniParticleOffset.y, AreaDragSpeed);
        ImGui::DragFloat("MPO Z", &MiniParticleOffset.z, AreaDragSpeed);
        ImGui::Text("MiniParticleScale");
        ImGui::DragFloat("MPS X", &MiniParticleScale.x, AreaDragSpeed);
        ImGui::DragFloat("MPS Y", &MiniParticleScale.y, AreaDragSpeed);
        ImGui::DragFloat("MPS Z", &MiniParticleScale.z, AreaDragSpeed);
        // Edits all four floats from r on. Particles already in flight keep their tint, since it
        // is copied only at launch.
        if (color)
            ImGui::ColorEdit4("ParticleColor", &color->r);

        // Shared by every emitter inspector.
        static int editedLayer = 0;
        ImGui::Text("---------------------");
        ImGui::Text("Real Layer and camera");
        ImGui::Text("---------------------");
        ImGui::Text("Current Layer %i", Layer);
        ImGui::Text("Current Animation %s", AnimationName.c_str());
        ImGui::Text("---------------------");
        ImGui::Text("Setter of new Layer and space");
        ImGui::InputInt("Layer", &editedLayer, 1, 100);
        if (ImGui::Button("Set Layer and Space"))
        {
            // The typed number takes effect only on the button and is clamped first, so Layer
            // stays a valid index. Each sprite keeps its own Space.
            Layer = std::clamp(editedLayer, 0, GraphicsManager::MaxRenderLayer);
            for (GameObject* particle : particles)
                if (Sprite* sprite = SpriteOf(particle))
                    GraphicsManager::SetRenderLayer(Layer, sprite->Space, sprite);
        }

        // A null result means that nothing was picked, and the present texture stays.
        if (Texture* picked = PickTexture(texture, "Change Texture"))
            ChangeTexture(picked);
    }
}
