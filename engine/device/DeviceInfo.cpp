/*
 * Answers device questions by trying the pinned profile first, then the machine, then a fallback
 * such as "Linux PC", "en" or 0. The instance methods fetch raw text from files, uname or
 * environment variables, and static parsers turn memory, battery and locale text into values, so
 * those parsers can run on any string. Only the device id is cached in the object; the other
 * answers are worked out again on each call. The id goes through more stages: pinned value, cached
 * value, stored file, then a newly made one that is written back.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view DEVICE_ID_FILE = "device.id";
constexpr size_t DEVICE_ID_BYTES = 16;
constexpr size_t MAX_FILE_READ = 64 * 1024; // /proc and /sys files we read are far smaller

// Reads up to a fixed limit instead of asking for the file's size, because /proc files report a
// size of 0 whatever they hold. Reaching the end early sets the stream's fail bit, so gcount, not
// the stream state, tells how much arrived. Text beyond the limit is cut off.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(MAX_FILE_READ, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::string_view Trim(std::string_view s) {
    // The cast matters: passing a negative char to the cctype functions is undefined behaviour,
    // and bytes above 127 are negative where char is signed.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// True for an empty string, so callers check the length as well.
bool IsAsciiLetters(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string MakeDeviceId() {
    std::array<unsigned char, DEVICE_ID_BYTES> bytes{};
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    // A failed open or a short read both land in the fallback, which overwrites the whole array,
    // so no partly filled id results.
    if (!urandom.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    id.reserve(bytes.size() * 2);
    // Each byte gives two digits, high half first: 0xA7 becomes "a7". Sixteen bytes therefore give
    // the 32 lowercase digits that IsValidDeviceId requires when the file is read back.
    for (unsigned char b : bytes) {
        id.push_back(HEX[b >> 4]);
        id.push_back(HEX[b & 0xF]);
    }
    return id;
}

std::optional<std::string> ReadProcessEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

} // namespace

DeviceInfo::DeviceInfo(std::string dataFolder, std::optional<DeviceProfile> pinned)
    : DeviceInfo(std::move(dataFolder), std::move(pinned), ReadProcessEnv) {}

// An empty lookup function is replaced by the process environment, so FirstSetVariable can call
// env without checking it.
DeviceInfo::DeviceInfo(std::string dataFolder, std::optional<DeviceProfile> pinned, EnvLookup env)
    : dataFolder(std::move(dataFolder)), pinned(std::move(pinned)), env(env ? std::move(env) : ReadProcessEnv) {}

int DeviceInfo::SystemMemoryMB() const {
    if (pinned && pinned->memoryMB > 0) return pinned->memoryMB;
    const auto meminfo = ReadSmallFile("/proc/meminfo");
    if (!meminfo) return 0;
    return ParseMemTotalMB(*meminfo).value_or(0);
}

std::string DeviceInfo::DeviceModel() const {
    if (pinned && !pinned->model.empty()) return pinned->model;
    if (const auto name = ReadSmallFile("/sys/class/dmi/id/product_name")) {
        // The file's text ends in a newline, and a name of white space alone counts as no name.
        const std::string_view model = Trim(*name);
        if (!model.empty()) return std::string(model);
    }
    return "Linux PC";
}

std::string DeviceInfo::OperatingSystem() const {
    if (pinned && !pinned->operatingSystem.empty()) return pinned->operatingSystem;
    utsname info{};
    if (::uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

std::optional<std::string> DeviceInfo::FirstSetVariable(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        // A variable set to "" is passed over like an unset one: with LC_ALL="" and
        // LANG="de_DE.UTF-8", the result comes from LANG.
        const auto value = env(name);
        if (value && !value->empty()) return value;
    }
    return std::nullopt;
}

std::string DeviceInfo::SystemLanguage() const {
    if (pinned && !pinned->language.empty()) return pinned->language;
    // The order is the POSIX precedence: LC_ALL overrides the single category, and LANG is the
    // default for what is left unset.
    const auto locale = FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
    return locale ? LanguageFromLocale(*locale) : "en";
}

std::string DeviceInfo::SystemLocale() const {
    if (pinned && !pinned->locale.empty()) return pinned->locale;
    const auto locale = FirstSetVariable({"LC_ALL", "LC_TIME", "LANG"});
    return locale ? LocaleTagFromPosix(*locale) : "";
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
    // A pinned id is returned as it is, without a format check, and neither the cache nor the file
    // is touched.
    if (pinned && pinned->deviceId && !pinned->deviceId->empty()) return *pinned->deviceId;
    // Once chosen, the id stays the same for this object's life, even if the file is later changed
    // or could not be written.
    if (deviceId) return *deviceId;
    if (dataFolder.empty()) {
        LogWarning("DeviceInfo: no data folder; the device id holds for this run only");
        deviceId = MakeDeviceId();
        return *deviceId;
    }
    const std::filesystem::path path = std::filesystem::path(dataFolder) / DEVICE_ID_FILE;
    // The error_code overload reports failure instead of throwing. A path that cannot be examined
    // counts as absent and gets a fresh id.
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (exists) {
        const auto text = ReadSmallFile(path);
        if (text && IsValidDeviceId(Trim(*text))) {
            deviceId = std::string(Trim(*text));
            return *deviceId;
        }
        LogWarning("DeviceInfo: " + path.string() + " is unreadable or corrupt; writing a fresh device id");
    }
    // Cached before the write, so a failed write still leaves an id to return. The newline added
    // to the file is trimmed off when it is read back.
    deviceId = MakeDeviceId();
    const FileWriteResult written = WriteFileAtomically(path.string(), *deviceId + "\n", {0600, true});
    if (!written) LogWarning("DeviceInfo: " + written.error + "; the device id holds for this run only");
    return *deviceId;
}

float DeviceInfo::BatteryLevel() const {
    // Tests whether a level is set, not its value, so a pinned BATTERY_UNKNOWN is returned and
    // hides the machine's batteries.
    if (pinned && pinned->batteryLevel) return *pinned->batteryLevel;
    return ReadBatteryLevel(POWER_SUPPLY_FOLDER);
}

void DeviceInfo::PinBatteryLevel(std::optional<float> level) {
    // A profile created here has its other fields empty or 0, so the remaining answers still come
    // from the machine.
    if (!pinned) pinned.emplace();
    pinned->batteryLevel = level;
}

float DeviceInfo::ReadBatteryLevel(const std::string& powerSupplyFolder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(powerSupplyFolder, error);
    if (error) return BATTERY_UNKNOWN;
    float sum = 0;
    int count = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        // A missing file reads as "". A battery without "present" or "scope" is therefore still
        // counted, while an entry without "type" is skipped.
        const auto read = [&entry](const char* name) {
            const auto text = ReadSmallFile(entry.path() / name);
            return text ? std::string(Trim(*text)) : std::string();
        };
        // Peripherals (a mouse, a headset) report their own batteries with the scope "Device".
        if (read("type") != "Battery" || read("present") == "0" || read("scope") == "Device") continue;
        const auto capacity = ParseBatteryCapacity(read("capacity"));
        // An unreadable charge is left out of the mean rather than counted as 0.
        if (!capacity) continue;
        sum += *capacity;
        ++count;
    }
    // Each battery weighs the same whatever its size: 0.8 and 0.4 give 1.2 / 2 = 0.6. The zero
    // check also avoids dividing by zero.
    return count == 0 ? BATTERY_UNKNOWN : sum / static_cast<float>(count);
}

std::optional<float> DeviceInfo::ParseBatteryCapacity(std::string_view text) {
    text = Trim(text);
    int percent = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // Parsing must consume the whole text, so "85" gives 0.85 but "85%" is refused, as are "" and
    // "101".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || percent < 0 || percent > 100)
        return std::nullopt;
    return static_cast<float>(percent) / 100.0f;
}

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]"; the codeset and modifier do not pick a language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Only the first separator splits the name, so "zh_Hant_TW" gives the region "HANT_TW"; this
    // is why the script is matched below by prefix.
    const size_t separator = locale.find_first_of("_-");
    const std::string language = ToLowerAscii(locale.substr(0, separator));
    // Without this check npos + 1 would wrap to 0, and "pt" would get itself as its region, "PT".
    const std::string region =
        separator == std::string_view::npos ? std::string() : ToUpperAscii(locale.substr(separator + 1));
    if (language.size() < 2 || language.size() > 3 || !IsAsciiLetters(language)) return "en"; // "C", "POSIX", ""
    if (language == "zh") {
        return region == "TW" || region == "HK" || region == "MO" || region.starts_with("HANT") ? "zh-Hant"
                                                                                              : "zh-Hans";
    }
    if (language == "pt") return region == "BR" ? "pt-BR" : "pt";
    // Older and alternative codes that some systems still report.
    if (language == "in") return "id";
    if (language == "tl") return "fil";
    if (language == "iw") return "he";
    return language;
}

std::string DeviceInfo::LocaleTagFromPosix(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const size_t separator = locale.find_first_of("_-");
    const std::string language = ToLowerAscii(locale.substr(0, separator));
    if (language.size() < 2 || language.size() > 3 || !IsAsciiLetters(language)) return "";   // "C", "POSIX"
    if (separator == std::string_view::npos) return language;
    const std::string region = ToUpperAscii(locale.substr(separator + 1));
    // A region that is not one to eight letters is dropped and the language kept: "es_419" gives
    // "es", and "zh_Hant_TW" gives "zh" because of the inner underscore.
    if (region.empty() || region.size() > 8 || !IsAsciiLetters(region)) return language;
    return language + "-" + region;
}

std::optional<int> DeviceInfo::ParseMemTotalMB(std::string_view meminfo) {
    constexpr std::string_view KEY = "MemTotal:";
    size_t lineStart = 0;
    while (lineStart < meminfo.size()) {
        size_t lineEnd = meminfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = meminfo.size();
        std::string_view line = meminfo.substr(lineStart, lineEnd - lineStart);
        // Advanced before the continue below, so a line that does not match cannot stall the loop.
        // After a last line without a newline it passes the end and stops the search.
        lineStart = lineEnd + 1;
        if (!line.starts_with(KEY)) continue;
        line = Trim(line.substr(KEY.size()));
        uint64_t kib = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
        // Rejects a value without leading digits and one too large for 64 bits. A full line
        // "MemTotal: 16384000 kB" goes on to give 16384000 / 1024 = 16000.
        if (error != std::errc() || end == line.data()) return std::nullopt;
        const std::string_view unit = Trim(std::string_view(end, static_cast<size_t>(line.data() + line.size() - end)));
        if (unit != "kB") return std::nullopt;
        const uint64_t mib = kib / 1024;
        // Checked before the cast, since a larger value would not fit the int result.
        if (mib > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(mib);
    }
    return std::nullopt;
}

// Uppercase digits are refused too. DeviceUniqueIdentifier replaces a stored id that fails here,
// so tightening this rule would change the identity of existing installs.
bool DeviceInfo::IsValidDeviceId(std::string_view id) {
    if (id.size() != DEVICE_ID_BYTES * 2) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

} // namespace engine
