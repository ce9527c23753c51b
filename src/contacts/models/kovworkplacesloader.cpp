/*
 * Constructs the loader for the Workplace kind; all of its behaviour comes from
 * AbstractPapiContactsLoader.
 */
#include "kovworkplacesloader.h"

KovWorkplacesLoader::KovWorkplacesLoader(CurrentAccountGetter currentAccount, QObject *parent)
    : AbstractPapiContactsLoader(Model::Contacts::Kinds::Workplace, std::move(currentAccount), parent)
{ }
