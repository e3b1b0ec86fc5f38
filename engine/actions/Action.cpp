#include "engine/actions/Action.h"
