#include "foundation/FacedParticleAR.h"
