/*
 * Builds WAV bytes in memory and checks what the header reader and the clip library make of them.
 * The reader tests pass the bytes as a stream and look at the length found, or at the error and
 * its byte offset. The library tests write such bytes to a temporary folder, load it into the
 * engine's AudioLibrary and look clips up by name. Setting a source's clip from JSON builds on
 * that: the folder must be loaded, the resolver set and the audio types registered before the
 * fields are applied.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_header.h"
#include "platform/audio/register.h"
#include "platform/core/engine.h"
#include "platform/data/apply_fields.h"
#include "platform/data/resource_resolvers.h"
#include "support/engine_fixture.h"
#include "wav_bytes.h"

namespace platform::testing {
namespace {

// Joins the captured log into one text, so that a failed check can show which files were at fault.
std::string FormatLines(const LogCapture& log) {
    std::string out;
    for (const auto& line : log.Lines())
        out += line.text + "\n";
    return out;
}

ClipHeaderResult Read(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadWavHeader(in);
}

struct GoodWav {
    const char* what;
    std::string bytes;
    int rate;
    int channels;
    float seconds;
};

TEST(WavHeader, ReadsTheLengthOfEveryPlainFormatWithoutTheSamples) {
    const std::uint16_t kExtensible = 0xFFFE;
    // Length is data bytes over rate * channels * bytes per sample. The float case has 44100 * 8 /
    // (44100 * 2 * 4) = 1 s, the one with extra chunks 3000 / (1000 * 2) = 1.5 s, the extensible
    // one 16000 / (16000 * 2) = 0.5 s.
    const GoodWav cases[] = {
        {"16-bit mono", SilentWav(1.0f, 22050, 1, 16), 22050, 1, 1.0f},
        {"24-bit stereo", SilentWav(0.5f, 48000, 2, 24), 48000, 2, 0.5f},
        {"8-bit", SilentWav(0.25f, 8000, 1, 8), 8000, 1, 0.25f},
        {"32-bit float", WavBytes().Riff().Fmt(3, 2, 44100, 32).Data(44100 * 8).Done(), 44100, 2, 1.0f},
        // Chunks we do not read, one of odd size (padded to even), before the data.
        {"extra chunks", WavBytes().Riff().Fmt(1, 1, 1000, 16).Text("LIST").U32(3).Zeros(4).Data(3000).Done(),
         1000, 1, 1.5f},
        {"extensible PCM",
         WavBytes()
             .Riff()
             .Text("fmt ")
             .U32(40)
             .U16(kExtensible)
             .U16(1)
             .U32(16000)
             .U32(32000)
             .U16(2)
             .U16(16)
             .U16(22)
             .U16(16)
             .U32(4)
             .U16(1)  // the sub-format: PCM
             .Zeros(14)
             .Data(16000)
             .Done(),
         16000, 1, 0.5f},
    };
    for (const GoodWav& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipHeaderResult r = Read(c.bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.warning.empty()) << r.warning;
        EXPECT_EQ(r.header.sampleRate, c.rate);
        EXPECT_EQ(r.header.channels, c.channels);
        EXPECT_NEAR(r.header.Length(), c.seconds, 1e-4);
    }
}

TEST(WavHeader, ACutShortDataChunkCountsWhatIsThereAndSaysSo) {
    // A writer that streamed its output and never came back to fix the size.
    const ClipHeaderResult r = Read(WavBytes().Riff().Fmt(1, 1, 1000, 16).Data(0xFFFFFFFFu, 1000).Done());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.header.Length(), 0.5f, 1e-4);
    EXPECT_NE(r.warning.find("cut short"), std::string::npos) << r.warning;
}

struct BadWav {
    const char* what;
    std::string bytes;
    const char* message;
    std::int64_t offset;
};

TEST(WavHeader, RejectsBrokenFilesNamingTheProblemAndTheByte) {
    // The RIFF header takes 12 bytes, so the first chunk starts at 12, its body at 20, and after a
    // 16-byte fmt body the next chunk starts at 36. Bad values in fmt are reported at 20, a
    // missing, misplaced or wrongly sized chunk at the chunk's place. Block size 3 is refused
    // because two 16-bit channels need 4 bytes.
    const BadWav cases[] = {
        {"empty", "", "too short", 0},
        {"not RIFF", WavBytes().Text("OggS").U32(0).Text("WAVE").Done(), "not a RIFF/WAVE file", 0},
        {"no fmt", WavBytes().Riff().Done(), "no fmt chunk", 12},
        {"data first", WavBytes().Riff().Data(4).Fmt(1, 1, 1000, 16).Done(), "before the fmt chunk", 12},
        {"no data", WavBytes().Riff().Fmt(1, 1, 1000, 16).Done(), "no data chunk", 36},
        {"compressed", WavBytes().Riff().Fmt(2, 1, 1000, 4).Data(4).Done(), "save the file as PCM", 20},
        {"12-bit", WavBytes().Riff().Fmt(1, 1, 1000, 12).Data(4).Done(), "12 bits", 20},
        {"no channels", WavBytes().Riff().Fmt(1, 0, 1000, 16).Data(4).Done(), "0 channels", 20},
        {"zero rate", WavBytes().Riff().Fmt(1, 1, 0, 16).Data(4).Done(), "sample rate 0", 20},
        {"short fmt", WavBytes().Riff().Text("fmt ").U32(8).Zeros(8).Data(4).Done(), "needs 16", 12},
        {"bad block",
         WavBytes()
             .Riff()
             .Text("fmt ")
             .U32(16)
             .U16(1)
             .U16(2)
             .U32(1000)
             .U32(4000)
             .U16(3)
             .U16(16)
             .Data(4)
             .Done(),
         "block size 3", 20},
        {"chunk past end", WavBytes().Riff().Fmt(1, 1, 1000, 16).Text("LIST").U32(1000).Zeros(10).Done(),
         "runs past the end", 36},
    };
    for (const BadWav& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipHeaderResult r = Read(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_EQ(r.offset, c.offset);
    }
}

class AudioLibraryTest : public EngineFixture {};

TEST_F(AudioLibraryTest, ListsTheFolderByFileStemAndReportsBadFilesWithoutStopping) {
    const auto& dir = TempDir();
    // Needs a file system that tells the two spellings apart. Upper case sorts before lower case,
    // so this file takes the name and its 0.25 s is the length found below.
    WriteFile(dir / "jump.WAV", SilentWav(0.25f));
    WriteFile(dir / "jump.wav", SilentWav(0.5f));  // the same name: the first file in name order keeps it
    WriteFile(dir / "theme.wav", SilentWav(2.0f));
    WriteFile(dir / "broken.wav", WavBytes().Riff().Fmt(2, 1, 1000, 4).Data(4).Done());
    WriteFile(dir / "noise.ogg", "not an ogg file at all");
    WriteFile(dir / "readme.txt", "ignored");
    // A folder with a clip's extension: neither listed nor counted as a problem.
    std::filesystem::create_directory(dir / "nested.wav");

    AudioLibrary& library = AudioLibrary::Of(engine);
    const int problems = library.LoadFolder(dir, &engine.GetLog());

    EXPECT_EQ(library.Names(), (std::vector<std::string>{"jump", "theme"}));
    EXPECT_NEAR(library.Find("jump").Length(), 0.25f, 1e-4);
    EXPECT_NEAR(library.Find("theme").Length(), 2.0f, 1e-4);
    EXPECT_EQ(library.Find("jump")->file, (dir / "jump.WAV").string());
    // The three are broken.wav, the second jump and noise.ogg. The text file and the nested folder
    // are passed over in silence.
    EXPECT_EQ(problems, 3);
    EXPECT_EQ(Logged().CountLevel(LogLevel::Error), 3);
    EXPECT_TRUE(Logged().Contains((dir / "broken.wav").string() + ": byte 20: sample format 2"));
    EXPECT_TRUE(Logged().Contains((dir / "jump.wav").string() + ": the name \"jump\" is taken"));
    EXPECT_TRUE(Logged().Contains((dir / "noise.ogg").string() + ": not a readable Ogg Vorbis file"));
}

TEST_F(AudioLibraryTest, NamesResolveOnlyToListedClips) {
    const auto& dir = TempDir();
    std::filesystem::create_directory(dir / "audio");
    WriteFile(dir / "audio" / "coin.wav", SilentWav(0.1f));
    // A good clip one level above the loaded folder, so the "../secret" names below point at a
    // file that does exist and must still not resolve.
    WriteFile(dir / "secret.wav", SilentWav(0.1f));
    EXPECT_FALSE(ResolveAudioClip(engine, "coin"));  // no library yet
    AudioLibrary::Of(engine).LoadFolder(dir / "audio");

    EXPECT_EQ(ResolveAudioClip(engine, "coin").Name(), "coin");
    // Names must match a listed stem exactly: no extension, no path and no change of case.
    for (const char* name : {"", "coin.wav", "../secret", "../secret.wav", "/tmp/coin", "Coin"})
        EXPECT_FALSE(ResolveAudioClip(engine, name)) << name;
}

TEST_F(AudioLibraryTest, AMissingFolderIsOneClearError) {
    AudioLibrary& library = AudioLibrary::Of(engine);
    EXPECT_EQ(library.LoadFolder(TempDir() / "nowhere", &engine.GetLog()), 1);
    EXPECT_TRUE(Logged().Contains("cannot list the audio folder"));
    EXPECT_EQ(library.ClipCount(), 0u);
}

TEST_F(AudioLibraryTest, ContentNamesClipsThroughTheResolver) {
    WriteFile(TempDir() / "jump.wav", SilentWav(0.3f));
    AudioLibrary::Of(engine).LoadFolder(TempDir());
    ResourceResolvers::Of(engine).Set(FieldKind::AudioClip, AudioClipResolver(engine));
    RegisterAudioTypes(engine.Types());
    AudioSource& source = GetScene().CreateObject("speaker").AddComponent<AudioSource>();
    // The file and pointer say where the JSON came from; the fields below are applied as if they
    // stood in that place.
    const FieldContext context{engine, "content/templates/Speaker.json", "/components/0", nullptr};

    EXPECT_TRUE(
        ApplyFields(source, nlohmann::json::parse(R"({"clip": "jump", "loop": true})"), context).empty());
    EXPECT_EQ(source.clip.Name(), "jump");
    EXPECT_NEAR(source.clip.Length(), 0.3f, 1e-4);

    // Runs after a good load on purpose: the source already holds "jump", so the check below can
    // tell a field left alone from one that was cleared.
    const auto errors = ApplyFields(source, nlohmann::json::parse(R"({"clip": "../jump"})"), context);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("\"../jump\""), std::string::npos) << errors[0].message;
    EXPECT_EQ(source.clip.Name(), "jump") << "a bad name leaves the field alone";
}

TEST_F(AudioLibraryTest, EveryShippedSoundListsWithALength) {
    const char* content = std::getenv("DARTBLADE_CONTENT_DIR");
    // getenv gives null when the variable is unset, so that is tested before a path is made from
    // it. Without a content folder the test is skipped and not failed.
    if (!content || !std::filesystem::is_directory(std::filesystem::path(content) / "audio"))
        GTEST_SKIP() << "no content folder";
    AudioLibrary& library = AudioLibrary::Of(engine);
    EXPECT_EQ(library.LoadFolder(std::filesystem::path(content) / "audio", &engine.GetLog()), 0)
        << FormatLines(Logged());
    // A sound of zero length would load without a problem, so the length is checked for each name.
    for (const std::string& name : library.Names())
        EXPECT_GT(library.Find(name).Length(), 0.0f) << name;
}

}  // namespace
}  // namespace platform::testing
