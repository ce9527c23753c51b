/*
 * Shared dialling steps for view models. call looks up the current account, runs refused for the
 * account's own number and dials otherwise. dial splits off the DTMF tail, announces it, registers
 * it under the dialled number, and then queues the call request.
 */
#include "owncallguard.h"

#include "dialleddtmftails.h"
#include "listdelegateextensionviewmodel.h"
#include "makecall.h"
#include "phonenumberformatterregexp.h"
#include "requestcurrentaccount.h"
#include "viewmodelbase.h"

namespace ViewModel::OwnCallGuard {

bool isOwnNumber(const Model::Accounts::Base &account, const QString &number)
{
    // One rule for every dialling screen: the contact rows' own.
    return ListDelegateExtension::isOwnNumber(number, account);
}

void call(Base *viewModel, const QString &number, const QStringList &tags, std::function<void()> refused,
          std::function<void(const QString &dtmf)> announceDtmf)
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    QObject::connect(
        request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, viewModel,
        [viewModel, number, tags, refused = std::move(refused),
         announceDtmf = std::move(announceDtmf)](const Model::Accounts::AccountConstPtr_t &account) {
            // Without an account neither refused nor the dial runs.
            if (!account)
                return;
            if (isOwnNumber(*account, number)) {
                refused();
                return;
            }
            dial(viewModel, number, tags, announceDtmf);
        });
    Q_EMIT viewModel->inqueueAction(request);
}

void dial(Base *viewModel, const QString &number, const QStringList &tags,
          const std::function<void(const QString &dtmf)> &announceDtmf)
{
    const PhoneNumberFormatterRegexp parsed(number);
    const QString tail = parsed.dtmf();
    // When the formatter finds no dial number, the text is dialled as given.
    const QString dialled = parsed.dialNumber.isEmpty() ? number : parsed.dialNumber;
    // announceDtmf may be empty and is checked before it is called.
    if (announceDtmf)
        announceDtmf(tail);
    // The tail is registered under the same string the call request carries, before the call is
    // queued.
    DialledDtmfTails::instance()->expect(dialled, tail);
    Q_EMIT viewModel->inqueueAction(new Interactor::Action::IA_MakeCall(dialled, tags));
}

} // namespace ViewModel::OwnCallGuard
