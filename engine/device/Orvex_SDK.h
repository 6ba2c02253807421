#pragma once
#include <string>
#include <vector>

#include "engine/device/ServiceCallLog.h"

namespace engine::com::kv::orvex::sdk {

/// The partner channel SDK: started with the game-server client; shares the result picture.
class Orvex_SDK {
public:
    virtual ~Orvex_SDK() = default;
    virtual void Init() = 0;
    /// Shares a JPEG picture given as standard Base64, with a text.
    virtual void ShareMe(const std::string& base64Jpeg, const std::string& text) = 0;
};

/// On the desktop a share saves the picture as shared/share-N.jpg in the data folder and logs
/// its path. Every call is recorded.
class DesktopOrvex_SDK final : public Orvex_SDK {
public:
    DesktopOrvex_SDK(ServiceCallLog& calls, std::string dataDir) : calls(calls), dataDir(std::move(dataDir)) {}
    void Init() override;
    void ShareMe(const std::string& base64Jpeg, const std::string& text) override;
    /// Files saved so far.
    const std::vector<std::string>& Saved() const { return saved; }

private:
    ServiceCallLog& calls;
    std::string dataDir;
    std::vector<std::string> saved;
};

} // namespace engine::com::kv::orvex::sdk
