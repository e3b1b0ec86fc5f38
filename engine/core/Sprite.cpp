#include "engine/core/Sprite.h"
