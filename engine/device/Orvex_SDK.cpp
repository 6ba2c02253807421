#include "engine/device/Orvex_SDK.h"

#include <filesystem>
#include <fstream>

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
    const std::filesystem::path folder = std::filesystem::path(dataDir) / "shared";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path target = folder / ("share-" + std::to_string(saved.size() + 1) + ".jpg");
    const std::filesystem::path temp = target.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            LogWarning("share: cannot write " + temp.string());
            return;
        }
    }
    // Written in full before it takes the real name.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        LogWarning("share: cannot save " + target.string() + ": " + ec.message());
        return;
    }
    saved.push_back(target.string());
    LogInfo("share: picture saved as " + target.string());
}

} // namespace engine::com::kv::orvex::sdk
