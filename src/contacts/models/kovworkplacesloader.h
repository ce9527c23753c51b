#pragma once

#include "abstractpapicontactsloader.h"

// Loader of the current account's workplace contacts: the colleagues' lines,
// cached in the database and refreshed from the web API by its owner.
class KovWorkplacesLoader : public AbstractPapiContactsLoader
{
    Q_OBJECT

public:
    explicit KovWorkplacesLoader(CurrentAccountGetter currentAccount, QObject *parent = nullptr);
};
