#include "engine/services/UserDefault.h"
