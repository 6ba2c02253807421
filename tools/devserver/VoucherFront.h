#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class WebFront;

/// The maker's voucher service on the HTTPS front: a form post to `folder` + "/torqa/redeem.php"
/// that redeems a code for an account. It answers "1" for a known unused code posted with the
/// account's proof ("tk", the account token, matching the "uid"), and a refusal text for a used
/// or unknown code or a missing or wrong proof; on demand it answers an error status instead.
/// The forms are kept for tests without their proof, and the proof never reaches the front's
/// request log. Safe from any thread; the route runs on the front's threads.
class VoucherFront {
public:
    static constexpr const char* PATH = "/torqa/redeem.php";
    static constexpr const char* PROOF_FIELD = "tk";
    static constexpr const char* REDEEMED = "1";
    static constexpr const char* USED = "This code has already been used.";
    static constexpr const char* UNKNOWN = "This code does not exist.";
    static constexpr const char* NO_PROOF = "Log in with your account to redeem a code.";

    /// One redemption as it arrived: every field of the posted form (decoded) but the proof, and
    /// whether the proof matched.
    struct Form {
        std::map<std::string, std::string> fields;
        bool proofMatched = false;
    };

    /// Adds the route under `folder` ("/voucher"; "" for the root) to `web`.
    VoucherFront(WebFront& web, std::string folder);
    ~VoucherFront();
    VoucherFront(const VoucherFront&) = delete;
    VoucherFront& operator=(const VoucherFront&) = delete;

    /// An account that may redeem: its unique id and the token that proves it.
    void AddAccount(std::string uniqueId, std::string token);
    /// Proofs of accounts not added are put to `check` (unique id, token), such as the account
    /// platform's logins (`PlatformFront::TokenMatches`); it runs on the front's threads.
    void CheckProofsWith(std::function<bool(const std::string& uniqueId, const std::string& token)> check);
    /// A code that can be redeemed once.
    void AddCode(std::string code);
    /// 0 answers normally; any other status answers every redemption with that status.
    void SetErrorStatus(int status);
    std::vector<Form> Forms() const;
    /// The codes redeemed, by account unique id.
    std::multimap<std::string, std::string> Redeemed() const;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace devserver
