#include "engine/services/AudioEngine.h"
