#include "engine/core/Transition.h"
