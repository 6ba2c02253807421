#pragma once
#include <memory>
#include <string>

/// The maker's Android library as the main game uses it: set up once at start, the contact mail,
/// and an interstitial advert that no flow ever marks ready.
namespace Kv::ThirdParty {

/// One implementation of the maker's outside services.
class IThirdPary {
public:
    virtual ~IThirdPary() = default;
    virtual void Init() = 0;
    virtual void ShowInterstitialAds() = 0;
    virtual void SendEmail() = 0;
};

class ThirdParty {
public:
    static void Init();
    /// Acts only while the interstitial-ready flag is set, which nothing sets.
    static void ShowInterstitialAds();
    static void SendEmail();
    static constexpr bool interstitialReady = false;

private:
    static std::unique_ptr<IThirdPary> Tp();
};

} // namespace Kv::ThirdParty
