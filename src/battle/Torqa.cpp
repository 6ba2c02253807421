#include "battle/Torqa.h"
