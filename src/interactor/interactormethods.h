#pragma once

#include <QSharedPointer>
#include <QString>

#include <functional>

namespace Model::Accounts {
class Base;
}

// Callables the facade hands to actions in place of its own operations.
namespace Interactor::AdvertisingId {
using Method = std::function<QString()>;
} // namespace Interactor::AdvertisingId

namespace Interactor {
using AccountMethod = std::function<void(QSharedPointer<Model::Accounts::Base>)>;
} // namespace Interactor

// Adds the account to the list and the database and remembers it as the
// last and the previously connected account. A type of its own, apart from
// the editor's, so an action names which one it holds.
namespace Interactor::AddAccount {
class Method : public AccountMethod
{
public:
    using AccountMethod::AccountMethod;
};
} // namespace Interactor::AddAccount

// Stores the changed account in the database and the list.
namespace Interactor::EditAccount {
class Method : public AccountMethod
{
public:
    using AccountMethod::AccountMethod;
};
} // namespace Interactor::EditAccount
