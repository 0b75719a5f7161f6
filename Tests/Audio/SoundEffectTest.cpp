#include "Audio/AudioFixture.h"

#include "Engine/Audio/Music.h"
#include "Engine/Audio/SoundEffect.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Support/HeadlessGui.h"

#include <imgui.h>

namespace
{
    int stops = 0;
    void CountStop() { ++stops; }
}

// The effects "Default Sound" and "Splat" loaded, and a factory-made SoundEffect.
class SoundEffectComponentTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // Both sounds are loaded before a section is read, because reading looks the name up.
        defaultSound = LoadEffect("Default Sound", LongSoundMs);
        splat = LoadEffect("Splat", LongSoundMs);
        effect.reset(dynamic_cast<Engine::SoundEffect*>(ObjectFactory::Create("SoundEffect")));
        ASSERT_NE(effect, nullptr);
    }

    void TearDown() override
    {
        // The component goes before the manager whose system its channel belongs to.
        effect.reset();
        AudioManagerTest::TearDown();
    }

    void Read(const std::string& text)
    {
        Json::Value json;
        // ASSERT_TRUE leaves only this helper: after malformed text the test goes on with a
        // component that has read nothing.
        ASSERT_TRUE(Engine::ParseJsonText(text, json));
        Engine::JsonCursor it(json);
        effect->ReadJson(it);
    }

    bool ChannelPlays() const
    {
        // Stays false for a channel that has never played, so such a channel counts as silent.
        bool playing = false;
        effect->channel.isPlaying(&playing);
        return playing;
    }

    Engine::LoadedSounds* defaultSound = nullptr;
    Engine::LoadedSounds* splat = nullptr;
    std::unique_ptr<Engine::SoundEffect> effect;
};

TEST_F(SoundEffectComponentTest, ASectionFindsItsSoundAndRoundTrips)
{
    Read(R"({"InitialVolum": 0.75, "SoundEffectNamme": "Splat"})");
    effect->Initialize();
    EXPECT_EQ(effect->sound, splat);

    Json::Value json;
    effect->WriteJson(json);
    EXPECT_TRUE(json["SoundEffect"]["InitialVolum"].isDouble());
    EXPECT_FLOAT_EQ(json["SoundEffect"]["InitialVolum"].asFloat(), 0.75f);
    EXPECT_EQ(json["SoundEffect"]["SoundEffectNamme"].asString(), "Splat");
    // Nothing beyond the two fields is saved.
    EXPECT_EQ(json["SoundEffect"].size(), 2u);

    auto again = std::unique_ptr<Engine::SoundEffect>(
        dynamic_cast<Engine::SoundEffect*>(ObjectFactory::Create("SoundEffect")));
    Engine::JsonCursor it(json["SoundEffect"]);
    again->ReadJson(it);
    // The sound is found without Initialize, so the lookup is part of ReadJson.
    EXPECT_EQ(again->sound, splat);
    EXPECT_FLOAT_EQ(again->InitialVolum, 0.75f);
}

TEST_F(SoundEffectComponentTest, AnUnknownNameFallsBackToTheDefaultSound)
{
    Read(R"({"InitialVolum": 0.5, "SoundEffectNamme": "Nope"})");
    // Reading does not fall back; the sound stays null until Initialize puts in the default.
    EXPECT_EQ(effect->sound, nullptr);
    effect->Initialize();
    EXPECT_EQ(effect->sound, defaultSound);
    EXPECT_EQ(effect->SoundEffectNamme, "Nope") << "the file's name is kept for saving";
}

TEST_F(SoundEffectComponentTest, APlayRequestIsServedByTheNextUpdateOnItsOwnChannel)
{
    Read(R"({"InitialVolum": 0.75, "SoundEffectNamme": "Splat"})");
    effect->Initialize();
    effect->Update();
    EXPECT_FALSE(effect->channel) << "nothing plays without a request";

    effect->PressPlay();
    EXPECT_FALSE(effect->channel) << "the request waits for a play-mode frame";
    effect->Update();
    EXPECT_TRUE(ChannelPlays());
    EXPECT_FALSE(effect->playRequest);
    EXPECT_EQ(AudioTest::GroupOf(effect->channel), NewAudioManager::soundEffectGroup);
    EXPECT_EQ(AudioTest::LoopCountOf(effect->channel), 0);
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(effect->channel), 0.75f);
    EXPECT_TRUE(NewAudioManager::usedVoices.empty()) << "not a pool voice";

    effect->PressPlay();
    // The sound lasts 2000 ms and this test never mixes, so it cannot have ended by itself:
    // PressPlay stopped it.
    EXPECT_FALSE(ChannelPlays()) << "Play stops what plays first";
}

TEST_F(SoundEffectComponentTest, PressingPlayTwiceBeforeAFramePlaysNothing)
{
    effect->Initialize();
    effect->PressPlay();
    // The second press takes back the request of the first, so Update finds nothing to serve.
    effect->PressPlay();
    effect->Update();
    EXPECT_FALSE(ChannelPlays());
}

TEST_F(SoundEffectComponentTest, AVolumeOutsideZeroToOneLeavesTheLibrarysVolume)
{
    // For -1 the component sets no volume and the channel keeps its 1.0. The Music component
    // differs: it plays a negative volume as 0.
    Read(R"({"InitialVolum": -1, "SoundEffectNamme": "Splat"})");
    effect->Initialize();
    effect->PressPlay();
    effect->Update();
    ASSERT_TRUE(ChannelPlays());
    EXPECT_FLOAT_EQ(AudioTest::VolumeOf(effect->channel), 1.0f);
}

TEST_F(SoundEffectComponentTest, PauseAndMuteToggleTheChannelAndEndedChannelsChangeNothing)
{
    effect->Initialize();
    effect->TogglePause();  // never played: nothing to change
    effect->ToggleMute();
    effect->PressPlay();
    effect->Update();
    effect->TogglePause();
    bool paused = false, mute = false;
    effect->channel.getPaused(&paused);
    EXPECT_TRUE(paused);
    effect->ToggleMute();
    effect->channel.getMute(&mute);
    EXPECT_TRUE(mute);
    // Pause and mute are separate switches: the channel is still muted when the pause is lifted.
    effect->TogglePause();
    effect->channel.getPaused(&paused);
    EXPECT_FALSE(paused);
}

TEST_F(SoundEffectComponentTest, ItsChannelDoesNotStarveThePool)
{
    Engine::LoadedSounds* longSound = LoadEffect("Long", LongSoundMs);
    // Uses up the whole pool. The sounds last 2000 ms and nothing is mixed here, so no voice comes
    // free on its own.
    for (int i = 0; i < NewAudioManager::VoiceCount; ++i)
        ASSERT_NE(NewAudioManager::PlaySoundEffect(longSound, 1.0f), nullptr);
    stops = 0;
    NewAudioManager::failureStop = &CountStop;
    effect->Initialize();
    effect->PressPlay();
    effect->Update();  // a 201st sound: takes over the oldest channel instead of failing
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(ChannelPlays());
    // The voice that lost its channel stays among the used ones until Update finds it and moves it
    // over, which is why exactly one is free afterwards.
    NewAudioManager::Update();
    EXPECT_EQ(NewAudioManager::freeVoices.size(), 1u) << "the voice whose channel was taken returns";
    ExpectPoolIntact();
}

// Both inspectors draw in one frame of a GUI without a window: the labels nest properly.
TEST_F(SoundEffectComponentTest, InspectorsDrawAFrame)
{
    LoadMusic("Jelly", LongSoundMs);
    auto music = std::unique_ptr<Engine::Music>(dynamic_cast<Engine::Music*>(ObjectFactory::Create("Music")));
    music->Initialize();
    effect->Initialize();

    ImGuiIO& io = StartHeadlessGui();
    bool opened = false;
    for (int frame = 0; frame < 2; ++frame)
    {
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("Components");
        ImGui::GetStateStorage()->SetInt(ImGui::GetID("Add Music:"), 1);  // the music list shows
        effect->Inspect();
        music->Inspect();
        opened = ImGui::GetStateStorage()->GetInt(ImGui::GetID("Add Music:")) != 0;
        ImGui::End();
        ImGui::Render();
    }
    EXPECT_TRUE(opened);
    ImGui::DestroyContext();
    EXPECT_EQ(effect->sound, defaultSound);
    music->Shutdown();
}
