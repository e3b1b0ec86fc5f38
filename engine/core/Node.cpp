#include "engine/core/Node.h"
