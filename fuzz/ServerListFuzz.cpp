// Feeds arbitrary server-list texts to the parse. Beyond "no crash" it checks the contract: a
// refused list leaves the outputs untouched; an accepted one has a port from 1 to 65535, one
// record per complete group of five fields, never the status NONE, and an IPv4 that is either
// empty or the built-in address.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/ServerList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = ServerList::Split(text);
    std::size_t separators = 0;
    for (char c : text) separators += c == ';' ? 1 : 0;
    if (fields.size() != separators + 1) std::abort();

    int port = -7;
    std::vector<B_Server> records(1);
    const bool ok = ServerList::Parse(fields, "10.0.0.1", port, records);
    if (!ok) {
        if (port != -7 || records.size() != 1) std::abort();
        return 0;
    }
    if (port < 1 || port > 65535) std::abort();
    if (records.size() != (fields.size() - 2) / 5) std::abort();
    for (const B_Server& record : records) {
        if (record.status == B_Server::SERVER_STATUS::NONE) std::abort();
        if (!record.IPV4.empty() && record.IPV4 != "10.0.0.1") std::abort();
    }
    return 0;
}
