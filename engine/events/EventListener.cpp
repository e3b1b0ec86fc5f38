#include "engine/events/EventListener.h"
