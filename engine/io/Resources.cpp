/*
 * Maps resource paths to files under one root folder and reads them, either at once on the calling
 * thread or through a single worker thread. An asynchronous request goes from `queue` to the
 * worker and then to `finished`, until `Deliver` passes it to its callback on whichever thread
 * calls `Deliver`. `mutex` guards these lists, and no file is read while it is held.
 */
#include "engine/io/Resources.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Tried in this order: an exact name wins, and "a/b" finds "a/b.json" before "a/b.txt".
constexpr const char* EXTENSIONS[] = {"", ".json", ".txt", ".bytes"};

bool ReadFile(const std::string& file, std::string& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file + ": " + ec.message();
        return false;
    }
    if (size > Resources::MAX_FILE_BYTES) {
        error = file + " is larger than the resource size cap";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    // The file can shrink after its size was taken; a partly filled buffer is then an error, not a
    // text.
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "short read of " + file;
        return false;
    }
    return true;
}
} // namespace

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Compares whole parts between slashes: "a/../b" is refused, while "a..b" passes. After the
    // last part `start` becomes size + 1, which ends the loop.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

Resources::Resources(std::string assetsDir) : root(std::move(assetsDir)) {
    worker = std::thread([this] { WorkerLoop(); });
}

Resources::~Resources() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

std::optional<std::string> Resources::Resolve(std::string_view path) const {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    for (const char* ext : EXTENSIONS) {
        std::string file = root + "/" + std::string(path) + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) const { return Resolve(path).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!IsSafeResourcePath(path)) {
        LogWarning("resource path refused: " + std::string(path));
        return std::nullopt;
    }
    auto file = Resolve(path);
    if (!file) {
        LogWarning("resource not found: " + std::string(path));
        return std::nullopt;
    }
    std::string text, error;
    if (!ReadFile(*file, text, error)) {
        LogWarning(error);
        return std::nullopt;
    }
    return text;
}

bool Resources::LoadJson(std::string_view path, nlohmann::json& out, std::string* error) const {
    auto text = LoadText(path);
    if (!text) {
        if (error) *error = "resource not found: " + std::string(path);
        return false;
    }
    nlohmann::json parsed;
    if (const JsonResult read = ParseJson(*text, parsed, MAX_FILE_BYTES); !read) {
        if (error) *error = std::string(path) + " is not valid JSON (" + read.error + ")";
        return false;
    }
    // Moved only after a successful parse, so `out` keeps its old value on failure.
    out = std::move(parsed);
    return true;
}

ResourceRequest Resources::LoadTextAsync(std::string_view path, Action<const ResourceRequest&> onDone) {
    auto state = std::make_shared<ResourceRequest::State>();
    state->path = std::string(path);
    state->onDone = onDone;
    // Looked up before locking, so the disk access does not hold up the worker.
    auto file = Resolve(path);
    {
        std::lock_guard lock(mutex);
        inFlight.push_back(state);
        if (file) {
            state->file = *file;
            queue.push_back(state);
        } else {
            // Unsafe or missing: fail on the next delivery, like any other answer.
            state->error = "resource not found: " + state->path;
            finished.push_back(state);
        }
    }
    wake.notify_one();
    return ResourceRequest(state);
}

void Resources::WorkerLoop() {
    for (;;) {
        std::shared_ptr<ResourceRequest::State> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            // Tested before the queue is used: requests still queued at shutdown are dropped
            // without completing.
            if (stopping) return;
            job = queue.front();
            queue.pop_front();
            // Counted under the same lock as the pop; otherwise `Settle` could see an empty queue
            // and no read while this job is still to be read.
            ++reading;
        }
        std::string text, error;
        const bool ok = ReadFile(job->file, text, error);
        {
            std::lock_guard lock(mutex);
            job->ok = ok;
            job->text = std::move(text);
            job->error = std::move(error);
            finished.push_back(job);
            --reading;
        }
        idle.notify_all();
    }
}

void Resources::Deliver() {
    std::vector<std::shared_ptr<ResourceRequest::State>> done;
    {
        std::lock_guard lock(mutex);
        // One swap empties the list, so callbacks run without the lock. An `onDone` may therefore
        // start another load without deadlock, and what finishes meanwhile waits for the next
        // call.
        done.swap(finished);
        for (const auto& d : done) std::erase(inFlight, d);
    }
    for (const auto& state : done) {
        if (!state->ok) LogWarning(state->error);
        // Completed before the callback, which thus sees a finished operation.
        state->op.Complete();
        state->onDone(ResourceRequest(state));
    }
}

std::size_t Resources::InFlight() const {
    std::lock_guard lock(mutex);
    return inFlight.size();
}

void Resources::Settle() {
    std::unique_lock lock(mutex);
    // Gives up silently after ten seconds. Texts already read still wait in `finished` for
    // `Deliver`.
    idle.wait_for(lock, std::chrono::seconds(10), [&] { return queue.empty() && reading == 0; });
}

} // namespace engine
