#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class Template;

/// One asynchronous load: its own handle, done on the frame its bytes were delivered.
class ResourceRequest {
public:
    const std::string& Path() const { return state->path; }
    bool IsDone() const { return state->op.IsDone(); }
    bool Succeeded() const { return state->ok; }
    const std::string& Text() const { return state->text; }
    const std::string& Error() const { return state->error; }
    /// `co_await request.Operation()` in a routine.
    const AsyncOperation& Operation() const { return state->op; }

    struct State {
        std::string path;
        std::string file;
        AsyncOperation op;
        bool ok = false;
        std::string text;
        std::string error;
        Action<const ResourceRequest&> onDone;
    };
    explicit ResourceRequest(std::shared_ptr<State> s) : state(std::move(s)) {}

private:
    std::shared_ptr<State> state;
};

/// Files shipped under the assets folder, by resource path ("Vexmar/DB/dbs.txt" or without
/// extension, "Vexmar/Prefabs/UI/UiPause"). Paths never leave the assets folder.
class Resources {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;

    explicit Resources(std::string assetsDir);
    ~Resources();
    Resources(const Resources&) = delete;

    /// The template at a resource path ("Vexmar/Prefabs/UI/Home"), parsed once and shared; null
    /// (with an error) when it is missing or broken. Defined with the templates, in
    /// engine/template (a layer above this one), and linked into the same library.
    static std::shared_ptr<const Template> Load(std::string_view path);
    /// Releases the cached templates that no one holds any more (see
    /// `TemplateLibrary::ReleaseUnreferenced`); returns how many went. Call it after a burst of
    /// loads whose templates were dropped, such as the start-up's screen load. Defined with the
    /// templates, in engine/template, like `Load`.
    static std::size_t UnloadUnusedAssets();

    /// The file's text, or nullopt (with a logged warning) when it is missing or the path is bad.
    std::optional<std::string> LoadText(std::string_view path) const;
    /// Parses a JSON file; false with `error` set when it is missing or not valid JSON.
    bool LoadJson(std::string_view path, nlohmann::json& out, std::string* error = nullptr) const;
    bool Exists(std::string_view path) const;
    /// Reads on the loader thread; completes (and calls `onDone`) at a later frame's delivery point.
    ResourceRequest LoadTextAsync(std::string_view path, Action<const ResourceRequest&> onDone = {});
    /// Called by the engine at the delivery point.
    void Deliver();
    std::size_t InFlight() const;
    /// Blocks (bounded) until every request in flight has been read (tests' settle barrier).
    void Settle();

    /// Resolves a resource path to a file under the assets folder; nullopt for unsafe paths or
    /// when no file matches.
    std::optional<std::string> Resolve(std::string_view path) const;
    const std::string& Root() const { return root; }

private:
    void WorkerLoop();
    std::string root;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<ResourceRequest::State>> queue;
    std::vector<std::shared_ptr<ResourceRequest::State>> finished;
    std::size_t reading = 0;
    std::vector<std::shared_ptr<ResourceRequest::State>> inFlight;
    bool stopping = false;
    std::thread worker;
};

/// Whether a resource path is relative, without ".." parts, backslashes or NUL bytes.
bool IsSafeResourcePath(std::string_view path);

} // namespace engine
