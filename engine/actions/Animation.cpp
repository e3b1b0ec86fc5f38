#include "engine/actions/Animation.h"
