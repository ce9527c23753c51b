// Compiled into every test program of an AddressSanitizer build (see
// tests/support/CMakeLists.txt).
//
// Mesa's DRI driver keeps some memory for good behind its own static data.
// Qt closes its X display when the application object goes, Mesa unloads
// the driver with it, and LeakSanitizer, which looks at exit, no longer sees
// the static data that held that memory: it reports a leak inside a library
// that is gone, at an address no suppression can name. Keeping the drivers
// loaded until the process ends leaves their static data in view. Post
// routines run at the start of the application object's destructor, while
// the display and its driver are still there.
#include <QByteArrayView>
#include <QCoreApplication>

#include <dlfcn.h>
#include <link.h>

namespace {

int keepIfDriver(dl_phdr_info *info, size_t, void *)
{
    if (QByteArrayView(info->dlpi_name).endsWith("_dri.so"))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

void keepLoadedGlDrivers()
{
    dl_iterate_phdr(keepIfDriver, nullptr);
}

void registerKeepLoadedGlDrivers()
{
    qAddPostRoutine(keepLoadedGlDrivers);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerKeepLoadedGlDrivers)
