#include "rtftokenizer.h"
