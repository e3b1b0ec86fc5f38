#include "engine/core/Director.h"
