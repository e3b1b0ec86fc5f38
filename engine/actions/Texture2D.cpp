#include "engine/actions/Texture2D.h"
