/*
 * Decodes a shared Base64 picture and writes it to a numbered file, listing the path only after
 * the write succeeded.
 */
#include "engine/device/Orvex_SDK.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"

namespace engine::com::kv::orvex::sdk {

void DesktopOrvex_SDK::Init() { calls.Add("Orvex_SDK", "Init"); }

void DesktopOrvex_SDK::ShareMe(const std::string& base64Jpeg, const std::string& text) {
    calls.Add("Orvex_SDK", "ShareMe", {std::to_string(base64Jpeg.size()), text});
    const auto bytes = Base64Decode(base64Jpeg);
    if (!bytes || bytes->empty()) {
        LogWarning("share: the picture is not valid Base64; nothing saved");
        return;
    }
    // The number comes from the count of successful saves: after two, the next file is
    // share-3.jpg, and a failed write leaves that number for the next try.
    const std::string target = dataDir + "/shared/share-" + std::to_string(saved.size() + 1) + ".jpg";
    if (const FileWriteResult written = WriteFileAtomically(target, *bytes, {0600, true}); !written) {
        LogWarning("share: cannot save " + target + ": " + written.error);
        return;
    }
    saved.push_back(target);
    LogInfo("share: picture saved as " + target);
}

} // namespace engine::com::kv::orvex::sdk
