#include "engine/backend/null/NullRenderer.h"
