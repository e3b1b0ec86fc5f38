#include "engine/services/FileUtils.h"
