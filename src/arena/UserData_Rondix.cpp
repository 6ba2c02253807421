/*
 * Turns the player's record into JSON text in the stored settings and back, driven by the field
 * list declared with the struct. With no current engine, loading yields the defaults and saving
 * does nothing.
 */
#include "arena/UserData_Rondix.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/PlayerPrefs.h"

namespace arena {

namespace {
// A profile is a few hundred bytes; anything far larger is not one.
constexpr std::size_t MAX_PROFILE_BYTES = std::size_t{1} << 20;
} // namespace

bool UserData_Rondix::Read(std::string_view text, UserData_Rondix& into, std::string& error) {
    const engine::JsonResult read = engine::FromJson(into, text, MAX_PROFILE_BYTES);
    if (!read) error = read.error;
    return static_cast<bool>(read);
}

UserData_Rondix UserData_Rondix::Load() {
    UserData_Rondix data;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return data;
    engine::PlayerPrefs& prefs = engine->GetPrefs();
    const std::string text = prefs.GetString(KEY);
    if (text.empty()) return data;
    // Read leaves `data` untouched on failure, so the return below hands back plain defaults, not
    // a half-filled record. The copy goes to its own key because the next Save() overwrites KEY.
    if (std::string error; !Read(text, data, error)) {
        prefs.SetString(UNREADABLE_KEY, text);
        prefs.Save();
        engine::LogWarning(std::string("arena profile: the stored text does not read (") + error +
                           "); it is kept under \"" + UNREADABLE_KEY + "\" and a new profile starts");
    }
    return data;
}

void UserData_Rondix::Save() const {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine->GetPrefs().SetString(KEY, engine::ToJson(*this));
    engine->GetPrefs().Save();
}

} // namespace arena
