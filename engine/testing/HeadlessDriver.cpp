#include "engine/testing/HeadlessDriver.h"
