#include "foundation/DisplayMetricsAndroid.h"
