// The benchmark program's one replacement of the global operator new, counting allocations.
#include "tests/support/CountingNew.h"
