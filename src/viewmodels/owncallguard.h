#pragma once

#include "accountbase.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ViewModel {

class Base;

// The dialling screens' common road to a call: the current account is asked
// for, a call to one of the user's own numbers is refused, and otherwise the
// number's DTMF tail is handed to the screen (which stores it for the in-call
// screen) just before the call is queued.
//
// The number travels with its own request, so two calls asked for in quick
// succession each dial their own number.
namespace OwnCallGuard {

// True when number is the account's SIP login or extension number as typed,
// or has the subscriber digits of the account's client number in any
// writing.
bool isOwnNumber(const Model::Accounts::Base &account, const QString &number);

// Asks for the current account on behalf of viewModel (the context of the
// answer); without one nothing happens.
void call(Base *viewModel, const QString &number, const QStringList &tags, std::function<void()> refused,
          std::function<void(const QString &dtmf)> announceDtmf);

// The last step of every dialling screen, once the number is known not to be
// the user's own: the DTMF tail (everything after the first comma) is
// announced and left to wait for this very call, then the call is queued.
void dial(Base *viewModel, const QString &number, const QStringList &tags,
          const std::function<void(const QString &dtmf)> &announceDtmf);

} // namespace OwnCallGuard

} // namespace ViewModel
