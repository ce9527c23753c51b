// Meta-types and QML types of the account record and the accounts list.

#include "accountbase.h"
#include "accountsmodel.h"

#include "typeregistrars.h"

namespace {
using namespace Model::Accounts;

// Each registrar is a file-level constant, so its constructor runs during static initialization,
// before main; the const pointer type is named with its namespace, the other three bare.
const TypeRegistrar<AccountPtr_t> s_accountPtrRegistrar("AccountPtr_t");
const TypeRegistrar<AccountConstPtr_t> s_accountConstPtrRegistrar("Model::Accounts::AccountConstPtr_t");
const TypeRegistrar<AccountPtrList_t> s_accountPtrListRegistrar("AccountPtrList_t");
const TypeRegistrar<AccountConstPtrList_t> s_accountConstPtrListRegistrar("AccountConstPtrList_t");
// The last text is the reason given for Account being uncreatable in QML.
const QmlUncreatableTypeRegistrar<Base> s_accountQmlRegistrar("ZEL.Model", 1, 1, "Account",
                                                              "Need just for request Base information");
const QmlTypeRegistrar<AccountsModel> s_accountsModelQmlRegistrar("ZEL.ViewModel", 1, 0, "AccountsModel");
} // namespace
