#include "engine/services/Device.h"
