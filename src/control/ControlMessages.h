#pragma once
#include <string>

#include "engine/core/Action.h"

/// The label of `key` in the loaded language (the key itself before the labels load).
std::string ControlLabel(const std::string& key);
/// The same, with `fallback` when the label table has no such row (the tables failed to load).
std::string ControlLabel(const std::string& key, const std::string& fallback);

/// The connection and login road's message popup: a title label, a text, one button whose label
/// is `yesKey` and whose action is `onYes`; no second button, no close button, no loading phase.
/// Server texts go in with `plainText` so that tags show as typed. Nothing without the popup.
void ShowControlMessage(const std::string& titleKey, const std::string& text, const std::string& yesKey,
                        engine::Action<> onYes, bool plainText, bool isCantBackByDevice, bool withDimmer = false);
