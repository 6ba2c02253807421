// Feeds arbitrary text to the reader of the stored player record ("u_d"). Beyond "no crash" it
// checks the contract: an unreadable record leaves a fresh record as it was, no text touches the
// credentials (they live in the protected store), and what is read writes back in the fixed form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UserData record;
    record.uniqueId = "0123456789ABCDEF0123456789ABC-GA";
    record.token = "token";
    record.lastEmail = "a@b.c";
    const std::string freshText = record.StoredJson();

    const bool read = record.ApplyStoredJson(text);
    if (record.uniqueId != "0123456789ABCDEF0123456789ABC-GA" || record.token != "token" ||
        record.lastEmail != "a@b.c")
        std::abort();
    if (!read && record.StoredJson() != freshText) std::abort();
    if (read) {
        UserData again;
        if (!again.ApplyStoredJson(record.StoredJson()) || again.StoredJson() != record.StoredJson()) std::abort();
    }
    return 0;
}
