#include "engine/core/MenuItem.h"
