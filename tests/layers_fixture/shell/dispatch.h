#pragma once
#include "storage/reaches_up.h"
