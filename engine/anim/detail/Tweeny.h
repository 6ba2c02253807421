#pragma once
// The one place that includes the tweeny library: its headers use fixed-width integers without
// including <cstdint> themselves.
#include <cstdint>

#include <tweeny/tweeny.h>
