#include "interactor.h"

namespace Interactor {

void Interactor::initialize() { }

} // namespace Interactor
