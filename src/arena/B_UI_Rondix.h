#pragma once
#include <string>
#include <string_view>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

namespace arena {

/// One label of the arena: its key ("lbl_...") and its text, in which a backslash followed by n
/// stands for a line break.
struct B_UI_Rondix {
    std::string n;
    std::string co;
    const std::string& Name() const { return n; }
    const std::string& Content() const { return co; }
    void SetContent(std::string value) { co = std::move(value); }
};
ENGINE_FIELDS(B_UI_Rondix, n, co)

/// The arena's label table.
struct B_UIs_Rondix : B_Collection<B_UI_Rondix> {
    /// The text of the first row whose key equals `key` exactly, backslash-n pairs turned into
    /// line breaks; the key itself when no row has it (also before the table is loaded).
    std::string GetContentByName(std::string_view key) const;
};
ENGINE_FIELDS(B_UIs_Rondix, c)

} // namespace arena
