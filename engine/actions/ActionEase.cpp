#include "engine/actions/ActionEase.h"
