#include "battle/GameplayManager.h"
