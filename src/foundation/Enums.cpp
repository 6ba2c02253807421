/*
 * Answers with a constant and does not ask the device.
 */
#include "foundation/Enums.h"

Enums::PLATFORM Enums::GetPlatform() { return PLATFORM::ANDROID; }
