/*
 * Redeems voucher codes posted as a web form, each code once. The constructor registers a POST
 * route whose handler calls State::Redeem, and the public methods set up or read that same State
 * under its mutex. Redeem decodes the form, compares its proof with an outside check or a stored
 * token, records the form and answers with a plain text.
 */
#include "tools/devserver/VoucherFront.h"

#include <mutex>
#include <set>
#include <string_view>

#include "tools/devserver/WebFront.h"

namespace devserver {

namespace {

// Gives 0 to 15, for example 11 for 'b' or 'B', and -1 for any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// One form value or key as sent: "+" is a blank, "%XX" a byte.
std::string FormDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%2D" gives 2 * 16 + 13 = 45, a dash. A "%" without two hex digits after it fails
            // the test above and is kept as it stands.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// The fields of an application/x-www-form-urlencoded body (the query's own "v" stays apart).
std::multimap<std::string, std::string> FormFields(std::string_view body) {
    // Splits before decoding, so an encoded "&" or "=" inside a value does not cut it. A name
    // without "=" gets an empty value, and repeated names are all kept.
    std::multimap<std::string, std::string> out;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        out.emplace(FormDecode(pair.substr(0, eq)), eq == std::string_view::npos ? std::string() : FormDecode(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return out;
}

} // namespace

// Held by shared pointer, since the route's handler may outlive the VoucherFront.
struct VoucherFront::State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> tokens;   // unique id -> token
    std::function<bool(const std::string&, const std::string&)> check;
    std::set<std::string> codes;
    std::set<std::string> used;
    // 0 means normal service; any other value is sent as the HTTP status of each post.
    int errorStatus = 0;
    std::vector<Form> forms;
    std::multimap<std::string, std::string> redeemed;

    WebResponse Redeem(const WebRequest& request) {
        Form form;
        std::string proof;
        for (const auto& [key, value] : FormFields(request.body)) {
            // The proof is left out of the recorded form, which carries only whether it matched.
            if (key == PROOF_FIELD) proof = value;
            else form.fields.emplace(key, value);
        }
        const auto field = [&](const char* key) {
            const auto it = form.fields.find(key);
            return it == form.fields.end() ? std::string() : it->second;
        };
        const std::string uid = field("uid");
        // The code as typed: dashes group it, they are not part of it.
        std::string code;
        for (const char c : field("vc"))
            if (c != '-') code += c;
        std::function<bool(const std::string&, const std::string&)> checkOutside;
        {
            std::lock_guard lock(mutex);
            // Works on a copy, so CheckProofsWith can replace the function while the old one is
            // still running.
            checkOutside = check;
        }
        // The outside check takes its own lock: it runs while this one is not held.
        const bool provenOutside = !proof.empty() && checkOutside && checkOutside(uid, proof);
        std::lock_guard lock(mutex);
        const auto account = tokens.find(uid);
        // Either source is enough, but an empty proof fails even against an empty stored token.
        form.proofMatched = provenOutside || (!proof.empty() && account != tokens.end() && account->second == proof);
        // Recorded before the outcome is decided, so Forms() also shows refused posts.
        forms.push_back(form);
        // Returns before the code is marked as used, so the same code still works once the status
        // is back to 0.
        if (errorStatus != 0) return {errorStatus, "voucher service error", "text/plain"};
        // Refusals also carry status 200; the client tells them apart by the text.
        if (!form.proofMatched) return {200, NO_PROOF, "text/plain"};
        if (used.count(code) != 0) return {200, USED, "text/plain"};
        if (codes.count(code) == 0) return {200, UNKNOWN, "text/plain"};
        // Check and insert happen under one lock, so of two posts with the same code the second
        // gets USED.
        used.insert(code);
        redeemed.emplace(uid, code);
        return {200, REDEEMED, "text/plain"};
    }
};

VoucherFront::VoucherFront(WebFront& web, std::string folder) : state(std::make_shared<State>()) {
    web.HideFields({PROOF_FIELD});
    const std::shared_ptr<State> shared = state;
    web.Route("POST", folder + PATH, [shared](const WebRequest& request) { return shared->Redeem(request); });
}

VoucherFront::~VoucherFront() = default;

// A second call with the same id replaces its token.
void VoucherFront::AddAccount(std::string uniqueId, std::string token) {
    std::lock_guard lock(state->mutex);
    state->tokens[std::move(uniqueId)] = std::move(token);
}

void VoucherFront::CheckProofsWith(std::function<bool(const std::string&, const std::string&)> check) {
    std::lock_guard lock(state->mutex);
    state->check = std::move(check);
}

// Stored as given, while Redeem strips dashes from what was typed: "AB-12" is looked up as "AB12",
// so the code must be added without dashes.
void VoucherFront::AddCode(std::string code) {
    std::lock_guard lock(state->mutex);
    state->codes.insert(std::move(code));
}

void VoucherFront::SetErrorStatus(int status) {
    std::lock_guard lock(state->mutex);
    state->errorStatus = status;
}

std::vector<VoucherFront::Form> VoucherFront::Forms() const {
    std::lock_guard lock(state->mutex);
    return state->forms;
}

std::multimap<std::string, std::string> VoucherFront::Redeemed() const {
    std::lock_guard lock(state->mutex);
    return state->redeemed;
}

} // namespace devserver
