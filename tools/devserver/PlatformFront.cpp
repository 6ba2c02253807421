/*
 * Plays an account service and an app list over web routes, with accounts, push switches and
 * received records held in memory. The constructor fills a shared State and registers routes that
 * hold it. A sealed post goes through State::Serve, which opens the envelope, takes the lock,
 * records the inner JSON, runs the matching handler and seals its result. The mirror and app lists
 * are answered unsealed under the same lock, which the public methods also take to prepare or
 * inspect the state.
 */
#include "tools/devserver/PlatformFront.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"
#include "tools/devserver/WebFront.h"

namespace devserver {

namespace {

using ordered = nlohmann::ordered_json;

std::string Seal(const std::string& text, const std::string& key) {
    const auto sealed = engine::Aes128EcbEncrypt(key, text);
    return sealed ? engine::Base64Encode(*sealed) : std::string();
}

std::optional<std::string> Unseal(const std::string& base64, const std::string& key) {
    const auto bytes = engine::Base64Decode(base64);
    if (!bytes) return std::nullopt;
    return engine::Aes128EcbDecrypt(key, *bytes);
}

// A missing field and one of another type both read as empty text, so the handlers need no type
// checks for texts.
std::string Text(const ordered& record, const char* name) {
    const auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string FormField(const WebRequest& request, const char* name) {
    const auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

nlohmann::json Result(const char* code, std::string msg, nlohmann::json content = nlohmann::json::object()) {
    return {{"result", code}, {"msg", std::move(msg)}, {"content", std::move(content)}};
}

} // namespace

struct PlatformFront::State {
    std::string aesKey;
    std::string appKey;
    // Guards the members below it. The two keys above are set before the first route exists and
    // not changed afterwards, so they are read without it.
    mutable std::mutex mutex;
    std::string mirrorList;
    std::map<std::string, Account> accounts;   // by e-mail
    std::vector<std::string> passwordMails;
    std::vector<std::string> records;
    std::string apps = "[]";
    std::map<std::string, int> pushByDevice;

    WebResponse Answer(const nlohmann::json& result) const {
        WebResponse response;
        response.body = SealAnswer(result, aesKey);
        return response;
    }

    // Opens the envelope and runs `handle` on the inner record under the lock.
    template <class F>
    WebResponse Serve(const WebRequest& request, F handle) {
        ordered record;
        // Opened before the lock, since this needs just the keys. An envelope that does not open
        // still gets a sealed answer but leaves no record.
        if (!OpenEnvelope(FormField(request, "body"), aesKey, appKey, record))
            return Answer(Result(BAD_REQUEST, "Invalid request"));
        std::lock_guard lock(mutex);
        // Recorded before the handler runs, so refused logins appear in Records too. The handlers
        // run under the lock and must not take it again.
        records.push_back(record.dump());
        return Answer(handle(record));
    }

    nlohmann::json Login(const ordered& r) {
        const auto it = accounts.find(Text(r, "email"));
        if (it == accounts.end() || it->second.password != Text(r, "password"))
            return Result(WRONG_CREDENTIALS, "Wrong email or password");
        // Each login replaces the token, so TokenMatches no longer accepts the one from an earlier
        // login.
        it->second.token = engine::RandomHex(16);
        return Result(OK, "Welcome, " + it->second.name,
                      {{"uniqueId", it->second.uniqueId}, {"token", it->second.token}});
    }

    // Creates the account without logging it in: its token stays empty until Login sets one. The
    // form is checked before the lookup, so a faulty form for a known address gets BAD_REQUEST,
    // not EMAIL_TAKEN.
    nlohmann::json Register(const ordered& r) {
        const std::string email = Text(r, "email");
        if (email.empty() || Text(r, "password").empty() || Text(r, "password") != Text(r, "confirmPassword"))
            return Result(BAD_REQUEST, "Invalid registration");
        if (accounts.count(email)) return Result(EMAIL_TAKEN, "Email already registered");
        Account account;
        account.name = Text(r, "name");
        account.email = email;
        account.password = Text(r, "password");
        account.uniqueId = "KV" + engine::RandomHex(8);
        accounts[email] = account;
        return Result(OK, "Registration successful, please log in");
    }

    nlohmann::json ForgetPassword(const ordered& r) {
        const std::string email = Text(r, "email");
        if (!accounts.count(email)) return Result(UNKNOWN_EMAIL, "Email not registered");
        // No mail is sent here; the address is noted for PasswordMails, again on each repeat.
        passwordMails.push_back(email);
        return Result(OK, "A mail to reset your password is on its way");
    }

    nlohmann::json ChangePassword(const ordered& r) {
        const auto it = accounts.find(Text(r, "email"));
        // The old password is checked first, so a wrong one is reported even if the new pair is
        // invalid too.
        if (it == accounts.end() || it->second.password != Text(r, "oldPassword"))
            return Result(WRONG_CREDENTIALS, "Wrong email or password");
        if (Text(r, "newPassword").empty() || Text(r, "newPassword") != Text(r, "confirmNewPassword"))
            return Result(BAD_REQUEST, "Invalid new password");
        it->second.password = Text(r, "newPassword");
        return Result(OK, "Password changed");
    }

    nlohmann::json SetPush(const ordered& r) {
        const auto toggle = r.find("toggle");
        if (toggle == r.end() || !toggle->is_number_integer()) return Result(BAD_REQUEST, "Invalid toggle");
        // Kept by device, not by account, so the switch needs no login.
        pushByDevice[Text(r, "deviceId")] = toggle->get<int>();
        return Result(OK, "Updated");
    }

    nlohmann::json GetPush(const ordered& r) {
        // A device not seen before reads as 1, and the lookup adds no entry for it.
        const auto it = pushByDevice.find(Text(r, "deviceId"));
        return Result(OK, "OK", {{"toggle", it == pushByDevice.end() ? 1 : it->second}});
    }
};

PlatformFront::PlatformFront(WebFront& web, std::string aesKey, std::string appKey) : state(std::make_shared<State>()) {
    state->aesKey = std::move(aesKey);
    state->appKey = std::move(appKey);
    state->mirrorList = "https://localhost:" + std::to_string(web.Port()) + "\n";
    // The routes hold the state, not this object, so a route running while it goes away is safe.
    std::shared_ptr<State> s = state;
    web.Route("GET", MIRROR_LIST_PATH, [s](const WebRequest&) {
        std::lock_guard lock(s->mutex);
        return WebResponse{200, s->mirrorList};
    });
    // The route owns a share of the state. The inner lambda may capture by reference because Serve
    // runs it before returning.
    web.Route("POST", LOGIN_PATH, [s](const WebRequest& r) { return s->Serve(r, [&](const ordered& x) { return s->Login(x); }); });
    web.Route("POST", REGISTER_PATH,
              [s](const WebRequest& r) { return s->Serve(r, [&](const ordered& x) { return s->Register(x); }); });
    web.Route("POST", FORGET_PASSWORD_PATH,
              [s](const WebRequest& r) { return s->Serve(r, [&](const ordered& x) { return s->ForgetPassword(x); }); });
    web.Route("POST", CHANGE_PASSWORD_PATH,
              [s](const WebRequest& r) { return s->Serve(r, [&](const ordered& x) { return s->ChangePassword(x); }); });
    web.Route("POST", SET_PUSH_PATH, [s](const WebRequest& r) { return s->Serve(r, [&](const ordered& x) { return s->SetPush(x); }); });
    web.Route("POST", GET_PUSH_PATH, [s](const WebRequest& r) { return s->Serve(r, [&](const ordered& x) { return s->GetPush(x); }); });
    const auto apps = [s](const WebRequest&) {
        std::lock_guard lock(s->mutex);
        return WebResponse{200, s->apps, "application/json"};
    };
    web.Route("GET", APPS_PATH, apps);
    web.Route("GET", APPS_VIDEO_PATH, apps);
    webFront = &web;
}

PlatformFront::~PlatformFront() = default;

void PlatformFront::SetMirrorList(std::string text) {
    std::lock_guard lock(state->mutex);
    state->mirrorList = std::move(text);
}

void PlatformFront::AddAccount(Account account) {
    std::lock_guard lock(state->mutex);
    const std::string email = account.email;
    // A given id is kept, so the caller can choose it. Below, an account already stored under the
    // address is replaced, unlike in Register.
    if (account.uniqueId.empty()) account.uniqueId = "KV" + engine::RandomHex(8);
    state->accounts[email] = std::move(account);
}

PlatformFront::Account PlatformFront::FindAccount(const std::string& email) const {
    std::lock_guard lock(state->mutex);
    const auto it = state->accounts.find(email);
    return it == state->accounts.end() ? Account{} : it->second;
}

bool PlatformFront::TokenMatches(const std::string& uniqueId, const std::string& token) const {
    // An account that has not logged in holds an empty token, so without this test an empty one
    // would match it.
    if (uniqueId.empty() || token.empty()) return false;
    std::lock_guard lock(state->mutex);
    // Accounts are keyed by address, so finding an id takes a walk through them; the first account
    // with that id decides.
    for (const auto& [email, account] : state->accounts)
        if (account.uniqueId == uniqueId) return account.token == token;
    return false;
}

std::vector<std::string> PlatformFront::PasswordMails() const {
    std::lock_guard lock(state->mutex);
    return state->passwordMails;
}

std::vector<std::string> PlatformFront::Records() const {
    std::lock_guard lock(state->mutex);
    return state->records;
}

void PlatformFront::SetApps(const std::string& appsJson) {
    // With exceptions off, unreadable text gives a discarded value, which is not an array: the
    // text is still served as given, but no icon routes are added.
    const nlohmann::json apps = nlohmann::json::parse(appsJson, nullptr, false);
    std::lock_guard lock(state->mutex);
    state->apps = appsJson;
    if (!apps.is_array()) return;
    // One icon route per app, answered with a 1x1 PNG.
    static constexpr unsigned char PNG[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01,
        0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41,
        0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
        0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    for (const auto& app : apps) {
        if (!app.is_object() || !app.contains("Package") || !app["Package"].is_string()) continue;
        const std::string package = app["Package"].get<std::string>();
        // The name becomes the last part of the icon's path, so an empty one or one with a slash
        // gets no route; its entry stays in the served list.
        if (package.empty() || package.find('/') != std::string::npos) continue;
        webFront->Route("GET", std::string(ICON_FOLDER) + package + ".png", [](const WebRequest&) {
            // The length is passed because the image contains zero bytes, where a plain C string
            // would end.
            return WebResponse{200, std::string(reinterpret_cast<const char*>(PNG), sizeof(PNG)), "image/png"};
        });
    }
}

std::string PlatformFront::SealAnswer(const nlohmann::json& result, const std::string& key) {
    // Sealed twice, unlike a request: the result becomes the Base64 text in "content", then the
    // object around it is encrypted and encoded again. The reader must undo both layers.
    const nlohmann::json outer = {{"content", Seal(result.dump(), key)}};
    return Seal(outer.dump(), key);
}

bool PlatformFront::OpenEnvelope(const std::string& body, const std::string& key, const std::string& appKey,
                                 nlohmann::ordered_json& record) {
    const ordered envelope = ordered::parse(body, nullptr, false);
    if (!envelope.is_object()) return false;
    const std::string content = Text(envelope, "content");
    const auto plain = Unseal(content, key);
    if (!plain) return false;
    ordered inner = ordered::parse(*plain, nullptr, false);
    if (!inner.is_object() || Text(inner, "APIKey") != appKey) return false;
    const auto timestamp = inner.find("timestamp");
    if (timestamp == inner.end() || !timestamp->is_number_integer()) return false;
    // The hash covers the content as it arrived, still in Base64, joined to the timestamp by a
    // dash: content "QUJD" with timestamp 5 is hashed as "QUJD-5". The timestamp lies inside the
    // sealed part, so this test has to follow decryption.
    if (Text(envelope, "hash") != engine::Md5Hex(content + "-" + std::to_string(timestamp->get<std::int64_t>()))) return false;
    // Assigned last, so `record` is unchanged when false is returned.
    record = std::move(inner);
    return true;
}

} // namespace devserver
