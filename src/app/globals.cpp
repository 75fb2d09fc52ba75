/*
 * Defines G, the single program-wide GlobalState instance declared in the header.
 */
#include "globals.h"

GlobalState G;
