#pragma once

namespace WorkerThread {
class Controller;
}

namespace Interactor {

class AccessorFactory;

class Factory
{
public:
    // Has the facade built on the controller's thread, deleted when that
    // thread finishes, and registered with the accessor factory.
    static void createInThread(WorkerThread::Controller *controller, AccessorFactory *accessorFactory);
};

} // namespace Interactor
