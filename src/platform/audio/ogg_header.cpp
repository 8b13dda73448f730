/*
 * Opens an Ogg Vorbis file through stb_vorbis, copies its rate, channel count and length into a
 * ClipHeaderResult, and closes the decoder before judging the values.
 */
#include "platform/audio/clip_header.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {

ClipHeaderResult ReadOggHeader(const std::filesystem::path& file) {
    ClipHeaderResult r;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
    if (!v) {
        r.error = error == VORBIS_file_open_failure
                      ? "cannot be opened"
                      : "not a readable Ogg Vorbis file (decoder error " + std::to_string(error) + ")";
        return r;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    // Counts samples per channel, so it fits `frames` unchanged; 0 means the length was not found.
    const unsigned int frames = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    if (info.sample_rate == 0 || info.channels < 1) {
        r.error = "has no audio stream";
        return r;
    }
    // Only a warning: the result is still ok, and Length() gives 0.
    if (frames == 0) r.warning = "its length cannot be found (no final page); it counts as 0 seconds";
    r.ok = true;
    r.header.sampleRate = static_cast<int>(info.sample_rate);
    r.header.channels = info.channels;
    r.header.frames = frames;
    return r;
}

}  // namespace platform
