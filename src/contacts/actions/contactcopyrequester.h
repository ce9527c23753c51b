#pragma once

#include "actionbase.h"
#include "contactidentity.h"

#include <QString>

class QThread;

namespace Interactor::Action {

// A copy of one contact, found by identity or by number, for a caller's
// thread: result() hands over a record moved to that thread, which the
// receiver owns; error() when there is no such contact (a blank number
// finds none).
class IA_ContactCopyRequester : public InteractorBase
{
    Q_OBJECT

public:
    IA_ContactCopyRequester(const Model::Contacts::Identity &identity, QThread *resultThread);
    IA_ContactCopyRequester(const QString &number, QThread *resultThread);

    // What the copy was asked by, for the tests that play the queue: the
    // identity (kind 0 when asked by number) or the number.
    Model::Contacts::Identity identity() const { return m_identity; }
    QString number() const { return m_number; }

Q_SIGNALS:
    void result(QObject *contact);
    void error();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const bool m_byIdentity;
    const Model::Contacts::Identity m_identity;
    const QString m_number;
    QThread *const m_resultThread;
};

} // namespace Interactor::Action
