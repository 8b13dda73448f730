/*
 * Builds the name-to-clip list that plays and loaders look sounds up in. LoadFolder gathers and
 * sorts the candidate paths, then LoadFile reads each header and stores a shared clip under the
 * file's stem. Problems go through Report into one growing list, whose growth is the count
 * LoadFolder returns. Lookups by name give an empty handle on a miss, and the resolver at the end
 * wraps them for content fields.
 */
#include "platform/audio/audio_library.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "platform/audio/clip_header.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/text/error_text.h"

namespace platform {

namespace {

std::string Lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string AudioFileError::Text() const {
    return text::ErrorLine(file, place, message);
}

AudioLibrary& AudioLibrary::Of(Engine& engine) {
    if (AudioLibrary* existing = engine.Service<AudioLibrary>()) return *existing;
    return engine.SetService(std::make_unique<AudioLibrary>());
}

// The log is optional; the entry is kept either way. Warnings are stored beside errors, so they
// count as problems too.
void AudioLibrary::Report(AudioFileError error, Log* log, bool isError) {
    if (log) {
        if (isError) {
            log->Error(error.Text());
        } else {
            log->Warning(error.Text());
        }
    }
    m_errors.push_back(std::move(error));
}

int AudioLibrary::LoadFolder(const std::filesystem::path& folder, Log* log) {
    const std::size_t before = m_errors.size();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = Lower(it->path().extension().string());
        if ((ext == ".wav" || ext == ".ogg") && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // A failed listing drops even the paths gathered so far: one problem is recorded and no file
    // is loaded.
    if (ec) {
        Report({folder.string(), "", "cannot list the audio folder: " + ec.message()}, log, true);
        return static_cast<int>(m_errors.size() - before);
    }
    // Directory order is unspecified, so sorting settles which file wins a shared name: jump.ogg
    // comes before jump.wav and takes "jump".
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        LoadFile(f, log);
    return static_cast<int>(m_errors.size() - before);
}

bool AudioLibrary::LoadFile(const std::filesystem::path& file, Log* log) {
    const std::string name = file.stem().string();
    const std::string shown = file.string();
    // Checked before the header is read; a clip put in by Add holds its name against files as
    // well.
    if (auto it = m_clips.find(name); it != m_clips.end()) {
        Report({shown, "",
                "the name \"" + name + "\" is taken by " + it->second->file + "; this file is ignored"},
               log, true);
        return false;
    }
    const std::string ext = Lower(file.extension().string());
    // Anything that is not .ogg is read as WAV, whatever its extension, when this is called
    // directly.
    const ClipHeaderResult r = ext == ".ogg" ? ReadOggHeader(file) : ReadWavHeader(file);
    const std::string place = r.offset >= 0 && ext != ".ogg" ? "byte " + std::to_string(r.offset) : "";
    if (!r.ok) {
        Report({shown, place, r.error}, log, true);
        return false;
    }
    // A warning does not reject the file: it is reported and the clip is still listed.
    if (!r.warning.empty()) Report({shown, place, r.warning}, log, false);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = r.header.Length();
    clip->file = shown;
    clip->sampleRate = r.header.sampleRate;
    clip->channels = r.header.channels;
    m_clips[name] = AudioClipRef(std::move(clip));
    return true;
}

AudioClipRef AudioLibrary::Add(AudioClipRef clip) {
    if (!clip) return clip;
    // Sources holding the replaced clip keep it alive through their own handle; only later lookups
    // get the new one.
    m_clips[std::string(clip.Name())] = clip;
    return clip;
}

AudioClipRef AudioLibrary::Find(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? AudioClipRef{} : it->second;
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> out;
    out.reserve(m_clips.size());
    for (const auto& [name, clip] : m_clips)
        out.push_back(name);
    return out;
}

AudioClipRef ResolveAudioClip(const Engine& engine, std::string_view name) {
    // Looks the service up without creating it, since the engine is const here.
    const AudioLibrary* library = engine.Service<AudioLibrary>();
    return library ? library->Find(name) : AudioClipRef{};
}

std::function<bool(std::string_view, void*)> AudioClipResolver(const Engine& engine) {
    // The field must really be an AudioClipRef, as the cast is unchecked. On a miss it keeps its
    // old value.
    return [&engine](std::string_view name, void* field) {
        AudioClipRef clip = ResolveAudioClip(engine, name);
        if (!clip) return false;
        *static_cast<AudioClipRef*>(field) = std::move(clip);
        return true;
    };
}

}  // namespace platform
