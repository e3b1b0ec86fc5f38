#include "engine/actions/SpriteFrameCache.h"
