#pragma once
#include <string>

/// The device's language (a BCP 47 tag) for dates and other texts written in it; "en" without
/// a running engine.
std::string DeviceLanguage();
