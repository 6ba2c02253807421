#include "devtools/Test.h"
