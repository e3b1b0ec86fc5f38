#include "engine/services/Diagnostics.h"
