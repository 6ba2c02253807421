#include "ui/torqa/Torqa3DView.h"
