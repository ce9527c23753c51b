#pragma once

// The account record of the domain model and the numbering of its stored
// extension fields, as the account queries and commands use them.
#include "accountbase.h"
#include "accountextensionfields.h"
