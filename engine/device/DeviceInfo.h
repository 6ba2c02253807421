#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A device's answers pinned by tests or a demo run; an empty string or 0 leaves that answer to the
/// machine, so a profile may pin only some of them.
struct DeviceProfile {
    int memoryMB = 0;
    std::string model;
    std::string operatingSystem;
    std::string language; // "en", "id", "ja", "ko", "th", "zh-Hans", "zh-Hant", "fil", "vi", "pt-BR", "hi"
    std::string locale;   // regional formats as a BCP 47 tag: "en-US", "en-GB", "th-TH"
    std::optional<std::string> deviceId;
    /// 0 to 1, or DeviceInfo::BATTERY_UNKNOWN; unset reads the machine's batteries.
    std::optional<float> batteryLevel;
};

/// What the app may ask about the device it runs on: memory, model, operating system, language,
/// battery level and a stable per-install identifier kept in the user data folder.
class DeviceInfo {
public:
    /// The battery level of a device that reports none (a desktop, or no readable battery).
    static constexpr float BATTERY_UNKNOWN = -1.0f;
    static constexpr const char* POWER_SUPPLY_FOLDER = "/sys/class/power_supply";

    /// Reads an environment variable; nullopt when it is not set.
    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

    /// Reads the process environment.
    DeviceInfo(std::string dataFolder, std::optional<DeviceProfile> pinned);
    DeviceInfo(std::string dataFolder, std::optional<DeviceProfile> pinned, EnvLookup env);

    /// Total memory from /proc/meminfo (MemTotal), in MiB; 0 when it cannot be read.
    int SystemMemoryMB() const;
    /// The DMI product name, or "Linux PC" when there is none.
    std::string DeviceModel() const;
    /// "Linux 6.1.0-18-amd64 x86_64": kernel name, release and machine from uname.
    std::string OperatingSystem() const;
    /// The language code of the first set variable of LC_ALL, LC_MESSAGES and LANG.
    std::string SystemLanguage() const;
    /// The regional formats (date order and the like) as a BCP 47 tag, from the first set
    /// variable of LC_ALL, LC_TIME and LANG; "" for "C", "POSIX" or none: the invariant forms.
    std::string SystemLocale() const;
    /// 32 lowercase hex digits, made once and kept in "device.id" in the data folder. A missing or
    /// corrupt file gets a fresh id; if it cannot be written, the id still holds for this run.
    std::string DeviceUniqueIdentifier();
    /// The charge of the device's own batteries, 0 to 1 (their mean when there are several);
    /// BATTERY_UNKNOWN when none is reported. Read afresh at each call unless pinned.
    float BatteryLevel() const;
    /// Pins the battery level (tests, demo runs); nullopt reads the machine again.
    void PinBatteryLevel(std::optional<float> level);
    /// The mean charge of the batteries under a power-supply folder laid out as Linux's
    /// /sys/class/power_supply (each entry's "type" "Battery", "present" not 0, "scope" not
    /// "Device", "capacity" in percent); BATTERY_UNKNOWN when none is readable.
    static float ReadBatteryLevel(const std::string& powerSupplyFolder);
    /// A "capacity" file's percent (0 to 100, surrounding white space allowed) as 0 to 1.
    static std::optional<float> ParseBatteryCapacity(std::string_view text);

    /// The app's language code for a POSIX locale name: "pt_BR.UTF-8" -> "pt-BR", "zh_TW" ->
    /// "zh-Hant", "zh_CN" -> "zh-Hans", "de_DE" -> "de"; "C", "POSIX" and unparsable names -> "en".
    static std::string LanguageFromLocale(std::string_view locale);
    /// A POSIX locale name as a BCP 47 tag: "en_GB.UTF-8" -> "en-GB", "de_DE@euro" -> "de-DE",
    /// "ja" -> "ja"; "C", "POSIX" and unparsable names -> "".
    static std::string LocaleTagFromPosix(std::string_view locale);
    /// MemTotal of /proc/meminfo text, in MiB; nullopt when the line is missing or malformed.
    static std::optional<int> ParseMemTotalMB(std::string_view meminfo);
    /// True for an id as DeviceUniqueIdentifier makes them.
    static bool IsValidDeviceId(std::string_view id);

private:
    /// The value of the first of `names` that is set and not empty.
    std::optional<std::string> FirstSetVariable(std::initializer_list<const char*> names) const;

    std::string dataFolder;
    std::optional<DeviceProfile> pinned;
    EnvLookup env;
    std::optional<std::string> deviceId;
};

} // namespace engine
