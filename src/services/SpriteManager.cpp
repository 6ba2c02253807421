#include "services/SpriteManager.h"
