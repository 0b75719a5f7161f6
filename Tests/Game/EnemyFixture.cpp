/*
 * Runs enemies headless and turns what they do into lists a test can compare. SetUp points the
 * skeleton factory at a maker of recording drivers, so each skeleton's calls land in a log filed
 * under its object, while sound names and hero damage kinds collect in lists on the fixture. A
 * test then steps frames or raises contacts, and reads what was added since its last look. The
 * hooks are static and outlive a test, so TearDown takes the fixture out of the event dispatcher
 * and empties what is left. The EnemyLevel helpers build level JSON and put it in a folder of the
 * test's own.
 */
#include "EnemyFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/SoundEffectLoader.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/PhysicsManager.h"
#include "Game/Enemies/check_armagedon_actions.h"
#include "Game/Enemies/check_blarg_actions.h"
#include "Game/GameComponents.h"
#include "Game/Player/EnemiesvsPlayer.h"
#include "Game/Player/GameSound.h"
#include "Support/FakeClock.h"

#include <json/json.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
    std::map<Engine::GameObject*, EnemySkeletonLog*> logs;

    // The caller owns the driver; the map keeps a bare pointer for lookups, which the log's
    // destructor takes out again. A second log for the same object replaces the first entry.
    std::unique_ptr<SkeletonTracks> MakeLog(Engine::GameObject* object)
    {
        auto log = std::make_unique<EnemySkeletonLog>();
        logs[object] = log.get();
        return log;
    }
}

// A destroyed enemy's log goes with its driver.
EnemySkeletonLog::~EnemySkeletonLog()
{
    // The log does not know its object, so entries are matched by value. If the object has since
    // been given a newer log, its entry points there and stays.
    for (auto it = logs.begin(); it != logs.end();)
        it = it->second == this ? logs.erase(it) : std::next(it);
}

void EnemySkeletonLog::Set(int track, const std::string& name, bool loop)
{
    // Track 0 alone decides what Current() reports; a Set on a higher track is logged but leaves
    // the name as it was.
    if (track == 0)
        current = name;
    calls.push_back("set " + std::to_string(track) + " " + name + (loop ? " loop" : ""));
}

void EnemySkeletonLog::Play(const std::string& name)
{
    current = name;
    calls.push_back("play " + name);
}

void EnemySkeletonLog::Clear(int track)
{
    calls.push_back("clear " + std::to_string(track));
}

void EnemySkeletonLog::SetTimeScale(int track, float scale)
{
    char text[48];
    // %g drops trailing zeros, so 1.5 logs as "scale 0 1.5" and 2.0 as "scale 0 2"; expected
    // strings have to be written that way.
    std::snprintf(text, sizeof text, "scale %d %g", track, scale);
    calls.push_back(text);
}

void EnemySkeletonLog::SetBoneRotation(const std::string& bone, float degrees)
{
    char text[96];
    std::snprintf(text, sizeof text, "bone %s %g", bone.c_str(), degrees);
    calls.push_back(text);
}

void HeroHits::HandleEvent(Engine::Event* event)
{
    if (auto* hit = dynamic_cast<EnemiesvsPlayer*>(event))
        kinds.push_back(hit->kind);
}

// The hooks go in after the base set-up and before any enemy exists, so that a skeleton made by an
// enemy's component already finds the recording factory.
void EnemyFixture::SetUp()
{
    EngineFixture::SetUp();
    ObjectFactory::Register<Engine::SkeletonRenderable>("SkeletonRenderable");
    RegisterGameComponents();
    SkeletonTracks::factory = &MakeLog;
    GameSound::journal = &sounds;
    GameStateManager::drawLoadingFrame = nullptr;
    Engine::EventDispatcher::Subscribe<EnemiesvsPlayer>(&hits);
    hero = GameStateManager::CreateObjectWithTag("player", "player");
}

void EnemyFixture::TearDown()
{
    // The dispatcher was given a pointer to a member of this fixture, so it has to be taken out
    // before the fixture is destroyed.
    Engine::EventDispatcher::Unsubscribe<EnemiesvsPlayer>(&hits);
    EngineFixture::TearDown();
    // These statics outlive the test. They are emptied before the audio is released, so the next
    // test does not start with a voice from this one.
    check_blarg_actions::idleVoice = nullptr;
    check_armagedon_actions::rollVoice = nullptr;
    logs.clear();
    if (audioStarted)
    {
        NewAudioManager::Release();
        NewAudioManager::RemoveCreators();
        NewAudioManager::initFlags = FMOD_INIT_NORMAL;
    }
}

void EnemyFixture::StartAudio(const std::vector<std::string>& effects)
{
    NewAudioManager::initFlags = FMOD_INIT_MIX_MANUAL;
    NewAudioManager::Initialize();
    // Set before the loads, so that TearDown still releases the audio when a missing effect ends
    // this method early.
    audioStarted = true;
    for (const std::string& name : effects)
    {
        Engine::soundEffectLoader.Load("Resources/Sounds/" + name + ".wav", name);
        ASSERT_NE(Engine::SoundEffectLoader::FindSoundEffect(name), nullptr) << name;
    }
}

// With frameMs 0 the objects update while the clock stands still, which lets a test separate
// per-frame effects from timed ones.
void EnemyFixture::Step(int frames, uint32_t frameMs)
{
    for (int f = 0; f < frames; ++f)
        UpdateObjects(frameMs);
}

void EnemyFixture::Collide(Engine::GameObject* first, Engine::GameObject* second)
{
    RaiseContact(first, second);
}

void EnemyFixture::HitBy(Engine::GameObject* enemy, const std::string& tag)
{
    Collide(Thing(tag, tag), enemy);
}

Engine::GameObject* EnemyFixture::Thing(const std::string& name, const std::string& tag, glm::vec3 at)
{
    return MakeThing(name, tag, at);
}

// The tag starts as "dummy", so a test that finds "enemy" there knows the component set it. Two
// enemies of one component share a name, such as "flashiBOI_compObject".
Engine::GameObject* EnemyFixture::Enemy(const std::string& component, glm::vec3 at)
{
    Engine::GameObject* object = Thing(component + "Object", "dummy", at);
    object->AddComponent(component);
    return object;
}

void EnemyFixture::PutHero(glm::vec3 at)
{
    hero->transform->localPosition = at;
}

bool EnemyFixture::IsLive(const Engine::GameObject* object) const
{
    return GameStateManager::IsLive(object);
}

EnemySkeletonLog* EnemyFixture::SkeletonOf(Engine::GameObject* object)
{
    auto found = logs.find(object);
    return found == logs.end() ? nullptr : found->second;
}

// Reading moves the mark: with three calls logged and one seen, this returns the last two, and a
// second look returns nothing. An object without a log gives an empty list.
std::vector<std::string> EnemyFixture::NewCalls(Engine::GameObject* object)
{
    EnemySkeletonLog* log = SkeletonOf(object);
    if (!log)
        return {};
    size_t& seen = seenCalls[object];
    std::vector<std::string> fresh(log->calls.begin() + long(seen), log->calls.end());
    seen = log->calls.size();
    return fresh;
}

// One mark serves all objects, because the journal holds names without saying who asked for them.
std::vector<std::string> EnemyFixture::NewSounds()
{
    std::vector<std::string> fresh(sounds.begin() + long(seenSounds), sounds.end());
    seenSounds = sounds.size();
    return fresh;
}

namespace EnemyLevel
{
    Json::Value Vec3(glm::vec3 v)
    {
        Json::Value out;
        out["x"] = v.x;
        out["y"] = v.y;
        out["z"] = v.z;
        return out;
    }

    Json::Value Transform(glm::vec3 position, glm::vec3 scale)
    {
        Json::Value section;
        section["Position"] = Vec3(position);
        section["Rotation"] = Vec3(glm::vec3(0.0f));
        section["Scale"] = Vec3(scale);
        return section;
    }

    Json::Value Object(const std::string& name, const std::string& tag, const Json::Value& components)
    {
        Json::Value object;
        object["EType"] = 0;
        object["Name"] = name;
        object["ObjectTag"] = tag;
        object["ZComponents"] = components;
        return object;
    }

    // Needs a running test, whose name and process id keep parallel runs apart. Calling it twice
    // in one test wipes the files of the first call.
    std::string TempFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
            ("plim_enemies_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder.string();
    }

    std::string Write(const Json::Value& level, const std::string& file)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed to a loader.
        std::ofstream(file) << level;
        return file;
    }
}
