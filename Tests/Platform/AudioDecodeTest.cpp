#include "AudioTestSupport.h"

#include "Platform/Audio/Decoder.h"
#include "Support/OggTone.h"

#include <cstdint>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace AudioTest;

namespace
{
    // 0.5 s at 22050 Hz, stereo: a 440 Hz sine of amplitude 0.5 on the left, silence on
    // the right. Made once with oggenc.
    const char* const OggFixture = "Tests/Platform/AudioFixtures/ToneLeft440.ogg";
    // Half a second at the output rate: the fixture's 11025 source frames are stretched to 24000
    // mixed ones at 48000 Hz.
    constexpr int OggMixedFrames = FMOD_MIX_RATE / 2;

    // How many frames a channel plays before it ends, mixed in small steps.
    int PlayedFrames(ManualSystem& audio, const FMOD::Channel& channel, int limit)
    {
        // One frame at a time finds the exact end. The limit stops the loop for a channel that
        // does not end, and the returned count then equals the limit.
        int frames = 0;
        while (Playing(channel) && frames < limit)
        {
            audio.Mix(1);
            ++frames;
        }
        return frames;
    }

    // Root mean square of one side, 0 for left and 1 for right, over frames from `from` up to but
    // not including `to`. The range must not be empty, or the division is by zero, and must lie
    // within the mix.
    float Rms(const std::vector<float>& stereo, int side, size_t from, size_t to)
    {
        double sum = 0;
        for (size_t f = from; f < to; ++f)
            sum += stereo[2 * f + side] * stereo[2 * f + side];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
    }

    // Cycles of a tone on one side: rises through zero, with some margin against noise.
    int Cycles(const std::vector<float>& stereo, int side)
    {
        int rises = 0;
        bool below = false;
        for (size_t f = 0; 2 * f + side < stereo.size(); ++f)
        {
            const float v = stereo[2 * f + side];
            if (v < -0.05f)
                below = true;
            else if (v > 0.05f && below)
            {
                ++rises;
                below = false;
            }
        }
        return rises;
    }

    std::string Replaced(std::string text, size_t at, const std::string& with)
    {
        return text.replace(at, with.size(), with);
    }

    std::string Times(int n, const std::string& text)
    {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    }

    FMOD_RESULT Create(ManualSystem& audio, const std::string& path, bool stream)
    {
        FMOD::Sound* sound = nullptr;
        const FMOD_RESULT r = stream ? audio.system->createStream(path.c_str(), FMOD_DEFAULT, nullptr, &sound)
                                     : audio.system->createSound(path.c_str(), FMOD_DEFAULT, nullptr, &sound);
        EXPECT_EQ(r == FMOD_OK, sound != nullptr) << path;
        return r;
    }

    std::vector<char> ReadBytes(const std::string& path)
    {
        // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an
        // empty vector, so callers have to check the size.
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
}

TEST(AudioDecode, WavFilesOfEveryCommonKindPlayWithTheirSamplesSidesAndLength)
{
    struct Case
    {
        const char* what;
        int rate;
        int channels;
        WavSamples kind;
        std::vector<float> frame;  // repeated to fill the file
        int frames;
        float left, right;         // first mixed frame
        int mixedFrames;           // frames played at the output rate
        float tolerance;
    };
    // Lengths follow from the rates: 2205 frames at 22050 Hz last 0.1 s, which is 4800 frames at
    // 48000 Hz. The 8-bit row has a wider tolerance because one of its steps is about 0.008. With
    // a tolerance of 1 the six-channel row checks the length and leaves the levels open.
    const Case cases[] = {
        {"16-bit mono", 48000, 1, WavSamples::S16, {0.5f}, 300, 0.5f, 0.5f, 300, 1e-3f},
        {"8-bit mono", 48000, 1, WavSamples::U8, {0.5f}, 300, 0.5f, 0.5f, 300, 1e-2f},
        {"16-bit stereo keeps its sides", 48000, 2, WavSamples::S16, {0.5f, -0.25f}, 300, 0.5f, -0.25f, 300, 1e-3f},
        {"float stereo", 48000, 2, WavSamples::F32, {0.75f, -0.5f}, 300, 0.75f, -0.5f, 300, 1e-3f},
        {"22050 Hz is stretched to the output rate", 22050, 1, WavSamples::S16, {0.5f}, 2205, 0.5f, 0.5f, 4800,
         1e-3f},
        {"44100 Hz stereo", 44100, 2, WavSamples::S16, {-0.5f, 0.5f}, 441, -0.5f, 0.5f, 480, 1e-3f},
        {"six channels are mixed down to two", 48000, 6, WavSamples::S16, {0.2f, 0.2f, 0, 0, 0, 0}, 300, 0, 0, 300,
         1.0f},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Repeating one frame keeps each channel constant, so interpolating between neighbours
        // can't change the expected level.
        std::vector<float> samples;
        for (int i = 0; i < c.frames; ++i)
            samples.insert(samples.end(), c.frame.begin(), c.frame.end());
        const std::string path = folder.File("case.wav");
        WriteWav(path, c.rate, c.channels, c.kind, samples);

        // A new system for each row keeps the previous row's sound out of the mix, though the file
        // name is used again.
        ManualSystem audio;
        FMOD::Channel channel = audio.Play(audio.Load(path));
        const std::vector<float> first = audio.Mix(1);
        EXPECT_NEAR(first[0], c.left, c.tolerance);
        EXPECT_NEAR(first[1], c.right, c.tolerance);
        // The frame already mixed for its samples counts too, hence the 1. Rounding in the rate
        // change may move the end by one frame.
        const int played = 1 + PlayedFrames(audio, channel, 10 * c.mixedFrames);
        EXPECT_NEAR(played, c.mixedFrames, 1);
    }
}

TEST(AudioDecode, SlowerSoundsAreInterpolatedBetweenTheirSamples)
{
    TempFolder folder;
    const std::string path = folder.File("steps.wav");
    WriteWav(path, 24000, 1, WavSamples::S16, {0.0f, 0.5f, 0.0f, -0.5f});
    ManualSystem audio;
    audio.Play(audio.Load(path));
    const std::vector<float> out = audio.Mix(8);
    // At 24000 Hz each source sample lasts two output frames, so frame 3 falls halfway between 0.5
    // and 0 and gives 0.25. The last frame has no sample after it to blend with and holds -0.5.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.25f, 0.0f, -0.25f, -0.5f, -0.5f};
    for (int f = 0; f < 8; ++f)
        EXPECT_NEAR(out[2 * f], expected[f], 1e-3f) << "frame " << f;
}

TEST(AudioDecode, OggVorbisSoundAndStreamDecodeTheSameToneWithTheSameLength)
{
    ManualSystem audio;
    FMOD::Sound* sound = audio.Load(OggFixture);
    FMOD::Sound* stream = audio.Load(OggFixture, true);
    ASSERT_TRUE(sound && stream);

    FMOD::Channel soundChannel = audio.Play(sound);
    // Stops one frame short: the channel must still play here and be finished after one more,
    // which fixes the length exactly.
    const std::vector<float> fromSound = audio.Mix(OggMixedFrames - 1);
    EXPECT_TRUE(Playing(soundChannel));
    audio.Mix(1);
    EXPECT_FALSE(Playing(soundChannel));

    // Started only after the sound has ended, so each mix holds a single tone and the two can be
    // compared sample by sample.
    FMOD::Channel streamChannel = audio.Play(stream);
    const std::vector<float> fromStream = audio.Mix(OggMixedFrames - 1);
    EXPECT_TRUE(Playing(streamChannel));
    audio.Mix(1);
    EXPECT_FALSE(Playing(streamChannel));

    const size_t middle = OggMixedFrames / 2;
    // A sine of amplitude 0.5 has a root mean square of 0.5 / sqrt(2), about 0.354. Measuring
    // starts at frame 2000 to stay clear of the beginning.
    EXPECT_NEAR(Rms(fromSound, 0, 2000, middle), 0.5f / std::sqrt(2.0f), 0.03f) << "the tone is on the left";
    EXPECT_LT(Rms(fromSound, 1, 2000, middle), 0.02f) << "the right stays quiet";
    for (size_t i = 0; i < fromSound.size(); ++i)
        ASSERT_NEAR(fromStream[i], fromSound[i], 1e-4f) << "sample " << i;
}

TEST(AudioDecode, StreamLoopsFromItsStartAndEachChannelDecodesOnItsOwn)
{
    ManualSystem audio;
    FMOD::Sound* stream = audio.Load(OggFixture, true);
    FMOD::Channel looped = audio.Play(stream);
    // A loop count of 1 means one repeat after the first pass, so the channel plays twice and then
    // ends.
    looped.setLoopCount(1);
    const std::vector<float> twice = audio.Mix(2 * OggMixedFrames);
    EXPECT_FALSE(Playing(looped));
    // Each frame is two samples, so the second pass starts at sample 2 * OggMixedFrames. Its first
    // 3000 frames are compared.
    for (size_t i = 0; i < 2 * 3000; ++i)
        ASSERT_NEAR(twice[2 * OggMixedFrames + i], twice[i], 1e-4f) << "the second pass starts like the first";

    // A second channel starts on the same stream while the first is under way.
    constexpr int Offset = 5000;
    FMOD::Channel first = audio.Play(stream);
    std::vector<float> both = audio.Mix(Offset);
    FMOD::Channel second = audio.Play(stream);
    // The first channel has 19000 frames left and the second a full 24000, so this mix takes both
    // to their ends.
    const std::vector<float> rest = audio.Mix(OggMixedFrames);
    both.insert(both.end(), rest.begin(), rest.end());
    EXPECT_FALSE(Playing(first));
    EXPECT_FALSE(Playing(second));
    // While both play, each frame must be the sum of the tone at f and at f - 5000. A decoding
    // position shared by the channels would break one of the two parts.
    for (size_t f = Offset; f < Offset + 4000; ++f)
        ASSERT_NEAR(both[2 * f], twice[2 * f] + twice[2 * (f - Offset)], 2e-3f) << "frame " << f;
}

TEST(AudioDecode, MissingBadAndForeignFilesAreRefusedWithTheirOwnCodes)
{
    TempFolder folder;
    const std::vector<char> ogg = ReadBytes(OggFixture);
    // The cut file takes the first 1000 bytes, so the fixture must be longer, both for the copy to
    // stay inside it and for something to be missing.
    ASSERT_GT(ogg.size(), 1000u);
    WriteText(folder.File("notes.txt"), "this is not a sound\n");
    WriteText(folder.File("empty.wav"), "");
    // The length of 22 is given because the text contains zero bytes and would otherwise end at
    // the first. Its fmt chunk holds just 2 bytes, too few to describe a format.
    WriteText(folder.File("broken.wav"), std::string("RIFF\x10\0\0\0WAVEfmt \x02\0\0\0zz", 22));
    WriteText(folder.File("broken.ogg"), "OggS and then nothing that decodes");
    WriteText(folder.File("cut.ogg"), std::string(ogg.begin(), ogg.begin() + 1000));
    struct Case
    {
        std::string path;
        FMOD_RESULT expected;
    };
    // A missing file or a folder is not found, content of no known kind is a format error, and a
    // known header with damaged content is a bad file. The empty file shows that a .wav ending
    // alone does not make a WAV.
    const Case cases[] = {
        {folder.File("missing.wav"), FMOD_ERR_FILE_NOTFOUND},
        {folder.path, FMOD_ERR_FILE_NOTFOUND},
        {folder.File("notes.txt"), FMOD_ERR_FORMAT},
        {folder.File("empty.wav"), FMOD_ERR_FORMAT},
        {folder.File("broken.wav"), FMOD_ERR_FILE_BAD},
        {folder.File("broken.ogg"), FMOD_ERR_FILE_BAD},
        {folder.File("cut.ogg"), FMOD_ERR_FILE_BAD},
    };
    ManualSystem audio;
    for (const Case& c : cases)
        for (bool stream : {false, true})
        {
            SCOPED_TRACE(c.path + (stream ? " as a stream" : " as a sound"));
            // Starts as a wrong but non-null address that is never used, so the null check below
            // proves that the failed call cleared it.
            FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(&audio);
            const FMOD_RESULT r = stream ? audio.system->createStream(c.path.c_str(), FMOD_DEFAULT, nullptr, &sound)
                                         : audio.system->createSound(c.path.c_str(), FMOD_DEFAULT, nullptr, &sound);
            EXPECT_EQ(r, c.expected) << FMOD_ErrorString(r);
            EXPECT_EQ(sound, nullptr);
        }
}

TEST(AudioDecode, PathsWrittenWithBackslashesOpen)
{
    TempFolder folder;
    WriteWav(folder.File("slash.wav"), 48000, 1, WavSamples::S16, std::vector<float>(10, 0.5f));
    std::string windowsStyle = folder.File("slash.wav");
    // The file was written under the forward-slash path. Where a backslash is an ordinary
    // character in names, it opens only if the separators are turned back.
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    ManualSystem audio;
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(audio.system->createSound(windowsStyle.c_str(), FMOD_DEFAULT, nullptr, &sound), FMOD_OK);
    EXPECT_NE(sound, nullptr);
}

// Inputs the fuzzer found, each cut down to the fewest bytes that still show the fault.
// All three are Ogg headers on which the Vorbis decoder the game once used went wrong
// (asked for 16 EB, wrote through a wild pointer, freed what it never allocated); the game
// must refuse each as a damaged file and go on playing the next good one.
TEST(AudioDecode, FilesThatBreakTheVorbisLibraryAreRefusedAndTheNextFilePlays)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a setup that asks for 16 EB",
         std::string("\x4f\x67\x67\x53\x00\x02\x00\x01\x00\xff\xff\xff\xff\x00\x31\x17\xa8\x55\x00\x00\x00\x00\xdd\x7a"
                     "\xb5\x2e\x01\x1e\x01\x76\x6f\x72\x62\x69\x73\x00\x00\x00\x00\x02\x22\x56\x00\x01\x00\x00\x00\x00"
                     "\x00\x00\x00\x00\x00\x00\x00\x00\xa9\x01\x4f\x67\x67\x53\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff"
                     "\x03\x76\x69\xff\xff\xff\xff\xff\xb6\x03\x76\x00\x00\x03\x76\x6f\x72\x62\x69\x73\x79\x9e\x28\xe5",
                     96)},
        {"a setup that writes through a wild pointer",
         std::string("\x4f\x67\x67\x53\x00\x02\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\xdd\x7a"
                     "\xb5\x2a\x01\x1e\x01\x76\x6f\x72\x62\x69\x73\x00\x00\x00\x00\x02\x22\x56\x00\x00\x00\x00\x00\x00"
                     "\xc0\xda\x00\x00\x00\x00\x00\x00\xa9\x01\x4f\x67\x67\x53\x00\x00\x00\x00\x00\x00\x00\x3a\xe6\x00"
                     "\x31\x17\xa8\x55\x01\x00\x00\x00\x08\x83\x36\x0f\x0f\x44\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                     "\xff\xff\xff\xb6\x03\x76\x6f\x72\x62\x69\x73\x34\xc7\xf1\xe6",
                     111)},
        {"a setup that frees what was never allocated",
         std::string("\x4f\x67\x67\x53\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x31\x17\xa8\x55\x01\x00\x00\x00\xdd\x7a"
                     "\xb5\x2a\x01\x1e\x01\x76\x6f\x72\x62\x69\x73\x00\x00\x00\x00\x02\x22\x56\x00\x00\x00\x00\x00\x00"
                     "\x00\xda\x00\x00\x00\x00\x00\x00\xa9\x01\x4f\x67\x67\x53\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                     "\x31\x17\xa8\x55\x01\x00\x00\x00\x08\x83\x36\x0f\x0f\x44\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                     "\xff\xff\xff\xb6\x03\x76\x6f\x72\x62\x69\x73\x00\x00\x00\x00\x1c\x45\x52\x24",
                     115)},
    };
    TempFolder folder;
    ManualSystem audio;
    for (const Case& c : cases)
        for (bool stream : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (stream ? " as a stream" : " as a sound"));
            const std::string path = folder.File("found.ogg");
            WriteText(path, c.bytes);
            const FMOD_RESULT r = Create(audio, path, stream);
            EXPECT_EQ(r, FMOD_ERR_FILE_BAD) << FMOD_ErrorString(r);

            FMOD::Sound* good = audio.Load(OggFixture, stream);
            ASSERT_NE(good, nullptr);
            FMOD::Channel channel = audio.Play(good);
            EXPECT_GT(Rms(audio.Mix(OggMixedFrames / 2), 0, 0, OggMixedFrames / 2), 0.1f);
            channel.stop();
            good->release();
        }
}

// Tones encoded here and decoded by the Vorbis library: the length, the pitch (so the
// rate was read right) and each side's level come out as they went in, held whole and
// streamed alike. Three channels are mixed down to two.
TEST(AudioDecode, EncodedOggTonesDecodeToTheirLengthPitchAndSides)
{
    struct Case
    {
        const char* what;
        int rate;
        int channels;
        int frames;
        float hz;
        float left, right;  // amplitude heard on each side
    };
    const Case cases[] = {
        {"mono at 22050 Hz", 22050, 1, 11025, 441.0f, 0.5f, 0.5f},
        {"stereo at 44100 Hz", 44100, 2, 22050, 441.0f, 0.5f, 0.25f},
        {"stereo at the mixer's rate", 48000, 2, 36000, 480.0f, 0.5f, 0.25f},
        {"three channels", 32000, 3, 16000, 400.0f, (0.5f + 0.25f) / 2, (0.25f + 0.5f / 3) / 2},
    };
    TempFolder folder;
    for (const Case& c : cases)
        for (bool stream : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (stream ? " as a stream" : " as a sound"));
            const std::string ogg = OggTone::Encode(c.rate, c.channels, c.frames, c.hz);
            ASSERT_FALSE(ogg.empty());
            const std::string path = folder.File("tone.ogg");
            WriteText(path, ogg);

            ManualSystem audio;
            FMOD::Channel channel = audio.Play(audio.Load(path, stream));
            const int mixed = static_cast<int>(FMOD::SoundLoader::MixFrames(c.frames, c.rate));
            const std::vector<float> out = audio.Mix(mixed - 1);
            EXPECT_TRUE(Playing(channel)) << "not shorter than encoded";
            audio.Mix(2);
            EXPECT_FALSE(Playing(channel)) << "not longer than encoded";

            const float seconds = static_cast<float>(c.frames) / c.rate;
            EXPECT_NEAR(Cycles(out, 0), c.hz * seconds, 2) << "the pitch, so the rate";
            // Away from the ends, where the encoder's windows fade.
            const size_t from = mixed / 8, to = mixed - mixed / 8;
            EXPECT_NEAR(Rms(out, 0, from, to), c.left / std::sqrt(2.0f), 0.03f);
            EXPECT_NEAR(Rms(out, 1, from, to), c.right / std::sqrt(2.0f), 0.03f);
        }
}

// A sound is held at the mixer's rate, so its rate and its length are judged there,
// before a sample is decoded or resampled: a header's lie costs nothing.
TEST(AudioDecode, RatesNoCardPlaysAndSoundsLongerThanTheCapAreRefusedWithTheNumber)
{
    struct Case
    {
        const char* what;
        int rate;
        int frames;
        FMOD_RESULT expected;
        std::string why;  // part of the reason given
        bool asStreamToo;
    };
    const Case cases[] = {
        {"1 Hz", 1, 2000, FMOD_ERR_FORMAT, "sample rate of 1 Hz", true},
        {"just below a card's lowest rate", 999, 10, FMOD_ERR_FORMAT, "999 Hz", true},
        {"a card's lowest rate", 1000, 10, FMOD_OK, "", true},
        {"a card's highest rate", 384000, 10, FMOD_OK, "", true},
        {"just above a card's highest rate", 384001, 10, FMOD_ERR_FORMAT, "384001 Hz", true},
        {"five minutes at 1 kHz", 1000, 300000, FMOD_OK, "", false},
        {"a second longer", 1000, 301000, FMOD_ERR_FILE_BAD, "lasts 5 min 1 s, longer than the 5 min 0 s", true},
    };
    TempFolder folder;
    ManualSystem audio;
    for (const Case& c : cases)
        for (bool stream : {false, true})
        {
            if (stream && !c.asStreamToo)
                continue;
            SCOPED_TRACE(std::string(c.what) + (stream ? " as a stream" : " as a sound"));
            const std::string path = folder.File("rate.wav");
            WriteWav(path, c.rate, 1, WavSamples::U8, std::vector<float>(static_cast<size_t>(c.frames), 0.25f));
            EXPECT_EQ(Create(audio, path, stream), c.expected);
            EXPECT_NE(audio.system->getLoadFailure().find(c.why), std::string::npos) << audio.system->getLoadFailure();
            if (c.expected == FMOD_OK)
            {
                EXPECT_EQ(audio.system->getLoadFailure(), "");
            }
        }

    const std::string lowest = folder.File("lowest.wav");
    WriteWav(lowest, 1000, 1, WavSamples::U8, std::vector<float>(10, 0.25f));
    FMOD::Channel channel = audio.Play(audio.Load(lowest));
    audio.Mix(479);
    EXPECT_TRUE(Playing(channel));
    audio.Mix(1);
    EXPECT_FALSE(Playing(channel)) << "10 frames at 1 kHz are 480 at the mixer's rate";
}

TEST(AudioDecode, OggFilesThatLieAboutTheirLengthAreDamagedOrHoldSeveralStreamsAreRefused)
{
    struct Case
    {
        const char* what;
        OggTone::Damage damage;
        FMOD_RESULT sound, stream;
        std::string why;
        std::string after = "";  // bytes that follow the file
    };
    const std::string falseStart = Replaced(OggTone::Encode(8000, 1, 4000, 400.0f, {}, 7).substr(0, 58), 22, "????");
    // Six minutes at 8 kHz: more than a sound may hold, yet backed by the file's bytes.
    const int64_t sixMinutes = 8000LL * 60 * 6;
    const Case cases[] = {
        {"six minutes stated", {sixMinutes, -1}, FMOD_ERR_FILE_BAD, FMOD_OK, "lasts 6 min 0 s"},
        {"a length no file of its size holds", {int64_t(1) << 40, -1}, FMOD_ERR_FILE_BAD, FMOD_ERR_FILE_BAD,
         "cannot hold"},
        {"a damaged codebook header", {-1, 7}, FMOD_ERR_FILE_BAD, FMOD_ERR_FILE_BAD, ""},
        {"damaged codebooks", {-1, 40}, FMOD_ERR_FILE_BAD, FMOD_ERR_FILE_BAD, ""},
        // The Vorbis library loses memory on damaged files of several streams, and a
        // sound needs one.
        {"a second stream chained on", {}, FMOD_ERR_FILE_BAD, FMOD_ERR_FILE_BAD, "more than one stream",
         OggTone::Encode(8000, 1, 4000, 400.0f, {}, 7)},
        // Such bytes can occur in audio data; the library passes over them, and so do we.
        {"the first page of another stream, with a wrong checksum", {}, FMOD_OK, FMOD_OK, "", falseStart},
        // Each would cost a checksum over up to 64 KB.
        {"seventeen such pages", {}, FMOD_ERR_FILE_BAD, FMOD_ERR_FILE_BAD, "more than one stream",
         Times(17, falseStart)},
    };
    TempFolder folder;
    ManualSystem audio;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string ogg = OggTone::Encode(8000, 1, 4000, 400.0f, c.damage) + c.after;
        ASSERT_GT(ogg.size(), static_cast<size_t>(sixMinutes / 1000)) << "the file backs six minutes";
        const std::string path = folder.File("stated.ogg");
        WriteText(path, ogg);
        EXPECT_EQ(Create(audio, path, false), c.sound);
        EXPECT_NE(audio.system->getLoadFailure().find(c.why), std::string::npos) << audio.system->getLoadFailure();
        EXPECT_EQ(Create(audio, path, true), c.stream);
    }
}

TEST(AudioDecode, LengthsAtTheMixersRateRoundUpAndSaturate)
{
    struct Case
    {
        int64_t frames;
        int rate;
        int64_t expected;
    };
    const Case cases[] = {
        {1, 48000, 1},
        {1, 44100, 2},
        {441, 44100, 480},
        {0, 44100, 0},
        {10, 384000, 2},
        {INT64_MAX / 2, 1000, INT64_MAX},
        {INT64_MAX, 384000, INT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FMOD::SoundLoader::MixFrames(c.frames, c.rate), c.expected) << c.frames << " at " << c.rate;
}
