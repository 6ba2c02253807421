#include "foundation/devtools/Test.h"
