#include "engine/core/Menu.h"
