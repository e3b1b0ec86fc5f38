#include "engine/core/RenderTexture.h"
