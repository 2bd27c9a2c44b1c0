/*
 * Defines Low and includes a header from the high folder.
 */
#include "low/low.h"

#include "high/high.h"

int Low() { return 1; }
