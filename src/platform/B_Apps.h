#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

/// One of the maker's other apps, as the cross-promotion service lists it.
struct B_App {
    int Platform = 0;
    std::string Package;
    std::string Title;
    std::string Description;
    std::string URL;
    std::string VideoURL;

    const std::string& AppPackage() const { return Package; }
    const std::string& AppTitle() const { return Title; }
    const std::string& AppDescription() const { return Description; }
    const std::string& AppURL() const { return URL; }
};
ENGINE_FIELDS(B_App, Platform, Package, Title, Description, URL, VideoURL)

/// The cross-promotion list. The service answers a JSON array of apps; the stored setting
/// "cpvideo" keeps it wrapped as {"apps":<answer>}, the form the arena reads and writes too.
struct B_Apps {
    static constexpr const char* STORED_KEY = "cpvideo";

    std::vector<B_App> apps;
    const std::vector<B_App>& Apps() const { return apps; }

    /// The service's answer: a JSON array of app objects. Nothing when it is anything else.
    static std::optional<B_Apps> FromAnswer(std::string_view answer);
    /// The stored, wrapped form. Nothing when it does not read.
    static std::optional<B_Apps> FromStored(std::string_view wrapped);
    /// The wrapped form of an answer: an opening brace, "apps" and a colon before it, a closing
    /// brace after it, no blanks.
    static std::string Wrap(std::string_view answer);
};
ENGINE_FIELDS(B_Apps, apps)
