#pragma once
// The game-server client of a benchmark, pointed at a loopback server.
#include "engine/core/Ref.h"
#include "net/X_Client.h"

namespace bench {

/// Connects the client to the server on `port` at 127.0.0.1, running `frame()` until it is
/// connected or 600 frames passed; whether it connected.
template <class FrameFn>
bool ConnectClient(int port, FrameFn&& frame) {
    const engine::Ref<X_Client> client = X_Client::Instance();
    client->uniqueId = "bench";
    client->serverAddress = "127.0.0.1";
    client->serverHostName = "localhost";
    client->serverPortTCP = port;
    client->Init();
    client->Connect();
    for (int n = 0; n < 600 && !client->IsConnected(); ++n) frame();
    return client->IsConnected();
}

} // namespace bench
