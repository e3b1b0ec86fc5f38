#include "engine/actions/SpriteFrame.h"
