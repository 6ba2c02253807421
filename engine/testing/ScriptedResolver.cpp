/*
 * Answers name look-ups from a table that tests fill in, and records each name asked. One mutex
 * guards both the table and the record, and results are handed out as copies.
 */
#include "engine/testing/ScriptedResolver.h"

#include <gtest/gtest.h>

namespace engine::testing {

void ScriptedResolver::Answer(const std::string& host, const std::vector<std::string>& addresses) {
    Entry entry;
    for (const std::string& text : addresses) {
        auto a = ParseIpAddress(text);
        if (!a) {
            // A bad text fails the test but the other addresses are still stored.
            ADD_FAILURE() << "ScriptedResolver: \"" << text << "\" is not a numeric address";
            continue;
        }
        entry.addresses.push_back(*a);
    }
    std::lock_guard lock(mutex);
    // Replaces the whole entry, so an earlier failure for the host is gone.
    table[host] = std::move(entry);
}

void ScriptedResolver::Fail(const std::string& host, const std::string& error) {
    std::lock_guard lock(mutex);
    // An empty error would otherwise read as "no address" in Resolve.
    table[host] = Entry{{}, error.empty() ? std::string("failed") : error};
}

std::vector<std::string> ScriptedResolver::Asked() const {
    std::lock_guard lock(mutex);
    return asked;
}

bool ScriptedResolver::Resolve(const std::string& host, std::vector<IpAddress>& addresses, std::string& error) {
    std::lock_guard lock(mutex);
    // Recorded before the search, so unknown and failing names are listed too, repeats included.
    asked.push_back(host);
    auto it = table.find(host);
    if (it == table.end()) {
        error = "unknown name";
        return false;
    }
    if (!it->second.error.empty() || it->second.addresses.empty()) {
        error = it->second.error.empty() ? "no address" : it->second.error;
        return false;
    }
    addresses = it->second.addresses;
    return true;
}

} // namespace engine::testing
