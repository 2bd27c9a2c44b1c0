#include "high/high.h"
#include "low/low.h"
#include "support/helper.h"
