#pragma once
// A cpp-httplib HTTPS server on an ephemeral loopback port, for the network tests.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace enginetest {

class LoopbackHttpsServer {
public:
    LoopbackHttpsServer(const std::string& certFile, const std::string& keyFile, const char* address = "127.0.0.1")
        : server(certFile.c_str(), keyFile.c_str()) {
        if (!server.is_valid()) return;
        port = server.bind_to_any_port(address);
        if (port <= 0) return;
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only ends a server that is already listening.
        for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpsServer() {
        Release();
        server.stop();
        if (thread.joinable()) thread.join();
    }
    bool Ok() const { return port > 0; }
    httplib::SSLServer& Routes() { return server; }
    int Port() const { return port; }
    std::string Url(const std::string& host, const std::string& path) const {
        return "https://" + host + ":" + std::to_string(port) + path;
    }

    /// For handlers that must not answer until the test lets them (or the server stops).
    void WaitForRelease() {
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(5), [&] { return isReleased; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            isReleased = true;
        }
        released.notify_all();
    }

private:
    httplib::SSLServer server;
    int port = -1;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
};

} // namespace enginetest
