// Everything the game asks of the machine beyond drawing, one header per job.
#ifndef PLATFORM_H
#define PLATFORM_H

#include "artload.h"
#include "idlepause.h"
#include "quitsignals.h"
#include "startup.h"

#endif
