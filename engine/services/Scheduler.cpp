#include "engine/services/Scheduler.h"
