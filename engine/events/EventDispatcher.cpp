#include "engine/events/EventDispatcher.h"
