// Meta-types of the thread-safe model bases, so that they can travel in
// signals, properties and invokable calls.

#include "safethreadabstractitemmodel.h"
#include "safethreadabstractlistmodel.h"
#include "safethreadabstractlistunionmodel.h"
#include "safethreadidentityproxymodel.h"

#include "typeregistrars.h"

namespace {
const TypeRegistrar<SafeThreadAbstractItemModel *> itemModelRegistrar("SafeThreadAbstractItemModel*");
const TypeRegistrar<SafeThreadAbstractListModel *> listModelRegistrar("SafeThreadAbstractListModel*");
const TypeRegistrar<SafeThreadIdentityProxyModel *> proxyModelRegistrar("SafeThreadIdentityProxyModel*");
const TypeRegistrar<SafeThreadAbstractListUnionModel *>
    unionModelRegistrar("SafeThreadAbstractListUnionModel*");
} // namespace
