#include "engine/actions/TextureCache.h"
