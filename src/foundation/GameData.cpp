#include "foundation/GameData.h"
