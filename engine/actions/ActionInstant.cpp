#include "engine/actions/ActionInstant.h"
