#include "engine/core/Layer.h"
