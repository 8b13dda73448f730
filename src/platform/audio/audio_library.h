#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class Engine;
class Log;

/// A sound file that could not be listed (or was listed with a doubt), and why.
struct AudioFileError {
    std::string file;
    /// "byte 36", or empty for the file as a whole.
    std::string place;
    std::string message;
    /// "<file>: <place>: <message>" (without the place when there is none).
    [[nodiscard]] std::string Text() const;
};

/// Every clip the game can play, by name: the file stem of each `.wav` or `.ogg` directly inside
/// the audio folder ("jump" is content/audio/jump.wav). Names only ever look up this list, so no
/// name can reach a file outside the folder. An engine service (`AudioLibrary::Of`).
class AudioLibrary final {
public:
    /// The engine's library, created empty on first use. Game thread only.
    static AudioLibrary& Of(Engine& engine);

    /// Lists every WAV and OGG file directly inside `folder` (in file-name order), reading only
    /// their headers. Bad files are reported (to `log` as errors, and in `Errors()`) and skipped;
    /// a name that two files share keeps the first. Returns the number of problems found.
    int LoadFolder(const std::filesystem::path& folder, Log* log = nullptr);
    /// Lists one file. False when it cannot be used.
    bool LoadFile(const std::filesystem::path& file, Log* log = nullptr);
    /// Adds a clip made in code; replaces one of the same name.
    AudioClipRef Add(AudioClipRef clip);

    /// The clip named `name`, or empty.
    [[nodiscard]] AudioClipRef Find(std::string_view name) const;
    [[nodiscard]] std::size_t ClipCount() const { return m_clips.size(); }
    [[nodiscard]] std::vector<std::string> Names() const;
    [[nodiscard]] const std::vector<AudioFileError>& Errors() const { return m_errors; }

private:
    void Report(AudioFileError error, Log* log, bool isError);

    std::map<std::string, AudioClipRef, std::less<>> m_clips;
    std::vector<AudioFileError> m_errors;
};

/// The clip named `name` in the engine's library; empty when there is none (or no library). What
/// loaders call for clip fields.
[[nodiscard]] AudioClipRef ResolveAudioClip(const Engine& engine, std::string_view name);

/// A content resolver for clip fields: sets the `AudioClipRef` at `field` to the clip `name` from
/// the engine's library at call time; false when there is none. Register it with the content
/// loader's resolvers at start-up: `ResourceResolvers::Of(engine).Set(FieldKind::AudioClip,
/// AudioClipResolver(engine));`. The engine must outlive the resolver.
[[nodiscard]] std::function<bool(std::string_view name, void* field)> AudioClipResolver(const Engine& engine);

}  // namespace platform
