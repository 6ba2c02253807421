/*
 * Works out channels, rate, sample count and length from a sound held in memory. The WAV reader
 * walks the chunks itself, while the Ogg reader asks stb_vorbis. The WAV reader fills the result
 * only on success, but the Ogg reader may have filled it before it reports a bad header.
 */
#include "engine/audio/detail/SoundInfo.h"

#include <climits>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::detail {

namespace {
// Little-endian: bytes 68, 172, 0, 0 give 68 + 172 * 256 = 44100. The top byte is widened to
// unsigned first so that its shift cannot overflow a signed int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

bool ReadWavInfo(const unsigned char* data, std::size_t size, SoundInfo& out, std::string& error) {
    // The size test must come first, as the comparisons read up to byte 12.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int channels = 0, rate = 0, blockAlign = 0;
    std::uint64_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const std::uint64_t length = U32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::uint64_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) {
                error = "format chunk too short";
                return false;
            }
            channels = U16(data + body + 2);
            rate = static_cast<int>(U32(data + body + 4));
            blockAlign = U16(data + body + 12);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A truncated file plays what it holds.
            dataBytes = length < available ? length : available;
            haveData = true;
        }
        if (haveFormat && haveData) break;
        // A 5-byte chunk whose body starts at 20 puts the next one at 26. The 64-bit sum cannot
        // wrap, even for the largest length field.
        const std::uint64_t next = body + length + (length & 1);   // chunks are word aligned
        if (next > size) break;
        pos = static_cast<std::size_t>(next);
    }
    if (!haveFormat || !haveData) {
        error = "missing format or data chunk";
        return false;
    }
    // A rate too big for int turns negative and is refused here. A zero block size would otherwise
    // be a divisor below.
    if (channels <= 0 || rate <= 0 || blockAlign <= 0) {
        error = "bad format chunk";
        return false;
    }
    out.channels = channels;
    out.frequency = rate;
    // Whole frames only: 176402 bytes at 4 per frame give 44100 samples, which is one second at
    // 44100 Hz.
    out.samples = static_cast<std::int64_t>(dataBytes / static_cast<std::uint64_t>(blockAlign));
    out.seconds = static_cast<float>(double(out.samples) / rate);
    return true;
}

bool ReadOggInfo(const unsigned char* data, std::size_t size, SoundInfo& out, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size could not be passed intact.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int status = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &status, nullptr);
    if (!v) {
        error = "not an Ogg Vorbis stream (error " + std::to_string(status) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    out.samples = stb_vorbis_stream_length_in_samples(v);
    out.seconds = stb_vorbis_stream_length_in_seconds(v);
    // Closed before the check below, so both outcomes release the decoder.
    stb_vorbis_close(v);
    if (out.channels <= 0 || out.frequency <= 0) {
        error = "bad Vorbis header";
        return false;
    }
    return true;
}

} // namespace engine::detail
