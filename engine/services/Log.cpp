#include "engine/services/Log.h"
