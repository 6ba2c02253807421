#pragma once
#include "engine/core/Component.h"

/// The behaviour that steers an enemy top: added to every enemy top when it is activated and
/// switched off while the top is knocked back or stopped. This part holds the component only; it
/// drives nothing yet.
class TorqaMachine : public engine::Component {};
