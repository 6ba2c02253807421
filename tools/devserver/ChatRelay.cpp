/*
 * Relays chat between the logged-in users of a devserver. The constructor registers three "ch"
 * handlers, for public lines, private lines and the history. A sent line is first checked and
 * stamped with the sender's nickname and the time, then goes back to the sender as the reply and
 * to the other users as pushes. The handlers share one mutex-guarded state with the setters, which
 * may run before or between requests.
 */
#include "tools/devserver/ChatRelay.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServer.h"

namespace devserver {

namespace {

using engine::realtime::ParamObject;
using nlohmann::json;

constexpr int PUBLIC = 0;
constexpr int PRIVATE = 1;
constexpr int HISTORY = 3;

ParamObject Line(int command, const json& chat) { return ParamObject().PutInt("c", command).PutInt("s", 1).PutUtfString("j", chat.dump()); }

ParamObject Refusal(int command) { return ParamObject().PutInt("c", command).PutInt("s", 0); }

// A missing key and a value that isn't a string both read as "", so callers need only one
// emptiness test.
std::string Text(const json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The mutex guards the nicknames, history and clock. It isn't recursive, so no method here may be
// called with it held if it locks again.
struct ChatRelay::State {
    DevServer& server;
    std::mutex mutex;
    std::map<std::string, std::string> nicknames;   // login name -> nickname
    std::string defaultNickname;
    std::deque<json> history;
    std::function<std::int64_t()> now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };

    explicit State(DevServer& s) : server(s) {}

    /// The line as the server sends it on, or null when the session may not chat or the record
    /// does not read.
    json Stamp(const Request& request, int command) {
        // With exceptions off, malformed text gives a discarded value, which fails the object test
        // like an array or a number would.
        const json record = json::parse(request.params.GetUtfString("j"), nullptr, false);
        if (!record.is_object()) return nullptr;
        std::lock_guard lock(mutex);
        const auto known = nicknames.find(request.user);
        const std::string sender = known != nicknames.end() ? known->second : defaultNickname;
        if (sender.empty()) return nullptr;
        const std::string message = Text(record, "m");
        const std::string receiver = command == PRIVATE ? Text(record, "rid") : std::string();
        if (message.empty() || (command == PRIVATE && receiver.empty())) return nullptr;
        // The sender and time come from the server's side, whatever the record claims. A public
        // {"m":"hi"} from a user nicknamed Ann becomes sid "Ann", rid "", m "hi", ain "" plus the
        // time.
        return json{{"sid", sender}, {"rid", receiver}, {"m", message}, {"ts", now()}, {"ain", Text(record, "ain")}};
    }

    /// The logged-in login names other than `user` that `keep` accepts.
    template <class F>
    std::vector<std::string> Others(const std::string& user, F keep) {
        // A set, so a user with several logins is listed once and gets one push.
        std::set<std::string> names;
        for (const auto& login : server.Logins())
            if (login.userName != user && server.IsLoggedIn(login.userName) && keep(login.userName)) names.insert(login.userName);
        return {names.begin(), names.end()};
    }
};

ChatRelay::ChatRelay(DevServer& server) : state(std::make_shared<State>(server)) {
    // The handlers hold the state weakly: once the relay is gone, lines are refused and the
    // history answers with an empty list.
    const std::weak_ptr<State> weak = state;
    server.On("ch", PUBLIC, [weak](const Request& request, Reply& reply) {
        const std::shared_ptr<State> s = weak.lock();
        const json line = s ? s->Stamp(request, PUBLIC) : json();
        if (line.is_null()) return reply.Answer(Refusal(PUBLIC));
        {
            std::lock_guard lock(s->mutex);
            // Only public lines are kept; past the limit the oldest drops out.
            s->history.push_back(line);
            if (s->history.size() > HISTORY_LINES) s->history.pop_front();
        }
        reply.Answer(Line(PUBLIC, line));
        for (const std::string& user : s->Others(request.user, [](const std::string&) { return true; }))
            s->server.Push(user, "ch", Line(PUBLIC, line));
    });
    server.On("ch", PRIVATE, [weak](const Request& request, Reply& reply) {
        const std::shared_ptr<State> s = weak.lock();
        const json line = s ? s->Stamp(request, PRIVATE) : json();
        if (line.is_null()) return reply.Answer(Refusal(PRIVATE));
        const std::string receiver = line["rid"].get<std::string>();
        reply.Answer(Line(PRIVATE, line));
        // Receivers are matched by nickname, not login name, and the default nickname doesn't
        // count. The lock is taken per user, after Stamp has released it.
        const auto isReceiver = [&](const std::string& user) {
            std::lock_guard lock(s->mutex);
            const auto it = s->nicknames.find(user);
            return it != s->nicknames.end() && it->second == receiver;
        };
        for (const std::string& user : s->Others(request.user, isReceiver)) s->server.Push(user, "ch", Line(PRIVATE, line));
    });
    server.On("ch", HISTORY, [weak](const Request&, Reply& reply) {
        const std::shared_ptr<State> s = weak.lock();
        json lines = json::array();
        if (s) {
            std::lock_guard lock(s->mutex);
            for (const json& line : s->history) lines.push_back(line);
        }
        reply.Answer(ParamObject().PutInt("c", HISTORY).PutInt("s", 1).PutUtfString("j", json{{"c", lines}}.dump()));
    });
}

ChatRelay::~ChatRelay() = default;

void ChatRelay::SetNickname(const std::string& user, const std::string& nickname) {
    std::lock_guard lock(state->mutex);
    state->nicknames[user] = nickname;
}

void ChatRelay::SetDefaultNickname(const std::string& nickname) {
    std::lock_guard lock(state->mutex);
    state->defaultNickname = nickname;
}

// The clock runs with the mutex held, so it must not call back into the relay, and it must not be
// empty.
void ChatRelay::SetClock(std::function<std::int64_t()> nowSeconds) {
    std::lock_guard lock(state->mutex);
    state->now = std::move(nowSeconds);
}

} // namespace devserver
