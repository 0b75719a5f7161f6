// The particle emitter: its pool of hidden objects, the launch rhythm, each particle's
// life, where and how particles fly, resizing, its file section, and (under the
// virtual display) particles drawn by the world camera.
#include "GraphicsTestSupport.h"

#include "Editor/EditorFixtures.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/Light.h"
#include "Engine/Graphics/Components/MiniParticle.h"
#include "Engine/Graphics/Components/ParticlesGraphics.h"
#include "Support/GameHarness.h"
#include "Support/HeadlessGui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

using namespace GraphicsTest;
using Engine::GameObject;
using Engine::MiniParticle;
using Engine::ParticlesGraphics;
using Engine::Sprite;

namespace
{
    constexpr float Pi = 3.14159265f;

    // An object without components gives false here and in AllOn, so an empty object cannot pass
    // as either. The two are not opposites: an object with mixed components fails both.
    bool AllOff(const GameObject* object)
    {
        for (const auto& entry : object->components)
            if (entry.second->active)
                return false;
        return !object->components.empty();
    }

    // Requires every component to be active, so a launch that switched on only the sprite or only
    // the MiniParticle would not count.
    bool AllOn(const GameObject* object)
    {
        for (const auto& entry : object->components)
            if (!entry.second->active)
                return false;
        return !object->components.empty();
    }

    // Looks the component up by name and confirms its type with the cast, so a component of
    // another type under that name gives null.
    MiniParticle* MiniOf(const GameObject* object)
    {
        return dynamic_cast<MiniParticle*>(object->FindComponent("MiniParticle"));
    }

    Sprite* SpriteOf(const GameObject* object)
    {
        return dynamic_cast<Sprite*>(object->FindComponent("Sprite"));
    }

    // Runs a component's inspector for GUI frames without a window, as the editor would.
    void Inspect(Engine::Component& component, int frames)
    {
        StartHeadlessGui();
        for (int i = 0; i < frames; ++i)
        {
            ImGui::NewFrame();
            ImGui::Begin("Component Manager Window");
            component.Inspect();
            ImGui::End();
            ImGui::Render();
        }
        ImGui::DestroyContext();
    }

    bool InLayer(const Engine::Camera* camera, int layer, const Sprite* sprite)
    {
        // A camera may hold fewer layers than the one asked for, so the size is checked before
        // indexing.
        if (layer >= int(camera->layers.size()))
            return false;
        const auto& list = camera->layers[layer];
        // Exactly one entry is wanted: a sprite listed twice in the layer is refused just as a
        // missing one is.
        return std::count(list.begin(), list.end(), sprite) == 1;
    }

    // An emitter object in the live list beside a world camera, in a working folder
    // of its own (the pool is copied through the clone file).
    class EmitterWithoutWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            RegisterHeadlessCreators();
            ObjectFactory::Register<MiniParticle>("MiniParticle");
            ObjectFactory::Register<ParticlesGraphics>("ParticlesGraphics");
            ResetRendererState();
            // The plain file names resolve in the temporary working folder, because the folder
            // member is constructed before SetUp runs.
            WriteSolidPng("particle.png", {255, 255, 255, 255});
            WriteSolidPng("default.png", {255, 255, 255, 255});
            Engine::TextureLoader::Load("particle.png", "DefaultParticle");
            Engine::TextureLoader::Load("default.png", "Default");
            GameObject* cameraObject = MakeObject("CameraGO", {"Camera"});
            camera = cameraObject->GetComponent<Engine::Camera>();
            // A fixed seed makes whatever is drawn from rand repeat from run to run.
            std::srand(7);
        }
        void TearDown() override
        {
            // The level is shut down first, then the releases it left waiting are carried out, and
            // the renderer state is reset last.
            GameStateManager::Shutdown();
            Engine::ReleaseDeferred();
            ResetRendererState();
        }

        // The emitter is set up by `configure` before it initialises.
        ParticlesGraphics* MakeEmitter(const std::function<void(ParticlesGraphics&)>& configure = {},
                                       glm::vec3 position = {3.0f, -2.0f, 0.5f}, float rotation = 0.0f)
        {
            // Each call replaces emitterObject but leaves earlier emitters in the live list. Tests
            // that build several in a loop therefore call Update on the newest emitter instead of
            // Frame, which would run them all.
            emitterObject = GameStateManager::NewObjectRecord();
            emitterObject->SetName("Emitter");
            emitterObject->AddComponent("ATransformComp");
            // The transform is placed before Initialize because the pool's particles take the
            // emitter's position when they are built.
            emitterObject->transform->localPosition = position;
            emitterObject->transform->localRotation.z = rotation;
            // The emitter joins the list before Initialize appends its pool, so it stands ahead of
            // its particles. Frame depends on this order: a particle launched in a frame also
            // makes its first move in that frame.
            GameStateManager::objects.push_back(emitterObject);
            emitterObject->AddComponentClone("ParticlesGraphics");
            auto* emitter = emitterObject->GetComponent<ParticlesGraphics>();
            if (configure)
                configure(*emitter);
            // Initialize comes last because it builds the pool from the count, layer and scale as
            // they stand at that moment. Changing those fields afterwards would not be covered by
            // the pool checks.
            emitter->Initialize();
            return emitter;
        }

        // The object pass of one frame: the emitter first, then its particles.
        void Frame()
        {
            // Goes by index and reads the size again each turn, so an Update that appends objects
            // cannot invalidate the loop.
            for (size_t i = 0; i < GameStateManager::objects.size(); ++i)
                GameStateManager::objects[i]->Update();
        }

        TempWorkingFolder folder;
        Engine::Camera* camera = nullptr;
        GameObject* emitterObject = nullptr;
    };
}

TEST_F(EmitterWithoutWindow, InitializeBuildsAHiddenUnsavedPoolInTheLiveListAndTheEmitterLayer)
{
    // The count, layer and scale each get a distinctive value, so a pool that ignored one of them
    // would be noticed.
    ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) {
        e.ParticlesNumber = 3;
        e.Layer = 4;
        e.MiniParticleScale = {0.5f, 0.25f, 1.0f};
    });

    ASSERT_EQ(emitter->particles.size(), 3u);
    EXPECT_EQ(emitter->texture, Engine::TextureLoader::FindTexture("DefaultParticle"));
    // The pool is copied through this file, so its presence in the temporary folder shows that the
    // copying took place there.
    EXPECT_TRUE(std::filesystem::exists(folder.Path(GameStateManager::cloneFile)));
    for (GameObject* particle : emitter->particles)
    {
        SCOPED_TRACE(particle->id);
        EXPECT_TRUE(GameStateManager::IsLive(particle));
        EXPECT_EQ(particle->name, "MiniParticle01");
        // This tag is what keeps the particles out of a saved level, as the save test further down
        // checks.
        EXPECT_EQ(particle->tag, "NoSave");
        EXPECT_TRUE(AllOff(particle));
        ASSERT_NE(particle->transform, nullptr);
        EXPECT_EQ(particle->transform->localPosition, glm::vec3(3.0f, -2.0f, 0.5f));
        EXPECT_EQ(particle->transform->localScale, glm::vec3(0.5f, 0.25f, 1.0f));
        Sprite* sprite = SpriteOf(particle);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(MiniOf(particle), nullptr);
        // Both components share one colour object, so when the MiniParticle lowers its alpha the
        // sprite fades with it. A copied colour would leave the sprite opaque.
        EXPECT_EQ(MiniOf(particle)->color, sprite->color.get());
        EXPECT_EQ(sprite->texture, emitter->texture);
        EXPECT_EQ(sprite->Layer, 4);
        EXPECT_TRUE(InLayer(camera, 4, sprite));
        // The sprite must leave layer 0 as well as join layer 4, or it would be listed for drawing
        // twice.
        EXPECT_FALSE(InLayer(camera, 0, sprite));
        EXPECT_EQ(sprite->color->a, 1.0f);
    }
    EXPECT_NE(emitter->particles[0], emitter->particles[1]);
}

TEST_F(EmitterWithoutWindow, LaunchesEveryTimeTheTimerPassesTheStepCyclingThroughThePool)
{
    // Periods follow the float sums of 0.1: 1.0 is passed only on the 10th frame (1.0000001)
    // and 2.5 on the 26th.
    struct Case
    {
        float timeStep;
        int period;
    };
    for (Case c : {Case{0.05f, 1}, Case{0.1f, 2}, Case{0.3f, 4}, Case{0.5f, 6}, Case{1.0f, 10}, Case{2.5f, 26}})
    {
        SCOPED_TRACE(c.timeStep);
        // This emitter has no owner object and is never initialised, so its pool is empty and only
        // the timer is exercised.
        ParticlesGraphics emitter;
        emitter.TimeStep = c.timeStep;
        std::vector<int> launchFrames;
        // Three periods show that the timer restarts from zero and keeps no remainder. With a step
        // of 0.5 it reaches 0.5 on frame 5, passes it at 0.6 on frame 6, and next launches on
        // frame 12. Carrying the extra 0.1 over would launch on frame 11.
        for (int frame = 1; frame <= 3 * c.period; ++frame)
        {
            emitter.Update();
            // Comparing a float exactly is sound here, because a launch sets the timer to zero and
            // any other frame leaves it above zero.
            if (emitter.timer == 0.0f)
                launchFrames.push_back(frame);
        }
        EXPECT_EQ(launchFrames, (std::vector<int>{c.period, 2 * c.period, 3 * c.period}));
    }

    ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) { e.ParticlesNumber = 3; });
    std::vector<int> launched;
    // The default step launches every 6th frame, so 24 frames give four launches from a pool of
    // three: particles 0, 1 and 2 on frames 6, 12 and 18, then 0 again on frame 24.
    for (int frame = 1; frame <= 24; ++frame)
    {
        // Each launch draws a new speed, so a speed that changed across the frame identifies the
        // particle that was launched.
        std::vector<glm::vec2> speeds;
        for (GameObject* particle : emitter->particles)
            speeds.push_back(MiniOf(particle)->speed);
        Frame();
        for (size_t i = 0; i < emitter->particles.size(); ++i)
            if (MiniOf(emitter->particles[i])->speed != speeds[i])
                launched.push_back(int(i));
        if (frame % 6 == 0)
        {
            // Must be an ASSERT: the next line calls back() on the list, which would be invalid if
            // nothing had been launched.
            ASSERT_EQ(launched.size(), size_t(frame / 6)) << frame;
            EXPECT_TRUE(AllOn(emitter->particles[launched.back()])) << frame;
        }
    }
    EXPECT_EQ(launched, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(EmitterWithoutWindow, ParticleFadesInTheSecondHalfOfItsLifeAndThenSwitchesOff)
{
    // A step long enough that the one particle lives out a whole life before the next launch.
    ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) { e.TimeStep = 3.0f; });
    GameObject* particle = emitter->particles.at(0);
    MiniParticle* mini = MiniOf(particle);
    int frame = 0;
    // The bound of 100 ends the loop if the particle never launches; the exact frame is then
    // checked below.
    while (!AllOn(particle) && frame < 100)
    {
        Frame();
        ++frame;
    }
    ASSERT_EQ(frame, 31);
    // The life of 2.0 lasts 20 frames at 0.1 a frame, and the fade begins at half of it.
    EXPECT_EQ(mini->lifeTime, 2.0f);
    EXPECT_EQ(mini->fadeStart, 1.0f);

    // The launch frame was its first; fading starts on its 10th and it switches off on its 20th.
    for (int age = 2; age <= 20; ++age)
    {
        Frame();
        SCOPED_TRACE(age);
        // Alpha drops by 0.02 a frame from the 10th frame: 0.98 at age 10 and 0.78 at age 20. The
        // particle therefore switches off while still mostly opaque and does not fade to nothing.
        if (age < 10)
            EXPECT_FLOAT_EQ(mini->color->a, 1.0f);
        else
            EXPECT_NEAR(mini->color->a, 1.0f - 0.02f * float(age - 9), 1e-5f);
        EXPECT_EQ(AllOff(particle), age == 20);
    }
    // The timer is back at zero when the life ends, so the next launch starts a full life.
    EXPECT_EQ(mini->timer, 0.0f);
    Frame();
    EXPECT_TRUE(AllOff(particle)) << "an ended particle waits for its next launch";
}

TEST_F(EmitterWithoutWindow, RelaunchedLiveParticleReturnsToTheEmitterButKeepsItsAge)
{
    // Defaults: a pool of one, a launch every 6th frame, a life of 20 frames.
    const glm::vec3 origin(3.0f, -2.0f, 0.5f);
    // With no launch area the particle starts exactly at the emitter, so its position can be
    // worked out from direction, speed and number of moves alone.
    ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) {
        e.MiniParticleOffset = glm::vec3(0.0f);
        e.Velocity = 2.0f;
    }, origin);
    GameObject* particle = emitter->particles.at(0);
    MiniParticle* mini = MiniOf(particle);

    std::vector<int> switchedOn, switchedOff;
    bool wasOn = false;
    for (int frame = 1; frame <= 31; ++frame)
    {
        Frame();
        const bool on = AllOn(particle);
        if (on && !wasOn)
            switchedOn.push_back(frame);
        if (!on && wasOn)
            switchedOff.push_back(frame);
        wasOn = on;

        // Launched this frame (and moved once), or five frames earlier.
        const int sinceLaunch = frame % 6 == 0 ? 1 : frame % 6 + 1;
        // Before frame 6 nothing has been launched, so there is no flight to check. Frames 6 to 24
        // cover the first launch and three relaunches of a particle that is still alive.
        if (frame >= 6 && frame <= 24 && on)
        {
            SCOPED_TRACE(frame);
            // On frame 6 the particle has moved once, and on frame 11 six times. On frame 12 it is
            // relaunched, so the count drops back to one with a newly drawn direction and speed.
            const glm::vec2 moved = mini->direction * mini->speed * float(sinceLaunch);
            EXPECT_NEAR(particle->transform->localPosition.x, origin.x + moved.x, 1e-4f);
            EXPECT_NEAR(particle->transform->localPosition.y, origin.y + moved.y, 1e-4f);
        }
    }
    EXPECT_EQ(switchedOn, (std::vector<int>{6, 30}));
    // Relaunches on frames 12, 18 and 24 do not renew the life: the 20 frames counted from frame 6
    // end on frame 25. The launch on frame 30 then switches the particle on again.
    EXPECT_EQ(switchedOff, (std::vector<int>{25}));
}

TEST_F(EmitterWithoutWindow, LaunchGeometryFollowsRotationSpreadAndLaunchArea)
{
    // AngleEffect 0: every particle flies along the emitter's rotation.
    for (float rotation : {0.0f, Pi / 2.0f, 2.0f, -0.7f})
    {
        SCOPED_TRACE(rotation);
        ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) {
            e.AngleEffect = 0.0f;
            // A step of 0.05 is below the 0.1 added per update, so every Update launches, and the
            // pool of one means particles[0] is always the one launched.
            e.TimeStep = 0.05f;
        }, {0, 0, 0}, rotation);
        for (int launch = 0; launch < 5; ++launch)
        {
            emitter->Update();
            const MiniParticle* mini = MiniOf(emitter->particles[0]);
            // The rotation is in radians and goes straight into cos and sin, whereas AngleEffect
            // is in degrees.
            EXPECT_NEAR(mini->direction.x, std::cos(rotation), 1e-5f);
            EXPECT_NEAR(mini->direction.y, std::sin(rotation), 1e-5f);
        }
    }

    // A 90-degree spread from rotation 0 stays in the first quadrant; speeds stay under
    // half the velocity; the area is whole units around the emitter plus the general offset.
    struct Case
    {
        glm::vec3 area;
        float lowX, highX, lowY, highY;
    };
    const glm::vec3 origin(10.0f, 20.0f, 1.5f);
    const glm::vec3 general(1.0f, -2.0f, 7.0f);
    // Origin plus general offset is (11, 18), and half the area is taken off as the lower corner.
    // An area of 10 starts at 11 - 5 = 6 and adds 0 to 9, up to 15. An area of 3.6 starts at 18 -
    // 1.8 = 16.2 and adds 0 to 2. Below 1, or when negative, nothing is added: 0.5 gives only
    // 10.75 and -4 gives only 13.
    for (Case c : {Case{{0.0f, 0.0f, 0.0f}, 11.0f, 11.0f, 18.0f, 18.0f},
                   Case{{0.5f, 0.9f, 0.0f}, 10.75f, 10.75f, 17.55f, 17.55f},
                   Case{{10.0f, 3.6f, 0.0f}, 6.0f, 15.0f, 16.2f, 18.2f},
                   Case{{-4.0f, 1.0f, 0.0f}, 13.0f, 13.0f, 17.5f, 17.5f}})
    {
        SCOPED_TRACE(c.area.x);
        ParticlesGraphics* emitter = MakeEmitter([&](ParticlesGraphics& e) {
            e.AngleEffect = 90.0f;
            e.Velocity = 3.0f;
            e.TimeStep = 0.05f;
            e.MiniParticleOffset = c.area;
            e.GeneralOffset = general;
            e.MiniParticleScale = {2.0f, 3.0f, 1.0f};
            *e.color = ColorRGBA{0.25f, 0.5f, 0.75f, 0.1f};
        }, origin);
        GameObject* particle = emitter->particles[0];
        const MiniParticle* mini = MiniOf(particle);
        std::set<float> xs;
        for (int launch = 0; launch < 200; ++launch)
        {
            // Only the emitter is updated, not the particle, so the position read below is the
            // launch point before any movement.
            emitter->Update();
            const glm::vec3 p = particle->transform->localPosition;
            ASSERT_GE(p.x, c.lowX - 1e-4f);
            ASSERT_LE(p.x, c.highX + 1e-4f);
            ASSERT_GE(p.y, c.lowY - 1e-4f);
            ASSERT_LE(p.y, c.highY + 1e-4f);
            // The general offset has a z of 7, yet the particle keeps the emitter's 1.5.
            ASSERT_EQ(p.z, origin.z) << "the general offset moves x and y only";
            xs.insert(p.x);
            // At the edges of the quadrant a sine or cosine may round to just under zero, hence
            // the small allowance.
            ASSERT_GE(mini->direction.x, -1e-6f);
            ASSERT_GE(mini->direction.y, -1e-6f);
            ASSERT_NEAR(glm::length(mini->direction), 1.0f, 1e-5f);
            ASSERT_GE(mini->speed.x, 0.0f);
            // The limit is half the velocity of 3.0.
            ASSERT_LE(mini->speed.x, 1.5f);
            ASSERT_LE(mini->speed.y, 1.5f);
        }
        // Launch points lie one unit apart, so 200 launches over an area of 10 should hit ten
        // distinct x values. Areas below 1 and negative ones give a single value.
        EXPECT_EQ(xs.size(), c.area.x >= 1.0f ? size_t(c.area.x) : 1u);
        EXPECT_EQ(particle->transform->localScale, glm::vec3(2.0f, 3.0f, 1.0f));
        EXPECT_FLOAT_EQ(mini->color->r, 0.25f);
        EXPECT_FLOAT_EQ(mini->color->b, 0.75f);
        // The emitter's own tint has an alpha of 0.1 here, so a launch that copied all four
        // channels would fail.
        EXPECT_FLOAT_EQ(mini->color->a, 1.0f) << "every launch starts opaque";
    }
}

TEST_F(EmitterWithoutWindow, EmptyOrNegativePoolLaunchesNothingAndGrowsFromScratch)
{
    for (int count : {0, -3})
    {
        SCOPED_TRACE(count);
        ParticlesGraphics* emitter = MakeEmitter([&](ParticlesGraphics& e) { e.ParticlesNumber = count; });
        EXPECT_TRUE(emitter->particles.empty());
        // A negative count is corrected to zero in the field itself, not merely treated as an
        // empty pool.
        EXPECT_EQ(emitter->ParticlesNumber, 0);
        // Twenty updates pass the launch step several times, so choosing the next particle from an
        // empty pool must be handled without indexing it.
        for (int frame = 0; frame < 20; ++frame)
            emitter->Update();

        // There is no existing particle to copy from here, so Resize has to build the first one
        // itself.
        emitter->Resize(2);
        ASSERT_EQ(emitter->particles.size(), 2u);
        EXPECT_EQ(emitter->particles[0]->tag, "NoSave");
        EXPECT_TRUE(AllOff(emitter->particles[0]));
        // Six updates are one full launch period, enough for a launch whatever the timer held
        // after the empty run.
        for (int frame = 0; frame < 6; ++frame)
            emitter->Update();
        EXPECT_TRUE(AllOn(emitter->particles[0]));
    }
}

TEST_F(EmitterWithoutWindow, ResizeGrowsWithFreshCopiesAndShrinksFromTheEnd)
{
    ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) {
        e.ParticlesNumber = 2;
        e.Layer = 2;
        // The short step makes the very next frame launch a particle.
        e.TimeStep = 0.05f;
        *e.color = ColorRGBA{1.0f, 0.0f, 0.0f, 1.0f};
    });
    Frame(); // particle 0 flies, tinted red
    // These two checks set the scene for the copies: particle 0 must be on and red, so that state
    // leaking from it into an added particle would be visible.
    ASSERT_TRUE(AllOn(emitter->particles[0]));
    ASSERT_FLOAT_EQ(SpriteOf(emitter->particles[0])->color->g, 0.0f);

    emitter->Resize(5);
    ASSERT_EQ(emitter->particles.size(), 5u);
    EXPECT_EQ(emitter->ParticlesNumber, 5);
    EXPECT_FALSE(emitter->resizing);
    // Starts at 2 because the first two particles were there before the resize.
    for (size_t i = 2; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        GameObject* added = emitter->particles[i];
        EXPECT_TRUE(GameStateManager::IsLive(added));
        // Added particles start switched off even though particle 0 is flying at the time.
        EXPECT_TRUE(AllOff(added));
        EXPECT_EQ(added->tag, "NoSave");
        Sprite* sprite = SpriteOf(added);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->color->g, 1.0f) << "a copy gets its own white tint";
        EXPECT_EQ(sprite->texture, emitter->texture);
        EXPECT_TRUE(InLayer(camera, 2, sprite));
        ASSERT_NE(MiniOf(added), nullptr);
        // Each copy's MiniParticle must point at the colour of its own sprite; a pointer kept from
        // the source would make one particle fade another.
        EXPECT_EQ(MiniOf(added)->color, sprite->color.get());
    }

    // The pointers are taken before the pool is emptied. They stay usable because shrinking only
    // drops the objects from the pool and leaves them in the level.
    GameObject* flying = emitter->particles[0];
    GameObject* dropped = emitter->particles[4];
    emitter->Resize(0);
    EXPECT_TRUE(emitter->particles.empty());
    EXPECT_TRUE(GameStateManager::IsLive(dropped)) << "dropped particles stay in the level";
    // 25 frames outlast the 20-frame life, and with an empty pool nothing can relaunch the
    // particle in the meantime.
    for (int frame = 0; frame < 25; ++frame)
        Frame();
    EXPECT_TRUE(AllOff(flying)) << "a dropped particle ends its current life";
}

TEST_F(EmitterWithoutWindow, FileSectionRoundTripsAllFourteenMembers)
{
    // The file is written but not loaded, so a texture found later under "spark" must have been
    // loaded by the emitter.
    WriteSolidPng("spark.png", {255, 200, 0, 255});
    Json::Value section;
    // The fractions here are exact in binary, so the values survive the trip through float members
    // and the sections can be compared whole.
    section["AngleEffect"] = 33.5;
    section["AnimationName"] = "sparkle";
    section["Color"]["Ar"] = 0.25;
    section["Color"]["Bg"] = 0.5;
    section["Color"]["Cb"] = 0.75;
    section["Color"]["Da"] = 0.125;
    section["GeneralOffset"]["x"] = 1.5;
    section["GeneralOffset"]["y"] = -2.5;
    section["GeneralOffset"]["z"] = 3.0;
    section["Layer"] = 6;
    section["LifeTime"] = 7.5;
    section["MiniParticleOffset"]["x"] = 4.0;
    section["MiniParticleOffset"]["y"] = 5.0;
    section["MiniParticleOffset"]["z"] = 6.0;
    section["MiniParticleScale"]["x"] = 0.5;
    section["MiniParticleScale"]["y"] = 0.25;
    section["MiniParticleScale"]["z"] = 1.0;
    section["ParticlesNumber"] = 12;
    section["ScaleModification"] = -1.25;
    section["TextureName"] = "spark";
    section["TexturePath"] = "spark.png";
    section["TimeStep"] = 0.75;
    section["Velocity"] = 2.25;

    GameObject* object = MakeObject("Emitter", {});
    Engine::JsonCursor it(section);
    object->AddComponentSerialized("ParticlesGraphics", it);
    auto* emitter = object->GetComponent<ParticlesGraphics>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->AnimationName, "sparkle");
    EXPECT_EQ(emitter->ParticlesNumber, 12);
    EXPECT_EQ(emitter->MiniParticleOffset, glm::vec3(4.0f, 5.0f, 6.0f));
    ASSERT_NE(emitter->texture, nullptr) << "the texture is loaded from the file under its name";
    EXPECT_EQ(emitter->texture, Engine::TextureLoader::FindTexture("spark"));

    Json::Value written;
    emitter->WriteJson(written);
    // The comparison covers every key at once, so a member that is read but not written, or
    // written under another name, fails here.
    EXPECT_EQ(written["ParticlesGraphics"], section) << written.toStyledString();
    EXPECT_TRUE(written["ParticlesGraphics"]["Layer"].isInt());
    EXPECT_TRUE(written["ParticlesGraphics"]["TimeStep"].isDouble());
}

TEST_F(EmitterWithoutWindow, BrokenPoolSizeInTheFileIsCutIntoRangeWithOneLine)
{
    struct Case
    {
        int inFile, used;
    };
    // One count lies below zero and the other just one above the maximum, so both ends of the
    // range are tried.
    for (Case c : {Case{-5, 0}, Case{ParticlesGraphics::MaxParticlesNumber + 1, ParticlesGraphics::MaxParticlesNumber}})
    {
        Json::Value section;
        section["AngleEffect"] = 10.0;
        section["AnimationName"] = "";
        section["Color"]["Ar"] = 1.0;
        section["Color"]["Bg"] = 1.0;
        section["Color"]["Cb"] = 1.0;
        section["Color"]["Da"] = 1.0;
        for (const char* v : {"GeneralOffset", "MiniParticleOffset", "MiniParticleScale"})
            for (const char* k : {"x", "y", "z"})
                section[v][k] = 1.0;
        section["Layer"] = 0;
        section["LifeTime"] = 2.0;
        // The section ends with this member. Exactly one line of output therefore also means that
        // the members absent after it are not reported.
        section["ParticlesNumber"] = c.inFile;
        // The emitter is never initialised, so the largest count is only read and no pool of that
        // size is built.
        ParticlesGraphics emitter;
        Engine::JsonCursor it(section);
        testing::internal::CaptureStdout();
        emitter.ReadJson(it);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(emitter.ParticlesNumber, c.used);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // The line must name the member, so that whoever reads the output can find the bad value
        // in the file.
        EXPECT_NE(out.find("ParticlesNumber"), std::string::npos) << out;
    }
}

TEST_F(EmitterWithoutWindow, LevelSaveWritesTheEmitterButNoneOfItsParticles)
{
    MakeEmitter([](ParticlesGraphics& e) { e.ParticlesNumber = 4; });
    ASSERT_TRUE(GameStateManager::SaveLevel("saved.json"));
    Json::Value saved;
    ASSERT_TRUE(Engine::ParseJsonFile("saved.json", saved));
    EXPECT_TRUE(saved["Emitter"]["ZComponents"].isMember("ParticlesGraphics"));
    EXPECT_EQ(saved["Emitter"]["ZComponents"]["ParticlesGraphics"]["ParticlesNumber"].asInt(), 4);
    // isMember only asks. The [] operator of a non-const Json::Value would add the missing key and
    // upset the size check below.
    EXPECT_FALSE(saved.isMember("MiniParticle01")) << saved.toStyledString();
    // The single entry is the emitter: neither its four particles nor the fixture's camera reach
    // the file.
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(EmitterWithoutWindow, WithoutItsDefaultTextureTheParticlesDrawNothing)
{
    // The texture is unloaded before the emitter is made, because Initialize is where it is looked
    // up. "Default" stays loaded, so a fallback to it would show as a texture that is not null.
    Engine::TextureLoader::Unload("DefaultParticle");
    ParticlesGraphics* emitter = MakeEmitter();
    EXPECT_EQ(emitter->texture, nullptr);
    ASSERT_EQ(emitter->particles.size(), 1u);
    EXPECT_EQ(SpriteOf(emitter->particles[0])->texture, nullptr) << "not the sprite's \"Default\" square";
}

TEST_F(EmitterWithoutWindow, InspectorKeepsTheEmitterAndItsParticlesRunningWhileTheLevelIsFrozen)
{
    ParticlesGraphics* emitter = MakeEmitter([](ParticlesGraphics& e) { e.MiniParticleOffset = glm::vec3(0.0f); });
    emitter->SetActive(false); // the inspector runs it all the same
    GameObject* particle = emitter->particles.at(0);
    Inspect(*emitter, 5);
    EXPECT_TRUE(AllOff(particle));
    // Under the inspector the waiting particle gains 0.1 a frame. Under Frame it does not: there a
    // first launch is followed by the full 20 frames of life.
    EXPECT_NEAR(MiniOf(particle)->timer, 0.5f, 1e-5f) << "a switched-off particle ages too";
    // The emitter's timer carries on from the first call, so these are inspected frames 6, 7 and
    // 8.
    Inspect(*emitter, 3);
    ASSERT_TRUE(AllOn(particle)) << "launched on the 6th inspected frame";
    const MiniParticle* mini = MiniOf(particle);
    EXPECT_NEAR(mini->timer, 0.8f, 1e-5f) << "and aged by each frame, before and since";
    // Launched on frame 6 and moved on that frame and the two after it, which makes three moves.
    const glm::vec2 moved = mini->direction * mini->speed * 3.0f;
    EXPECT_NEAR(particle->transform->localPosition.x, 3.0f + moved.x, 1e-4f);
    EXPECT_NEAR(particle->transform->localPosition.y, -2.0f + moved.y, 1e-4f);
}

namespace
{
    constexpr float PixelsPerUnit = 20.0f; // a camera 64 units wide in a 1280-pixel window

    // World (0, 0) is the centre of a 1280 by 720 window, and y is flipped because pixel rows
    // count downwards. For example, (-15, 0) becomes (340, 360) and (0, 10) becomes (640, 160).
    glm::ivec2 PixelOf(glm::vec2 world)
    {
        return {int(640 + world.x * PixelsPerUnit), int(360 - world.y * PixelsPerUnit)};
    }

    // Compares each colour channel on its own and ignores alpha.
    bool Near(Rgba got, int r, int g, int b, int tolerance = 3)
    {
        return std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance;
    }

    // Returns a reference into the level, so the caller can add further components to the same
    // object in place.
    Json::Value& LevelObject(Json::Value& level, const std::string& name, glm::vec3 position, glm::vec2 scale,
                             float rotation = 0.0f)
    {
        Json::Value& object = level[name];
        object["EType"] = 0;
        object["Name"] = name;
        object["ObjectTag"] = "dummy";
        Json::Value& t = object["ZComponents"]["ATransformComp"];
        for (int i = 0; i < 3; ++i)
        {
            const char* axis[] = {"x", "y", "z"};
            t["Position"][axis[i]] = position[i];
            // Only z carries the rotation, as the scene is flat; the z scale stays at 1 for the
            // same reason.
            t["Rotation"][axis[i]] = i == 2 ? rotation : 0.0f;
            t["Scale"][axis[i]] = i < 2 ? scale[i] : 1.0f;
        }
        return object;
    }

    // The fixed step of 0.5 launches every 6th frame and a life of 4.0 lasts about 40 frames, so a
    // large pool has six or seven particles in flight at once. A pool of three reuses each
    // particle every 18 frames, before its life ends.
    Json::Value EmitterSection(ColorRGBA tint, float velocity, float angle, glm::vec3 area, glm::vec3 size, int count)
    {
        Json::Value s;
        s["AngleEffect"] = angle;
        s["AnimationName"] = "";
        s["Color"]["Ar"] = tint.r;
        s["Color"]["Bg"] = tint.g;
        s["Color"]["Cb"] = tint.b;
        s["Color"]["Da"] = tint.a;
        for (const char* k : {"x", "y", "z"})
            s["GeneralOffset"][k] = 0.0;
        s["Layer"] = 0;
        s["LifeTime"] = 4.0;
        s["MiniParticleOffset"]["x"] = area.x;
        s["MiniParticleOffset"]["y"] = area.y;
        s["MiniParticleOffset"]["z"] = area.z;
        s["MiniParticleScale"]["x"] = size.x;
        s["MiniParticleScale"]["y"] = size.y;
        s["MiniParticleScale"]["z"] = size.z;
        s["ParticlesNumber"] = count;
        s["ScaleModification"] = 0.0;
        s["TextureName"] = ""; // "DefaultParticle"
        s["TexturePath"] = "";
        s["TimeStep"] = 0.5;
        s["Velocity"] = velocity;
        return s;
    }
}

// A level with a standing red emitter, a green fountain, a bare light and a light on a
// blue sprite, drawn by the real loop.
TEST(ParticlesAndLightsOnScreen, ParticlesAppearAfterTheFirstLaunchAndLightsShowTheirSprites)
{
    TempWorkingFolder folder(true);
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    Engine::TextureLoader::LoadShaders();
    // Stops early if the image is absent, since the later pixel checks would then fail without
    // showing why.
    ASSERT_NE(Engine::TextureLoader::FindTexture("DefaultParticle"), nullptr) << "generated images missing";

    Json::Value level;
    Json::Value& cameraObject = LevelObject(level, "CameraGO", {0, 0, 10}, {1, 1});
    Json::Value& cam = cameraObject["ZComponents"]["Camera"];
    cam["Name"] = "MainCamera";
    cam["RenderLayer"] = 0;
    cam["RotationModificator"] = 0.0;
    // This width of 64 units is what PixelsPerUnit is worked out from; the two must change
    // together.
    cam["ScaleModication"] = 64.0;
    cam["Space"] = 0;
    // With no velocity and no launch area, every particle stays on the emitter's own point, so a
    // single pixel can be checked.
    LevelObject(level, "Standing", {-15, 0, 0}, {1, 1})["ZComponents"]["ParticlesGraphics"] =
        EmitterSection({1, 0, 0, 1}, 0.0f, 0.0f, {0, 0, 0}, {4, 4, 1}, 3);
    // The quarter turn aims the fountain up. The 40-degree spread opens from there, so every
    // direction keeps an upward part and no particle sinks below its launch point.
    LevelObject(level, "Fountain", {15, -12, 0}, {1, 1}, Pi / 2.0f)["ZComponents"]["ParticlesGraphics"] =
        EmitterSection({0, 1, 0, 1}, 1.2f, 40.0f, {6, 1, 0}, {1.5f, 1.5f, 1}, 30);
    // This object has no Sprite section, so what appears on screen must come from the sprite the
    // light adds.
    Json::Value& lamp = LevelObject(level, "Lamp", {0, 10, 0}, {4, 4});
    lamp["ZComponents"]["Light"]["Angle"] = 90.0;
    lamp["ZComponents"]["Light"]["Radius"] = 5.0;
    Json::Value& torch = LevelObject(level, "Torch", {0, -10, 0}, {4, 4});
    torch["ZComponents"]["Light"]["Angle"] = 360.0;
    torch["ZComponents"]["Light"]["Radius"] = 2.0;
    Json::Value& torchSprite = torch["ZComponents"]["Sprite"];
    torchSprite["AnimationName"] = "";
    torchSprite["Color"]["Ar"] = 0.0;
    torchSprite["Color"]["Bg"] = 0.0;
    torchSprite["Color"]["Cb"] = 1.0;
    torchSprite["Color"]["Da"] = 1.0;
    torchSprite["Layer"] = 0;
    torchSprite["Space"] = 0;
    torchSprite["Texture"]["Name"] = "Default";
    torchSprite["Texture"]["Path"] = ".\\Resources\\Textures\\Default.png";
    ASSERT_TRUE(Engine::WriteJsonFile("level.json", level));
    GameStateManager::LoadLevel("level.json");

    const glm::ivec2 standing = PixelOf({-15, 0});
    // Three frames are fewer than the six a first launch needs, so the emitter's spot must still
    // be black while both lights already show.
    game.RunFrames(3);
    EXPECT_TRUE(Near(game.Pixel(standing.x, standing.y), 0, 0, 0)) << "no particle before the first launch";
    EXPECT_TRUE(Near(game.Pixel(PixelOf({0, 10}).x, PixelOf({0, 10}).y), 255, 255, 255))
        << "a bare light draws its added sprite";
    EXPECT_TRUE(Near(game.Pixel(PixelOf({0, -10}).x, PixelOf({0, -10}).y), 0, 0, 255))
        << "a light on a sprite keeps that sprite";

    // After these the level has run 63 frames, which is time for ten launches from each emitter.
    game.RunFrames(60);
    {
        // Evidence goes beside the other screenshots, not into the throw-away folder.
        std::filesystem::current_path(folder.repository);
        game.SaveScreenshot("particles_and_lights");
        // Goes back to the temporary folder, so that relative paths resolve as they did before the
        // screenshot.
        std::filesystem::current_path(folder.folder);
    }
    EXPECT_TRUE(Near(game.Pixel(standing.x, standing.y), 255, 0, 0)) << "the standing emitter's particle";
    // The pixel lies 2.5 units from the centre, at column 390, while the 4-unit particle ends 2
    // units out, at column 380.
    const glm::ivec2 edge = PixelOf({-15 + 2.5f, 0});
    EXPECT_TRUE(Near(game.Pixel(edge.x, edge.y), 0, 0, 0)) << "a 4-unit particle ends 2 units out";

    // The fountain sprays upwards: green above it, nothing below its launch area (whose
    // lowest particles reach 0.75 units under y -12.5).
    int greenAbove = 0, greenBelow = 0;
    // The columns run from x 5 to x 25, which leaves out the lamp, the torch and the standing
    // emitter. The dividing row is at y -14, while the lowest particles end at -12.5 - 0.75 =
    // -13.25.
    for (int y = 0; y < game.FrameHeight(); ++y)
        for (int x = PixelOf({5, 0}).x; x < PixelOf({25, 0}).x; ++x)
        {
            const Rgba p = game.Pixel(x, y);
            // The green limit is well under 255, so particles that have partly faded against the
            // black background still count.
            if (p.g > 100 && p.r < 60 && p.b < 60)
                (y < PixelOf({0, -14.0f}).y ? greenAbove : greenBelow)++;
        }
    // One particle of 1.5 units covers about 30 by 30 pixels, so 200 is passed even by a part of
    // one.
    EXPECT_GT(greenAbove, 200);
    EXPECT_EQ(greenBelow, 0);

    Engine::GameObject* lampObject = GameStateManager::FindObjectByName("Lamp");
    ASSERT_NE(lampObject, nullptr);
    Sprite* added = lampObject->GetComponent<Sprite>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->texture, Engine::TextureLoader::FindTexture("Default"));
    // Confirms that the added sprite is listed once with the camera that draws the world, not
    // merely present on the object.
    EXPECT_TRUE(InLayer(GraphicsManager::worldCamera, 0, added));
}
