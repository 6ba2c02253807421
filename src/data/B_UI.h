#pragma once
#include <string>
#include <string_view>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"
#include "foundation/Util.h"

/// One label: its key ("lbl_...") and its text in the folder's language, in which a backslash
/// followed by n stands for a line break.
struct B_UI {
    std::string n;
    std::string co;

    const std::string& Name() const { return n; }
    const std::string& Content() const { return co; }
    void SetContent(std::string value) { co = std::move(value); }

    /// Rewrites the content for display in Hindi: in each word holding the vowel sign I (U+093F)
    /// the sign moves before the letter it follows, and letter-and-nukta pairs merge (the nukta's
    /// place becomes U+0000, so the word keeps its length). Runs once per row; later calls do
    /// nothing.
    void ChangeHindiGlyph();
    bool HindiGlyphChanged() const { return hindiChanged; }

private:
    bool hindiChanged = false;   // not part of the file
};
ENGINE_FIELDS(B_UI, n, co)

/// The label table. Row positions matter (server error numbers select rows), so a null row in
/// the file keeps its place.
struct B_UIs : B_Collection<B_UI> {
    /// Cache of the content of "lbl_item_quantity", filled by the first lookup on a loaded table.
    std::string lbl_item_quantity;
    bool runOnce = false;

    /// Energy at or above the maximum, the value in green; and below it.
    static constexpr const char* greenEnergy = "<color=#00FF56FF>{0}</color>/100";
    static constexpr const char* normalEnergy = "{0}/100";

    /// The label's content with backslash-n pairs turned into line breaks; the key itself when
    /// the table has no rows or no row has that key.
    std::string GetContentByName(std::string_view name);

    /// `B_UI::ChangeHindiGlyph` on every row, once per loaded table.
    void ChangeHindiGlyphs();
    bool HindiGlyphsChanged() const { return hindiChanged; }

private:
    bool hindiChanged = false;
};
ENGINE_FIELDS(B_UIs, c)
