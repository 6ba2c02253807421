// Feeds arbitrary bytes to the game-server framing and decoders: once as a stream of frames cut
// by the connection's frame reader (in uneven chunks) with each body decoded as a message, and
// once as a parameter object alone. Beyond "no crash" it checks the contract: a failed decode
// leaves its output as it was, and whatever decodes encodes again and reads back to the same
// bytes. Hostile counts must not allocate: the ctest run caps single allocations.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/realtime/WireCodec.h"
#include "engine/realtime/detail/Transport.h"

namespace {

using namespace engine::realtime;

void CheckMessage(const std::uint8_t* data, std::size_t size) {
    Message m;
    m.cmd = "untouched";
    std::string error;
    if (!wire::DecodeBody(data, size, m, error)) {
        if (m.cmd != "untouched" || error.empty()) std::abort();
        return;
    }
    std::string once, twice;
    if (!wire::EncodeBody(m, once, error)) std::abort();   // what decodes is always sendable
    Message again;
    if (!wire::DecodeBody(reinterpret_cast<const std::uint8_t*>(once.data()), once.size(), again, error)) std::abort();
    if (!wire::EncodeBody(again, twice, error) || twice != once) std::abort();
    if (!(again.params == m.params)) std::abort();
}

void CheckParams(const std::uint8_t* data, std::size_t size) {
    ParamObject p;
    p.PutInt("untouched", 1);
    std::string error;
    if (!wire::DecodeParams(data, size, p, error)) {
        if (p.GetInt("untouched") != 1 || p.Size() != 1) std::abort();
        return;
    }
    std::string once, twice;
    if (!wire::EncodeParams(p, once, error)) std::abort();
    ParamObject again;
    if (!wire::DecodeParams(reinterpret_cast<const std::uint8_t*>(once.data()), once.size(), again, error)) std::abort();
    if (!(again == p) || !wire::EncodeParams(again, twice, error) || twice != once) std::abort();
    (void)p.ToJson();   // the log dump copes with anything that decoded
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    detail::FrameReader reader;
    std::size_t at = 0;
    std::size_t chunk = 1;
    while (at < size) {
        const auto space = reader.Space();
        const std::size_t n = std::min({chunk, size - at, space.size()});
        std::memcpy(space.data(), data + at, n);
        reader.Commit(n);
        at += n;
        chunk = chunk * 3 + 1;   // uneven chunks: frames split anywhere, several in one read
        std::string_view body;
        std::uint32_t declared = 0;
        for (;;) {
            const auto result = reader.Next(wire::MAX_BODY_AFTER_LOGIN, body, declared);
            if (result == detail::FrameReader::Result::NEED_MORE) break;
            if (result == detail::FrameReader::Result::TOO_LARGE) {
                if (declared <= wire::MAX_BODY_AFTER_LOGIN) std::abort();
                at = size;   // the connection would close here
                break;
            }
            CheckMessage(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        }
    }
    CheckParams(data, size);
    return 0;
}
