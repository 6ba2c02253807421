/*
 * Speaks to the account platform for the game: it checks typed forms, sends sealed requests over
 * mirror hosts, and passes logins and adverts to and from the device plug-in. A form method checks
 * its fields and builds a record, StartRequest turns that into text and starts ConnectToServer,
 * and HandleAnswer reports logins and errors through loginSuccess and showError, which invoke the
 * events. Awake reads the device fields and SetVersion sets the version that requests and Init
 * send, so both belong before them.
 */
#include "platform/PlatformScript.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Ticks.h"
#include "engine/core/Time.h"
#include "engine/device/AttributionSdk.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/device/kv/Main.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/ProtectedStore.h"
#include "engine/net/HttpClient.h"
#include "foundation/SceneSingleton.h"
#include "platform/GameServerLink.h"
#include "platform/KvPlatformEnc.h"
#include "platform/PlatformAnswer.h"
#include "platform/ThirdParty.h"
#include "platform/ThirdPartyCallback.h"

namespace {

constexpr std::size_t PASSWORD_MIN = 6;
constexpr std::size_t PASSWORD_MAX = 16;

engine::Engine* CurrentEngine() { return engine::Engine::Current(); }

// Gives "" without a running engine, so the static address builders below can be called at any
// time.
std::string Setting(std::string_view path) {
    const engine::Engine* engine = CurrentEngine();
    return engine ? engine->GetConfiguration().GetString(path) : std::string();
}

// Length is counted in UTF-16 units, not bytes: a character beyond the BMP counts as two. Both
// limits are included, so 6 and 16 pass while 5 and 17 fail.
bool PasswordLengthOk(const std::string& password) {
    const std::size_t n = engine::text::Utf16Length(password);
    return n >= PASSWORD_MIN && n <= PASSWORD_MAX;
}

// Strips blanks, tabs and line ends from both sides. For a text of blanks alone begin runs up to
// end, and the result is "".
std::string Trim(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool IsHttpsBase(const std::string& entry) {
    constexpr std::string_view SCHEME = "https://";
    if (entry.size() <= SCHEME.size() || entry.compare(0, SCHEME.size(), SCHEME) != 0) return false;
    for (const char c : entry)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

engine::ProtectedStore* Store() {
    engine::Engine* engine = CurrentEngine();
    return engine ? &engine->GetProtectedStore() : nullptr;
}

// Reads the whole text as a decimal number or gives the fallback: " 12 " gives 12, while "12x", ""
// and "3000000000" give the fallback.
int ParseIntOr(const std::string& text, int fallback) {
    const std::string t = Trim(text);
    if (t.empty()) return fallback;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so a value left by an earlier
    // call would look like a failure.
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    // errno catches what does not fit a long; the INT32 bounds are still needed where long has 64
    // bits. The end test refuses text after the digits.
    if (errno != 0 || !end || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

} // namespace

engine::Ref<PlatformScript> PlatformScript::Instance() {
    return FindOrCreateSingleton<PlatformScript>(OBJECT_NAME);
}

// Reads the device data that later requests carry and hands the plug-in its callbacks, which route
// its events to this object. Without an engine the fields stay as they were.
void PlatformScript::Awake() {
    engine::Engine* engine = CurrentEngine();
    if (!engine) return;
    engine::DeviceInfo& device = engine->GetDeviceInfo();
    deviceId = device.DeviceUniqueIdentifier();
    deviceName = device.DeviceModel();
    deviceOS = device.OperatingSystem();
    PACKAGE_NAME = Setting("app.packageName");
    if (engine::com::kv::platform::PlatformSingleton* plugin = Plugin()) {
        engine::com::kv::platform::PlatformCallbacks callbacks;
        callbacks.loginSuccess = engine::Action<const std::string&>(*this, &PlatformScript::PluginLoginSuccess);
        callbacks.showError = engine::Action<const std::string&>(*this, &PlatformScript::PluginShowError);
        callbacks.rewardedVideo = engine::Action<>(*this, &PlatformScript::OnRewardedVideoCallback);
        callbacks.pushPlayerId = engine::Action<const std::string&>(*this, &PlatformScript::PluginPushPlayerId);
        plugin->SetCallbacks(callbacks);
    }
}

std::string PlatformScript::BaseLink() { return Setting("services.platformBase"); }

// Ends in an open query, so the caller has to append a value; ConnectToServer appends CacheBust.
std::string PlatformScript::DNS_LINK() { return Setting("services.mirrorListUrl") + "?a="; }

std::string PlatformScript::AppKey() { return Setting("platform.appKey"); }

// Keeps the number and its text in step: TORQA_STATUS sends both, while Init and the envelope send
// the text.
void PlatformScript::SetVersion(int version) {
    bundleVersion = version;
    VERSION = std::to_string(version);
}

std::string PlatformScript::TORQA_STATUS() {
    return BaseLink() + "/user/mobile/torqa_status.php?v=" + VERSION + "&av=" + std::to_string(bundleVersion) + "&";
}

bool PlatformScript::IsEmail(const std::string& text) {
    // `MatchEmailPattern` searched anywhere in the text comes down to: an '@' whose left
    // neighbour is a local-part character, followed by a label character, more label characters
    // ending in a letter or digit, any one character (the unescaped dot) and a letter or digit.
    const auto local = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
    };
    const auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    // The dot takes one character of one UTF-16 unit: a whole UTF-8 sequence of up to three bytes
    // (0 when it cannot: a line feed, or a character beyond the BMP).
    const auto dotBytes = [](char c) -> std::size_t {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\n' || b >= 0xF0) return 0;
        if (b >= 0xE0) return 3;
        if (b >= 0xC2) return 2;
        return 1;
    };
    const std::size_t n = text.size();
    // Starts at 1 because an '@' needs a left neighbour. In "a@bcd" the label is "b", "c" fills
    // the place of the dot and "d" follows, so it passes; "a@b" has nothing after the label and
    // fails.
    for (std::size_t at = 1; at < n; ++at) {
        if (text[at] != '@' || !local(text[at - 1])) continue;
        for (std::size_t k = at + 1; k < n && (alnum(text[k]) || text[k] == '-'); ++k) {
            // The label must begin with a letter or digit; a hyphen right after the '@' ends the
            // try for this '@', and the outer loop looks for another.
            if (!alnum(text[at + 1])) break;
            if (!alnum(text[k]) || k + 1 >= n) continue;
            const std::size_t dot = dotBytes(text[k + 1]);
            if (dot != 0 && k + 1 + dot < n && alnum(text[k + 1 + dot])) return true;
        }
    }
    return false;
}

bool PlatformScript::isName(const std::string& text) {
    if (text.empty()) return false;
    // Decoding first lets a letter outside ASCII be judged as one character instead of as separate
    // bytes.
    for (const char32_t c : engine::text::DecodeUtf8(text)) {
        if (c == U' ' || c == U'.' || c == U'\'' || c == U'-') continue;
        if (!engine::text::IsLetter(c)) return false;
    }
    return true;
}

// Like the other checks, returns the message of the first rule that fails and "" when all hold.
// The order decides what the player reads: an invalid e-mail with a short password reports the
// e-mail.
std::string PlatformScript::CheckLogin(const std::string& email, const std::string& password) {
    if (std::string e = CheckForgetPassword(email); !e.empty()) return e;
    if (!PasswordLengthOk(password)) return PASSWORD_LENGTH;
    return {};
}

std::string PlatformScript::CheckForgetPassword(const std::string& email) {
    if (email.empty()) return EMAIL_EMPTY;
    if (!IsEmail(email)) return EMAIL_INVALID;
    return {};
}

std::string PlatformScript::CheckChangePassword(const std::string& email, const std::string& oldPassword,
                                                const std::string& newPassword, const std::string& confirmNewPassword) {
    if (std::string e = CheckForgetPassword(email); !e.empty()) return e;
    if (!PasswordLengthOk(oldPassword)) return PASSWORD_LENGTH;
    if (!PasswordLengthOk(newPassword)) return NEW_PASSWORD_LENGTH;
    if (newPassword != confirmNewPassword) return NEW_PASSWORD_MISMATCH;
    return {};
}

// Here the e-mail is checked last, so a bad name or password is reported before it.
std::string PlatformScript::CheckRegister(const std::string& name, const std::string& password,
                                          const std::string& confirmPassword, const std::string& email) {
    if (name.empty()) return NAME_EMPTY;
    if (!isName(name)) return NAME_INVALID;
    if (!PasswordLengthOk(password)) return PASSWORD_LENGTH;
    if (password != confirmPassword) return PASSWORD_MISMATCH;
    return CheckForgetPassword(email);
}

// ordered_json keeps the order of insertion, so these fields follow the caller's own. A member of
// the same name already in the record is overwritten.
void PlatformScript::AddDeviceFields(nlohmann::ordered_json& record) const {
    record["deviceId"] = deviceId;
    record["deviceName"] = deviceName;
    record["deviceOS"] = deviceOS;
}

// The returned text tells only how the attempt began: a failed check, Loading once the request has
// started, or UNKNOWN_ERROR when the record could not be written as JSON. The outcome comes later
// through the login events.
std::string PlatformScript::doLogin(const std::string& email, const std::string& password, const std::string& url) {
    if (std::string e = CheckLogin(email, password); !e.empty()) return e;
    nlohmann::ordered_json record = {{"email", email}, {"password", password}};
    AddDeviceFields(record);
    record["PushNotificationIOSId"] = "";
    record["PushNotificationAndroidId"] = "";
    return StartRequest(Endpoint::LOGIN, url, std::move(record)) ? Loading : UNKNOWN_ERROR;
}

std::string PlatformScript::doRegister(const std::string& name, const std::string& password,
                                       const std::string& confirmPassword, const std::string& email,
                                       const std::string& no_telepon, const std::string& url) {
    if (std::string e = CheckRegister(name, password, confirmPassword, email); !e.empty()) return e;
    nlohmann::ordered_json record = {{"name", name},   {"password", password},     {"confirmPassword", confirmPassword},
                                     {"email", email}, {"no_telepon", no_telepon}};
    AddDeviceFields(record);
    return StartRequest(Endpoint::REGISTER, url, std::move(record)) ? Loading : UNKNOWN_ERROR;
}

std::string PlatformScript::doForgetPassword(const std::string& email, const std::string& url) {
    if (std::string e = CheckForgetPassword(email); !e.empty()) return e;
    nlohmann::ordered_json record = {{"email", email}};
    AddDeviceFields(record);
    return StartRequest(Endpoint::FORGET_PASSWORD, url, std::move(record)) ? Loading : UNKNOWN_ERROR;
}

std::string PlatformScript::doChangePassword(const std::string& email, const std::string& oldPassword,
                                             const std::string& newPassword, const std::string& confirmNewPassword,
                                             const std::string& url) {
    if (std::string e = CheckChangePassword(email, oldPassword, newPassword, confirmNewPassword); !e.empty()) return e;
    nlohmann::ordered_json record = {{"email", email},
                                     {"oldPassword", oldPassword},
                                     {"newPassword", newPassword},
                                     {"confirmNewPassword", confirmNewPassword}};
    AddDeviceFields(record);
    return StartRequest(Endpoint::CHANGE_PASSWORD, url, std::move(record)) ? Loading : UNKNOWN_ERROR;
}

// Takes a ready record without the field checks of the form above. Nothing is returned, so a
// record that cannot be sent is reported through showError. The record is copied because the
// device fields are added to it.
void PlatformScript::doLogin(const std::string& url, const nlohmann::ordered_json& record) {
    nlohmann::ordered_json r = record;
    AddDeviceFields(r);
    if (!StartRequest(Endpoint::LOGIN, url, std::move(r))) showError(UNKNOWN_ERROR);
}

void PlatformScript::doRegister(const std::string& url, const nlohmann::ordered_json& record) {
    nlohmann::ordered_json r = record;
    AddDeviceFields(r);
    if (!StartRequest(Endpoint::REGISTER, url, std::move(r))) showError(UNKNOWN_ERROR);
}

void PlatformScript::doForgetPassword(const std::string& url, const nlohmann::ordered_json& record) {
    nlohmann::ordered_json r = record;
    AddDeviceFields(r);
    if (!StartRequest(Endpoint::FORGET_PASSWORD, url, std::move(r))) showError(UNKNOWN_ERROR);
}

void PlatformScript::doChangePassword(const std::string& url, const nlohmann::ordered_json& record) {
    nlohmann::ordered_json r = record;
    AddDeviceFields(r);
    if (!StartRequest(Endpoint::CHANGE_PASSWORD, url, std::move(r))) showError(UNKNOWN_ERROR);
}

void PlatformScript::SetPushNotificationStatus(bool toggle) {
    // HandleAnswer later takes the toggle from this record, not from the answer, and stores it
    // once the server has accepted it.
    nlohmann::ordered_json record = {{"deviceId", deviceId}, {"toggle", toggle ? 1 : 0}};
    StartRequest(Endpoint::SET_PUSH, SET_PUSHNOTIFICATION_LINK(), std::move(record));
}

void PlatformScript::GetPushNotificationStatus() {
    nlohmann::ordered_json record = {{"deviceId", deviceId}};
    StartRequest(Endpoint::GET_PUSH, GET_PUSHNOTIFICATION_LINK(), std::move(record));
}

bool PlatformScript::StartRequest(Endpoint endpoint, const std::string& url, nlohmann::ordered_json record) {
    // A record holding text that is not UTF-8 cannot be serialised: refuse it here rather than
    // send part of it.
    std::string text;
    try {
        text = record.dump();
    } catch (const nlohmann::json::exception&) {
        engine::LogWarning("account platform: the request holds text that is not UTF-8; nothing was sent");
        return false;
    }
    // The text is moved into the routine, which runs on after this call has returned. True
    // therefore means started, not delivered.
    engine::StartRoutine(*this, ConnectToServer(endpoint, url, std::move(text)), "platform");
    return true;
}

// Makes a query value that changes with time and chance, so that a cached answer is not used for a
// new request.
std::string PlatformScript::CacheBust(std::int64_t utcMillis, int random) {
    const auto ticks = static_cast<std::uint64_t>(engine::Ticks::FromUnixMillis(utcMillis));
    // Bit 63 is the sign bit, so the number turns negative: 5 ticks become -9223372036854775803,
    // and with random 7 the result is "-9223372036854775803-7". The work is done unsigned because
    // shifting into the sign bit of a signed value is delicate.
    const auto binary = static_cast<std::int64_t>(ticks | (std::uint64_t{1} << 63));
    return std::to_string(binary) + "-" + std::to_string(random);
}

std::vector<std::string> PlatformScript::MirrorHosts(const std::string& listText) {
    std::vector<std::string> hosts;
    std::size_t begin = 0;
    // The comparison includes the end of the text. For "a" and a line feed, two bytes, begin is 0,
    // then 2, where the empty entry is passed over without a warning, then 3, which ends the loop.
    while (begin <= listText.size()) {
        std::size_t end = listText.find('\n', begin);
        if (end == std::string::npos) end = listText.size();
        // Trimming also removes the carriage return of a CRLF line, which IsHttpsBase would
        // refuse.
        std::string entry = Trim(listText.substr(begin, end - begin));
        while (!entry.empty() && entry.back() == '/') entry.pop_back();
        // The slashes at the end are gone by now, so host + path does not get a double slash.
        if (IsHttpsBase(entry)) hosts.push_back(std::move(entry));
        else if (!entry.empty()) engine::LogWarning("account platform: a mirror entry that is not an https address was skipped");
        begin = end + 1;
    }
    // With no usable entry the platform's own base becomes the single host, so the caller has at
    // least one to try.
    if (hosts.empty()) hosts.push_back(LINK());
    return hosts;
}

// Seals a record for sending: time and key go into it, the whole is encrypted as "content", and a
// hash is put beside it. It changes the record passed in, and "" means that nothing may be sent. A
// silent request carries no version.
std::string PlatformScript::BuildEnvelope(nlohmann::ordered_json& record, std::int64_t unixSeconds, bool silent) const {
    record["timestamp"] = unixSeconds;
    // The key given to Init wins; the configured one serves until then.
    record["APIKey"] = APIKey.empty() ? AppKey() : APIKey;
    try {
        const std::string content = KvPlatformEnc::Encrypt(record.dump());
        // Encrypt gives "" when the configured cipher key cannot be used.
        if (content.empty()) return {};
        nlohmann::ordered_json envelope = {{"content", content}, {"language", CLIENT_KIND}};
        if (!silent) envelope["version"] = VERSION;
        // The hash covers the encrypted text and the same second that was put in the record:
        // "QUJD" at second 100 is hashed as "QUJD-100".
        envelope["hash"] = KvPlatformEnc::GenerateHash(content + "-" + std::to_string(unixSeconds));
        return envelope.dump();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

// Fetches the mirror list, then posts to its hosts in order until one gives a usable answer. The
// texts are taken by value because the routine is suspended and resumed after its caller has
// returned.
engine::Routine PlatformScript::ConnectToServer(Endpoint endpoint, std::string url, std::string recordText) {
    // The two push settings run without a form waiting for them, so their failures are logged at
    // most and do not reach the login events.
    const bool silent = endpoint == Endpoint::SET_PUSH || endpoint == Endpoint::GET_PUSH;
    const std::string mirrorList = Setting("services.mirrorListUrl");
    if (!IsHttpsBase(mirrorList)) {
        engine::LogWarning("account platform: services.mirrorListUrl is not an https address");
        if (!silent) showError(NETWORK_ERROR);
        co_return;
    }
    engine::HttpRequest list = CurrentEngine()->GetSystem<engine::HttpClient>()->Get(
        DNS_LINK() + CacheBust(engine::Time::UtcNowMillis(), CurrentEngine()->GetRandom().Range(0, 100)));
    co_await list.Operation();
    if (!list.Succeeded()) {
        engine::LogWarning("account platform: the mirror list could not be read: " + list.Error());
        if (!silent) showError(NETWORK_ERROR);
        co_return;
    }
    const std::vector<std::string> hosts = MirrorHosts(list.Text());
    const std::string link = LINK();
    // Only an address under the platform's own base moves to the mirror hosts; any other is used as given.
    const bool onLink = url.compare(0, link.size(), link) == 0;
    // With base B and address B/user/x the path is "/user/x", and each host is put in front of it.
    const std::string path = onLink ? url.substr(link.size()) : url;
    for (const std::string& host : hosts) {
        // The record is read anew for each host because BuildEnvelope writes into it and each try
        // needs the current time.
        nlohmann::ordered_json record;
        engine::ParseJson(recordText, record);   // the app's own text: it always reads
        const std::int64_t now = engine::Time::UtcNowMillis() / 1000;
        const std::string envelope = BuildEnvelope(record, now, silent);
        // A sealing failure does not depend on the host, so the attempt ends here and the
        // remaining hosts are not tried.
        if (envelope.empty()) {
            // Never send part of an envelope.
            engine::LogError("account platform: the request could not be sealed (check platform.aesKey)");
            if (!silent) showError(UNKNOWN_ERROR);
            co_return;
        }
        const std::string target =
            (onLink ? host + path : path) + "?a=" + CacheBust(engine::Time::UtcNowMillis(), CurrentEngine()->GetRandom().Range(0, 100));
        engine::HttpRequest post =
            CurrentEngine()->GetSystem<engine::HttpClient>()->PostForm(target, {{"body", envelope}});
        co_await post.Operation();
        // For a request that is not silent, a failed post is the one case that moves on to the
        // next host.
        if (!post.Succeeded()) {
            engine::LogDebug("NOT FOUND");
            continue;
        }
        const std::optional<PlatformAnswer> answer = PlatformAnswer::Decode(post.Text(), KvPlatformEnc::Key());
        // The host answered, but not readably. A silent request tries the next host; any other
        // stops with an error, so a registration that may have been received is not posted twice.
        if (!answer || !answer->result) {
            if (silent) continue;
            showError(UNKNOWN_ERROR);
            co_return;
        }
        // A readable answer ends the search even when its result is a refusal.
        HandleAnswer(endpoint, recordText, *answer);
        co_return;
    }
    if (!silent) showError(NETWORK_ERROR);
}

// Acts on a readable answer. The caller must have checked that answer.result holds a value, as it
// is dereferenced here without a test. The record is read again from its text to learn what was
// sent.
void PlatformScript::HandleAnswer(Endpoint endpoint, const std::string& recordText, const PlatformAnswer& answer) {
    nlohmann::ordered_json record;
    engine::ParseJson(recordText, record);
    engine::PlayerPrefs& prefs = CurrentEngine()->GetPrefs();
    if (endpoint == Endpoint::SET_PUSH || endpoint == Endpoint::GET_PUSH) {
        if (*answer.result != PlatformAnswer::SUCCESS) return;
        std::string toggle;
        if (endpoint == Endpoint::SET_PUSH) {
            const auto it = record.find("toggle");
            if (it != record.end()) toggle = it->is_string() ? it->get<std::string>() : it->dump();
        } else {
            toggle = answer.toggle.value_or("");
        }
        // A missing or unreadable toggle is stored as -1, which keeps it apart from 0 for off and
        // 1 for on.
        prefs.SetInt(PUSH_NOTIFICATION_KEY, ParseIntOr(toggle, -1));
        prefs.Save();
        return;
    }
    // Only a refused login touches the stored e-mail and password entries; a refused registration
    // or password change leaves them alone.
    if (*answer.result != PlatformAnswer::SUCCESS) {
        if (endpoint == Endpoint::LOGIN) {
            if (engine::ProtectedStore* store = Store())
                store->Apply({{STORED_EMAIL_KEY, std::nullopt}, {STORED_PASSWORD_KEY, std::nullopt}});
        }
        showError(answer.msg);
        return;
    }
    // The greeting in the message marks a login, whichever endpoint answered, so a registration
    // can log the player in as well.
    if (answer.msg.find("Welcome,") != std::string::npos) {
        // A login needs both halves, and neither may hold the separator of `loginSuccess`.
        const bool usable = !answer.uniqueId.empty() && !answer.token.empty() &&
                            answer.uniqueId.find('|') == std::string::npos && answer.token.find('|') == std::string::npos;
        if (!usable) {
            showError(UNKNOWN_ERROR);
            return;
        }
        // Only the e-mail is remembered; the password is never stored.
        const auto email = record.find("email");
        if (engine::ProtectedStore* store = Store(); store && email != record.end() && email->is_string()) {
            store->Apply({{STORED_EMAIL_KEY, email->get_ref<const std::string&>()}, {STORED_PASSWORD_KEY, std::nullopt}});
        }
        // The two halves travel as one text: id "7" and token "ab" become "7|ab", which
        // loginSuccess splits again. A further bar would shift the parts and could be read as the
        // Google flag.
        loginSuccess(answer.uniqueId + "|" + answer.token);
        return;
    }
    // A login answer that logs nobody in must still end the attempt for the form.
    if (endpoint == Endpoint::LOGIN) showError(answer.msg.empty() ? std::string(UNKNOWN_ERROR) : answer.msg);
}

// Splits at every bar and keeps empty pieces: "a||true" gives "a", "" and "true" and sets
// isFromGPlus. With two parts, as HandleAnswer sends them, the flag keeps its earlier value. An
// empty text invokes the event with no parts.
void PlatformScript::loginSuccess(std::string text) {
    std::vector<std::string> parts;
    if (!text.empty()) {
        std::size_t begin = 0;
        while (true) {
            const std::size_t bar = text.find('|', begin);
            parts.push_back(text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin));
            if (bar == std::string::npos) break;
            begin = bar + 1;
        }
        if (parts.size() >= 3) isFromGPlus = parts[2] == "true";
    }
    _LoginSuccess.Invoke(parts);
}

void PlatformScript::showError(std::string msg) {
    engine::LogDebug("showError: " + msg);
    _LoginFailed.Invoke(msg);
}

std::pair<std::string, std::string> PlatformScript::loadUsernameAndPassword() const {
    const engine::ProtectedStore* store = Store();
    if (!store) return {};
    return {store->GetString(STORED_EMAIL_KEY).value_or(""), ""};
}

// Looks the plug-in up at each call and gives null without an engine or its services, so callers
// test the result before using it.
engine::com::kv::platform::PlatformSingleton* PlatformScript::Plugin() const {
    engine::Engine* engine = CurrentEngine();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    return services ? &services->Platform() : nullptr;
}

void PlatformScript::Init(const std::string& appKey, bool autoLogin) { Init(appKey, "", autoLogin); }

// The key and the login mode are kept even without a plug-in, because BuildEnvelope uses APIKey
// too. With one, the context and the information are set before the footer is fetched and passed
// to the game-server client.
void PlatformScript::Init(const std::string& appKey, const std::string& languageCode, bool autoLogin) {
    isAutoLogin = autoLogin;
    APIKey = appKey;
    engine::com::kv::platform::PlatformSingleton* plugin = Plugin();
    if (!plugin) return;
    plugin->SetContext();
    plugin->SetInformation(appKey, deviceId, deviceName, deviceOS, VERSION, autoLogin ? "t" : "f", languageCode);
    footer = plugin->GetF();
    GameServerLink::SetFooter(footer);
    IsAllowedAutoGPGS = plugin->IsAllowedAutoGPGS();
}

void PlatformScript::showLogin() {
    if (isShowLogin) return;
    engine::Engine* engine = CurrentEngine();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (!services) return;
    // Set only once the services are found, so a call that came too early can be repeated. While
    // the flag stays set, further calls return at once and the attribution service is not started
    // twice.
    isShowLogin = true;
    services->Attribution().Init(PACKAGE_NAME, Setting("attribution.devKey"));
    services->Attribution().Start();
    services->Platform().ShowLogin();
}

void PlatformScript::SignInGooglePlatform() {
    if (auto* plugin = Plugin()) plugin->SignInGoogle();
}

void PlatformScript::OpenAchievement() {
    if (auto* plugin = Plugin()) plugin->OpenAchievement();
}

void PlatformScript::UnlockAchievement(const std::string& id) {
    if (auto* plugin = Plugin()) plugin->UnlockAchievement(Trim(id));
}

bool PlatformScript::RewardedVideoLoaded() {
    auto* plugin = Plugin();
    return plugin && plugin->IsRewardedLoaded();
}

void PlatformScript::ShowRewardedAds(engine::Action<bool> callback) {
    // An empty callback leaves an earlier one in place. The callback is kept before the loaded
    // test, so it stays registered even when no video is shown.
    if (callback) rewardedVideoSuccess = callback;
    engine::LogInfo("Starting RewardedVideo");
    if (!RewardedVideoLoaded()) return;
    engine::LogInfo("RewardedVideo toNative");
    Plugin()->ShowRewardedVideo();
}

void PlatformScript::OnRewardedVideoCallback() {
    onRewardedVideo.Invoke();
    // One watched video pays once: a later completion must not reach this callback again.
    const engine::Action<bool> callback = std::exchange(rewardedVideoSuccess, {});
    // The member is already empty here, so a callback that calls ShowRewardedAds can register the
    // next one without losing it.
    callback(true);
}

bool PlatformScript::InterstitialLoaded() {
    auto* plugin = Plugin();
    return plugin && plugin->IsInterstitialLoaded();
}

// True means the advert was handed to the plug-in, not that it was watched to its end.
bool PlatformScript::ShowInterstitial() {
    if (!InterstitialLoaded()) return false;
    Plugin()->ShowInterstitialAds();
    return true;
}

void PlatformScript::ShowBanner(bool isTop) {
    if (auto* plugin = Plugin()) plugin->ShowBannerAds(true, isTop);
}

void PlatformScript::HideBanner() {
    if (auto* plugin = Plugin()) plugin->SetBannerInvisible();
}

void PlatformScript::showToast(const std::string& text) {
    if (auto* plugin = Plugin()) plugin->ShowToast(text);
}

// Gives 0 without a plug-in, which callers have to tell apart from a real time.
std::int64_t PlatformScript::getSystemTicks() {
    auto* plugin = Plugin();
    return plugin ? plugin->GetUTCTicks() : 0;
}

void PlatformScript::SendEmail(const std::string&, const std::string&, const std::string&) {
    Kv::ThirdParty::ThirdParty::SendEmail();
}

void PlatformScript::PluginPushPlayerId(const std::string& id) { ThirdPartyCallback::StorePushPlayerId(id); }
