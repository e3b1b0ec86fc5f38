#include "engine/core/RenderQueue.h"
