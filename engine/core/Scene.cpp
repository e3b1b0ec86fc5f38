#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/testing/HeadlessDriver.h"
