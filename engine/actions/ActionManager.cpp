#include "engine/actions/ActionManager.h"
