#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace Interactor::Action {
class Base;
}

// Plays the back end of the registration page's view model: takes every
// action the view model hands over once attached, records its class name,
// and answers it later (as the worker thread would) with the signal the test
// named for that class: answers maps a class name to {signal, args}. Actions
// without an answer are held unanswered; the rest are dropped once answered.
//
// It also puts a demo account with a kept number and code in place as the
// facade's current account, so that a new page starts at the e-mail.
class FakeRegistrationBackEnd : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QVariantMap answers MEMBER m_answers NOTIFY answersChanged)
    Q_PROPERTY(QStringList actions READ actions NOTIFY actionsChanged)

public:
    explicit FakeRegistrationBackEnd(QObject *parent = nullptr);
    ~FakeRegistrationBackEnd() override;

    QObject *viewModel() const { return m_viewModel; }
    void setViewModel(QObject *viewModel);
    QStringList actions() const { return m_actions; }

    Q_INVOKABLE int count(const QString &className) const { return int(m_actions.count(className)); }
    // Answers the held actions of className now, as a request under way
    // comes back; how many.
    Q_INVOKABLE int answerHeld(const QString &className, const QVariantMap &how);
    // True once the facade's current account is a demo account of phone
    // with code (or, for an empty phone, once no account is current).
    Q_INVOKABLE bool setDemoAccount(const QString &phone, const QString &code);
    // The same with an account of this kind (Model::Accounts::Base::Kind):
    // a self-registered one being set up, a verified one.
    Q_INVOKABLE bool setAccountOfKind(int kind, const QString &phone, const QString &code);
    // True once everything handed to the real queue so far (not to this back
    // end) has run and its answers have reached this thread.
    Q_INVOKABLE bool drainQueue() const;

Q_SIGNALS:
    void viewModelChanged();
    void answersChanged();
    void actionsChanged();

private:
    void take(Interactor::Action::Base *action);
    static QString classNameOf(const QObject *action);
    void answer(QObject *action, const QVariantMap &how);

    QPointer<QObject> m_viewModel;
    QVariantMap m_answers;
    QStringList m_actions;
    QList<QPointer<QObject>> m_held;
};
