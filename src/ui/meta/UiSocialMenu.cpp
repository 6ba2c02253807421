#include "ui/meta/UiSocialMenu.h"
