// The game-server protocol's costs: encoding and decoding a typical battle packet, decoding a
// short battle answer beside msgpack-c's own unpack of the same bytes, and requests per second
// over loopback (one request, its answer, then the next). Run from a release build:
// build/release/bench/RealtimeBench
#include <benchmark/benchmark.h>

#include <string>

#include <msgpack.hpp>

#include "bench/BenchCompare.h"

#include "engine/realtime/RealtimeClient.h"
#include "engine/realtime/RealtimeServer.h"
#include "engine/realtime/WireCodec.h"

namespace {

using namespace engine::realtime;

// A skill cast as a battle sends it.
Message TypicalRequest() {
    Message m;
    m.kind = MessageKind::EXTENSION_REQUEST;
    m.seq = 1234;
    m.ack = 1201;
    m.cmd = "bs";
    // The calls chain on `m.params`, so all five entries land in this message. The loopback
    // benchmark borrows these parameters alone and leaves `seq` and `ack` behind.
    m.params.PutInt("c", 5).PutUtfString("skid", "SK012").PutInt("scmd", 3).PutInt("i", -1).PutInt("st", 2);
    return m;
}

// Its answer: the decoded skill result travels as JSON text under "j", with a few numbers.
Message TypicalResponse() {
    Message m;
    m.kind = MessageKind::EXTENSION_RESPONSE;
    m.seq = 1202;
    m.cmd = "bs";
    std::string j = R"({"skillId":"SK012","caster":-1,"targets":[{"i":1,"dmg":137,"crit":true,"hp":863,"effects":[)";
    // The six effects each end in a comma; the seventh, added after the loop, has none and closes
    // the open lists, so the text stays valid JSON. For `i` = 0 the id is VX000.
    for (int i = 0; i < 6; ++i) j += R"({"id":"VX00)" + std::to_string(i) + R"(","dur":2.5,"val":12},)";
    j += R"({"id":"VX999","dur":0,"val":0}]}],"charge":48,"cooldown":6.0})";
    // Seven entries of five kinds (int, text, long, double, float), so the codec doesn't run on a
    // single type.
    m.params.PutInt("c", 5).PutInt("s", 1).PutUtfString("j", j).PutInt("idx", 0).PutLong("t", 1767225600123LL)
        .PutDouble("x", 12.5).PutFloat("k", 0.75f);
    return m;
}

void BM_EncodeTypicalPacket(benchmark::State& state) {
    const Message m = TypicalResponse();
    // Declared outside the loop, so the strings can keep their storage from one pass to the next.
    std::string out, error;
    for (auto _ : state) {
        wire::EncodeFrame(m, out, error);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_EncodeTypicalPacket);

void BM_DecodeTypicalPacket(benchmark::State& state) {
    std::string body, error;
    // Encoded once before the loop, so the timing covers decoding alone.
    wire::EncodeBody(TypicalResponse(), body, error);
    for (auto _ : state) {
        // A fresh message per pass keeps entries of the last decode out of this one; making and
        // destroying it is part of the measured time.
        Message m;
        wire::DecodeBody(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), m, error);
        benchmark::DoNotOptimize(m.params.Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeTypicalPacket);

// A collision answer of the battle: the hit's result as a short JSON text and a few numbers,
// 139 bytes on the wire.
Message ShortBattleAnswer() {
    Message m;
    m.kind = MessageKind::EXTENSION_RESPONSE;
    m.seq = 90211;
    m.cmd = "bs";
    m.params.PutInt("c", 7).PutInt("s", 1).PutInt("idx", 2)
        .PutUtfString("j", R"({"hp":[863,412],"dmg":137,"crit":true,"kb":[0.4,-1.25],"fx":"VX04","st":[3,1]})")
        .PutLong("t", 1767225600123LL).PutFloat("k", 0.75f).PutBool("e", false);
    return m;
}

void BM_DecodeBattleAnswerBesideMsgpack(benchmark::State& state) {
    std::string body, error;
    wire::EncodeBody(ShortBattleAnswer(), body, error);
    // Points into `body`, which must stay unchanged while either lambda runs. Both decoders read
    // these same bytes.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    std::size_t entries = 0;
    auto ours = [&] {
        Message m;
        wire::DecodeBody(bytes, body.size(), m, error);
        entries += m.params.Size();
        benchmark::DoNotOptimize(m.params);
    };
    auto baseline = [&] {
        // The handle owns the memory of the unpacked objects, so it must live until they have been
        // read; freeing it falls inside the lambda, as destroying `m` does in `ours`.
        msgpack::object_handle handle = msgpack::unpack(body.data(), body.size());
        // Reading `via.array` relies on the body's outermost value being an array. This counts
        // that array's elements, not the parameters, so the two sides may add different numbers to
        // `entries`.
        entries += handle.get().via.array.size;
        benchmark::DoNotOptimize(handle.get());
    };
    bench::CompareBeside(state, 2000, ours, baseline);
    state.counters["bytes"] = static_cast<double>(body.size());
    benchmark::DoNotOptimize(entries);
}
BENCHMARK(BM_DecodeBattleAnswerBesideMsgpack)->Iterations(200);

void BM_EncodeDecodeTypicalRequest(benchmark::State& state) {
    const Message m = TypicalRequest();
    std::string body, error;
    for (auto _ : state) {
        // The decode below reads what this line has just written, so one pass costs a full round
        // trip.
        wire::EncodeBody(m, body, error);
        Message back;
        wire::DecodeBody(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), back, error);
        benchmark::DoNotOptimize(back.params.Size());
    }
}
BENCHMARK(BM_EncodeDecodeTypicalRequest);

// Raised by the client's listeners and re-read by the waiting loops after each `ProcessEvents`.
struct Counter {
    int connected = 0;
    int loggedIn = 0;
    int answers = 0;
};

void BM_LoopbackRequestsPerSecond(benchmark::State& state) {
    RealtimeServer server;
    const Message answer = TypicalResponse();
    // Set before `Start`, so the handler is in place for the first request. It replies to the
    // sender's session under the request's own command, with the same parameters each time.
    server.onRequest = [&server, &answer](const IncomingRequest& r) { server.Send(r.sessionId, r.cmd, answer.params); };
    std::string error;
    if (!server.Start(ServerOptions{}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RealtimeClient client;
    Counter counter;
    Counter* c = &counter;
    // Adds 1 on success and 0 on failure, so a failed connection leaves `connected` at 0 and the
    // wait goes on to its limit.
    client.AddEventListener(EventType::CONNECTION,
                            engine::Action<const RealtimeEvent&>::Unowned([c](const RealtimeEvent& e) { c->connected += e.success; }));
    client.AddEventListener(EventType::LOGIN, engine::Action<const RealtimeEvent&>::Unowned([c](const RealtimeEvent&) { ++c->loggedIn; }));
    client.AddEventListener(EventType::EXTENSION_RESPONSE,
                            engine::Action<const RealtimeEvent&>::Unowned([c](const RealtimeEvent&) { ++c->answers; }));
    ConfigData config;
    config.host = "127.0.0.1";
    // Read after `Start` has succeeded, so the client gets the port of the running server.
    config.port = server.Port();
    client.Connect(config);
    // Bounded spins: a broken setup fails the benchmark instead of hanging it.
    for (long i = 0; i < 50'000'000 && !counter.connected; ++i) client.ProcessEvents();
    LoginRequest login;
    login.userName = "bench";
    client.Send(login);
    for (long i = 0; i < 50'000'000 && !counter.loggedIn; ++i) client.ProcessEvents();
    // One check covers both waits, since a connection that never came up brings no login either.
    if (!counter.loggedIn) {
        state.SkipWithError("no login");
        return;
    }
    ExtensionRequest request;
    request.cmd = "bs";
    request.params = TypicalRequest().params;
    for (auto _ : state) {
        // Taken before sending, so the answer can't be counted unnoticed: with 7 answers so far,
        // the wait ends when the count leaves 7. One request is under way at a time.
        const int before = counter.answers;
        client.Send(request);
        for (long i = 0; i < 50'000'000 && counter.answers == before; ++i) client.ProcessEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is the right base for the rate, because a request includes waiting for the server and
// not just this thread's CPU time.
BENCHMARK(BM_LoopbackRequestsPerSecond)->UseRealTime();

} // namespace
