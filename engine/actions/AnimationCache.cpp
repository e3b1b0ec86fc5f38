#include "engine/actions/AnimationCache.h"
