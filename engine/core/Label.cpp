#include "engine/core/Label.h"
