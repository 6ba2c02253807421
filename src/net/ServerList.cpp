/*
 * Cuts the server list text into fields and reads them into a port and region records, and works
 * out the fetch address and the pause between fetches. `Parse` takes fields as `Split` gives them,
 * so a field's position decides its meaning and empty ones must stay in place. No state is kept
 * between calls.
 */
#include "net/ServerList.h"

#include <charconv>

#include "data/TextParsing.h"
#include "engine/core/Ticks.h"

namespace {

B_Server::SERVER_STATUS ParseStatus(const std::string& status) {
    if (status == "UP") return B_Server::SERVER_STATUS::UP;
    if (status == "DOWN") return B_Server::SERVER_STATUS::DOWN;
    return B_Server::SERVER_STATUS::MAINTENANCE;
}

} // namespace

std::vector<std::string> ServerList::Split(const std::string& text) {
    std::vector<std::string> fields;
    for (std::string_view field : SplitKeepEmpty(text, ';')) fields.emplace_back(field);
    return fields;
}

int ServerList::ParsePort(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // "9933x" stops short of the end, an empty or overflowing field sets `ec`, and "-1" parses but
    // fails the range check.
    if (ec != std::errc() || ptr != end || value < 1 || value > 65535) return 0;
    return value;
}

bool ServerList::Parse(const std::vector<std::string>& fields, const std::string& builtInAddress, int& port,
                       std::vector<B_Server>& records) {
    const int parsed = fields.size() > 1 ? ParsePort(fields[1]) : 0;
    if (parsed == 0) return false;
    std::vector<B_Server> read;
    // An incomplete last group is dropped: 13 fields give groups at 2 and 7, and field 12 is left
    // over.
    for (std::size_t first = 2; first + 5 <= fields.size(); first += 5) {
        B_Server record;
        record.Name = fields[first];
        record.Hostname = fields[first + 1];
        record.IPV6 = fields[first + 2];
        record.IPV4 = fields[first + 3].empty() ? std::string() : builtInAddress;
        record.status = ParseStatus(fields[first + 4]);
        read.push_back(std::move(record));
    }
    port = parsed;
    records = std::move(read);
    return true;
}

double ServerList::RetryDelaySeconds(int failures) {
    if (failures <= 0) return 0;
    double delay = 1;
    // 5 failures give 16 s; 6 reach 32 and are cut to 30. Stopping at the cap also keeps a huge
    // count from looping on.
    for (int i = 1; i < failures && delay < RETRY_CAP_SECONDS; ++i) delay *= 2;
    return delay > RETRY_CAP_SECONDS ? RETRY_CAP_SECONDS : delay;
}

std::string ServerList::FetchUrl(const std::string& urlConfig, int version, std::int64_t localMillis) {
    return urlConfig + std::to_string(version) + "&a=" + std::to_string(engine::Ticks::FromUnixMillis(localMillis));
}
