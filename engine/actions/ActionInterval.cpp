#include "engine/actions/ActionInterval.h"
