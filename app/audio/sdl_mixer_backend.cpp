/*
 * Turns the game's voices into SDL_mixer playback and keeps the table that decides when each one
 * has ended. Start puts a voice on the music stream, on a mixer channel or on a silent timer;
 * Update pushes volume and loop changes to it; Advance adds up the time, finds the voices that
 * have ended and drops them through Stop. A voice counts as playing exactly while it has an entry
 * in m_voices. m_channelOwner and m_streamOwner mirror that table and Release clears them, so an
 * entry must be released before it is erased.
 */
#include "audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace {

constexpr float kMinPitch = 0.01f;

// Rounds to hundredths, so pitches 1.0 and 1.004 share key 100 and one cached chunk. The floor
// turns a zero or negative pitch into key 1, which keeps the resampling step above zero.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(std::max(pitch, kMinPitch) * 100.0f));
}

// A 3 s clip at pitch 1.5 lasts 2 s. This times silent voices and finds the end of a looping pass.
double PassSeconds(const platform::Voice& v) {
    return static_cast<double>(v.clip.Length()) / std::max(v.pitch, kMinPitch);
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const SdlMixerOptions& options, platform::Log* log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log)
            log->Warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        if (log)
            log->Warning(std::string("audio: the mixer cannot open (") + Mix_GetError() +
                         "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(options, log));
}

SdlMixerBackend::SdlMixerBackend(const SdlMixerOptions& options, platform::Log* log)
    : m_options(options), m_log(log), m_muted(options.mute) {
    Uint16 format = 0;
    // The device may settle on another rate or channel count than requested; Chunk needs the real
    // count to walk interleaved samples.
    Mix_QuerySpec(&m_deviceFrequency, &format, &m_deviceChannels);
    const int channels = std::clamp(options.channels, 1, std::max(1, options.maxChannels));
    // The owner table takes its size from what the mixer really allocated, so its indices match
    // mixer channels.
    m_channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(channels)), 0);
    Mix_VolumeMusic(0);
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Freed while the mixer is still open and after playback has halted. Mix_FreeChunk leaves the
    // buffer of a resampled chunk alone; its Cached entry frees that when m_chunks is destroyed
    // after this body.
    for (auto& [key, cached] : m_chunks)
        Mix_FreeChunk(cached->chunk);
    for (auto& [file, music] : m_music)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Warns once per file: a later failure of the same file stays quiet, even for another reason.
void SdlMixerBackend::Warn(const std::string& file, const std::string& what) {
    if (m_warned[file]) return;
    m_warned[file] = true;
    if (m_log) m_log->Warning("audio: " + file + ": " + what + "; it plays silently");
}

// Any key but 100 first fetches the chunk at pitch 1.0 through a recursive call, so a loaded file
// is decoded once however many pitches it is played at. When resampling is not possible the
// unchanged base is returned and the voice sounds at normal pitch. A failed load is not cached, so
// the next start tries the file again.
Mix_Chunk* SdlMixerBackend::Chunk(const platform::AudioClip& clip, float pitch) {
    const int key = PitchKey(pitch);
    if (auto it = m_chunks.find({clip.file, key}); it != m_chunks.end()) return it->second->chunk;
    if (key != 100) {
        // Resample the decoded clip once for this pitch: SDL_mixer has no playback-rate control.
        Mix_Chunk* base = Chunk(clip, 1.0f);
        if (!base || m_deviceChannels < 1) return base;
        const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
        const std::size_t channels = static_cast<std::size_t>(m_deviceChannels);
        const std::size_t frames = base->alen / (sizeof(Sint16) * channels);
        const double step = key / 100.0;
        // At key 150 the step is 1.5, and 48000 input frames become 32000.
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
        if (frames < 2 || outFrames < 1) return base;
        auto cached = std::make_unique<Cached>();
        cached->samples.resize(outFrames * channels * sizeof(Sint16));
        auto* out = reinterpret_cast<Sint16*>(cached->samples.data());
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double at = static_cast<double>(f) * step;
            // Linear interpolation: at step 1.5, output frame 3 lies at 4.5, halfway between input
            // frames 4 and 5. The limit of frames - 2 keeps i + 1 in range, and capping t at 1
            // holds the last frame for positions beyond it.
            const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 2);
            const double t = std::min(at - static_cast<double>(i), 1.0);
            for (std::size_t c = 0; c < channels; ++c) {
                const double a = in[i * channels + c];
                const double b = in[(i + 1) * channels + c];
                out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
            }
        }
        // The chunk points into the samples vector without copying it, so the vector must not be
        // resized from here on. Moving the unique_ptr leaves the buffer where it is.
        cached->chunk =
            Mix_QuickLoad_RAW(cached->samples.data(), static_cast<Uint32>(cached->samples.size()));
        if (!cached->chunk) return base;
        Mix_Chunk* chunk = cached->chunk;
        m_chunks[{clip.file, key}] = std::move(cached);
        return chunk;
    }
    if (clip.file.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) {
        Warn(clip.file, std::string("cannot be decoded (") + Mix_GetError() + ")");
        return nullptr;
    }
    auto cached = std::make_unique<Cached>();
    cached->chunk = chunk;
    m_chunks[{clip.file, key}] = std::move(cached);
    return chunk;
}

_Mix_Music* SdlMixerBackend::Music(const platform::AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    if (auto it = m_music.find(clip.file); it != m_music.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(clip.file.c_str());
    if (!music) {
        Warn(clip.file, std::string("cannot be streamed (") + Mix_GetError() + ")");
        return nullptr;
    }
    m_music[clip.file] = music;
    return music;
}

// Tries an idle channel, then growth, then taking one from a voice, so the caller gets a usable
// index in each case and must record the new owner itself.
int SdlMixerBackend::FreeChannel() {
    for (std::size_t i = 0; i < m_channelOwner.size(); ++i) {
        // Both tests matter: a channel whose sound has just finished still belongs to its voice
        // until Advance or Stop releases it.
        if (m_channelOwner[i] == 0 && Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
    }
    const int have = static_cast<int>(m_channelOwner.size());
    if (have < m_options.maxChannels) {
        // With 32 busy channels and a limit of 256 this grows to 64 and returns 32, the first new
        // one.
        const int now = Mix_AllocateChannels(std::min(have * 2, m_options.maxChannels));
        m_channelOwner.resize(static_cast<std::size_t>(now), 0);
        if (now > have) return have;
    }
    // Every channel is busy: the oldest one-shot gives way (a loop only if nothing else can).
    platform::VoiceId victim = 0;
    bool victimIsShot = false;
    for (std::size_t i = 0; i < m_channelOwner.size(); ++i) {
        const platform::VoiceId owner = m_channelOwner[i];
        if (owner == 0) {
            Mix_HaltChannel(static_cast<int>(i));  // sounding with no voice: nothing of ours
            return static_cast<int>(i);
        }
        const bool shot = m_voices.at(owner).voice.oneShot;
        // One-shots beat loops, and within a kind the lowest id is taken as the oldest. With loop
        // 3 and one-shots 9 and 5, the victim goes from 3 to 9 to 5.
        if (victim == 0 || (shot && !victimIsShot) || (shot == victimIsShot && owner < victim)) {
            victim = owner;
            victimIsShot = shot;
        }
    }
    Playing& p = m_voices.at(victim);
    // Read before Release, which resets the field to -1.
    const int channel = p.channel;
    Release(p);
    m_voices.erase(victim);
    return channel;
}

void SdlMixerBackend::ApplyVolume(const Playing& p) const {
    // A gain of 0.5 gives 64 of 128. A silent voice has neither stream nor channel, so nothing is
    // set for it.
    const int volume = m_muted ? 0 : static_cast<int>(std::lround(p.voice.Gain() * MIX_MAX_VOLUME));
    if (p.stream) {
        Mix_VolumeMusic(volume);
    } else if (p.channel >= 0) {
        Mix_Volume(p.channel, volume);
    }
}

// Starts the voice on the stream or channel it already holds. Advance calls this again to restart
// a voice, which is when a changed pitch is picked up.
bool SdlMixerBackend::Play(Playing& p) {
    const int loops = p.voice.loop ? -1 : 0;
    p.loopedPlay = p.voice.loop;
    if (p.stream) {
        Mix_Music* music = Music(*p.voice.clip);
        return music && Mix_PlayMusic(music, loops) == 0;
    }
    Mix_Chunk* chunk = Chunk(*p.voice.clip, p.voice.pitch);
    return chunk && Mix_PlayChannel(p.channel, chunk, loops) >= 0;
}

void SdlMixerBackend::Start(platform::VoiceId id, const platform::Voice& voice) {
    // Restarting a known id first gives back its channel or stream; overwriting the entry would
    // leave them owned for good.
    if (m_voices.contains(id)) Stop(id);
    Playing p;
    p.voice = voice;
    if (!voice.clip || voice.clip->file.empty()) {
        p.silent = true;
    } else if (voice.streamed && m_streamOwner == 0 && Music(*voice.clip)) {
        // Claimed only once the music has loaded. If the stream is taken or the file cannot be
        // streamed, the voice tries a channel instead.
        p.stream = true;
        m_streamOwner = id;
    } else if (Chunk(*voice.clip, voice.pitch)) {
        p.channel = FreeChannel();
        m_channelOwner[static_cast<std::size_t>(p.channel)] = id;
    } else {
        p.silent = true;
    }
    if (!p.silent) {
        // Set before playing, so the sound does not begin at the volume its channel had before.
        ApplyVolume(p);
        if (!Play(p)) {
            Warn(voice.clip->file, std::string("did not start (") + Mix_GetError() + ")");
            Release(p);
            p = Playing{};
            p.voice = voice;
            p.silent = true;
        }
    }
    m_voices[id] = std::move(p);
}

void SdlMixerBackend::Update(platform::VoiceId id, const platform::Voice& voice) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    Playing& p = it->second;
    const bool wasLooping = p.voice.loop;
    platform::AudioClipRef clip = p.voice.clip;
    // Takes over all the new values except the clip, since the mixer goes on playing the one the
    // voice started with.
    p.voice = voice;
    p.voice.clip = std::move(clip);
    ApplyVolume(p);
    if (voice.loop == wasLooping) return;
    if (voice.loop) {
        p.stopAt = -1.0;  // a one-pass play is started again when it ends (see Advance)
        return;
    }
    // A one-pass play ends in the mixer by itself; a silent voice has no mixer play and needs
    // stopAt.
    if (!p.loopedPlay && !p.silent) return;
    const double pass = PassSeconds(p.voice);
    // With a 2 s pass and 5 s elapsed, 1 s is left: stopAt becomes 6 and a channel expires in 1000
    // ms. The music stream gets no expiry here; Advance halts it at stopAt.
    const double left = pass > 0.0 ? pass - std::fmod(p.elapsed, pass) : 0.0;
    p.stopAt = p.elapsed + left;
    if (p.channel >= 0) Mix_ExpireChannel(p.channel, static_cast<int>(std::lround(left * 1000.0)));
}

// Leaves the entry in m_voices; the caller erases or replaces it.
void SdlMixerBackend::Release(Playing& p) {
    if (p.stream) {
        Mix_HaltMusic();
        m_streamOwner = 0;
    }
    if (p.channel >= 0) {
        Mix_HaltChannel(p.channel);
        m_channelOwner[static_cast<std::size_t>(p.channel)] = 0;
        p.channel = -1;
    }
    p.stream = false;
}

void SdlMixerBackend::Stop(platform::VoiceId id) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    Release(it->second);
    m_voices.erase(it);
}

bool SdlMixerBackend::IsPlaying(platform::VoiceId id) const {
    return m_voices.contains(id);
}

void SdlMixerBackend::Advance(float unscaledSeconds) {
    const double dt = std::max(0.0f, unscaledSeconds);
    // Ids are collected first because Stop erases from m_voices, which must not happen while the
    // loop walks it.
    std::vector<platform::VoiceId> ended;
    for (auto& [id, p] : m_voices) {
        p.elapsed += dt;
        if (p.stopAt >= 0.0 && p.elapsed >= p.stopAt) {
            ended.push_back(id);
            continue;
        }
        bool sounding = true;
        if (p.silent) {
            sounding = p.voice.loop || p.elapsed < PassSeconds(p.voice);
        } else if (p.stream) {
            sounding = Mix_PlayingMusic() != 0;
        } else {
            sounding = Mix_Playing(p.channel) != 0;
        }
        if (sounding) continue;
        if (p.voice.loop && !p.silent && Play(p)) continue;  // looping was switched on mid-pass
        ended.push_back(id);
    }
    for (platform::VoiceId id : ended)
        Stop(id);
}

void SdlMixerBackend::SetMuted(bool muted) {
    m_muted = muted;
    for (const auto& [id, p] : m_voices)
        ApplyVolume(p);
}

int SdlMixerBackend::ChannelOf(platform::VoiceId id) const {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? -1 : it->second.channel;
}

bool SdlMixerBackend::OnMusicStream(platform::VoiceId id) const {
    auto it = m_voices.find(id);
    return it != m_voices.end() && it->second.stream;
}

int SdlMixerBackend::MixerVolume(platform::VoiceId id) const {
    auto it = m_voices.find(id);
    if (it == m_voices.end() || it->second.silent) return -1;
    // Passing -1 asks the mixer for the volume without changing it.
    return it->second.stream ? Mix_VolumeMusic(-1) : Mix_Volume(it->second.channel, -1);
}
