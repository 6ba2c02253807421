#pragma once
#include "foundation/SceneSingleton.h"

/// The main game's local reminders (the energy-full reminder), one scene-wide object that the
/// start-up makes. This part holds only the object; the reminder joins it with the energy.
class NotificationManager : public SceneSingleton<NotificationManager> {};
