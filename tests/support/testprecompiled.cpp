// The target that builds the test programs' precompiled header needs a source
// of its own; the header itself is all it is for.
#include "testprecompiled.h"
