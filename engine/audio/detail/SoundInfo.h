#pragma once
// Reads the format of a sound file (WAV or Ogg Vorbis) without decoding it, so that clips know
// their length even where nothing is played. The bytes come from the app's own assets, but the
// readers still check every size against what is there.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail {

struct SoundInfo {
    int channels = 0;
    int frequency = 0;            // samples per second
    std::int64_t samples = 0;     // per channel
    float seconds = 0.0f;
};

/// False with `error` set when the bytes are not a sound this engine plays.
bool ReadWavInfo(const unsigned char* data, std::size_t size, SoundInfo& out, std::string& error);
bool ReadOggInfo(const unsigned char* data, std::size_t size, SoundInfo& out, std::string& error);

} // namespace engine::detail
