#include "tools/devserver/VoucherFront.h"

#include <mutex>
#include <set>

#include "tools/devserver/WebFront.h"

namespace devserver {

struct VoucherFront::State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> tokens;   // unique id -> token
    std::set<std::string> codes;
    std::set<std::string> used;
    int errorStatus = 0;
    std::vector<Form> forms;
    std::multimap<std::string, std::string> redeemed;

    WebResponse Redeem(const WebRequest& request) {
        Form form;
        std::string proof;
        for (const auto& [key, value] : request.params) {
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
        std::lock_guard lock(mutex);
        const auto account = tokens.find(uid);
        form.proofMatched = !proof.empty() && account != tokens.end() && account->second == proof;
        forms.push_back(form);
        if (errorStatus != 0) return {errorStatus, "voucher service error", "text/plain"};
        if (!form.proofMatched) return {200, NO_PROOF, "text/plain"};
        if (used.count(code) != 0) return {200, USED, "text/plain"};
        if (codes.count(code) == 0) return {200, UNKNOWN, "text/plain"};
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

void VoucherFront::AddAccount(std::string uniqueId, std::string token) {
    std::lock_guard lock(state->mutex);
    state->tokens[std::move(uniqueId)] = std::move(token);
}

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
