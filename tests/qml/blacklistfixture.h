#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

class TakenActions;

// Plays the back end for the blacklist pages: takes the actions their view
// models hand over and answers them as the web actions would. Registered for
// QML as BlacklistFixture in "Zel.Test" 1.0.
class BlacklistFixture : public QObject
{
    Q_OBJECT

public:
    explicit BlacklistFixture(QObject *parent = nullptr);
    ~BlacklistFixture() override;

    // From now on the view model's actions come here, not to the queue.
    Q_INVOKABLE void takeActions(QObject *viewModel);
    // The blacklist page asks for the company's numbers.
    Q_INVOKABLE void loadNumbers(QObject *blackList);
    // numbers: entries as the server sends them (number, ctype, status).
    Q_INVOKABLE void answerNumbers(const QVariantList &numbers);
    Q_INVOKABLE void answerMasks(const QStringList &masks);
    Q_INVOKABLE void answerChange(bool done, int code = 0, const QString &message = QString());
    Q_INVOKABLE void failMasks(int code, const QString &message);
    // The last change sent: {"kind": "add"|"remove", "mask", "numbers",
    // "number", "masks"}; an empty map when none was.
    Q_INVOKABLE QVariantMap lastChange() const;
    Q_INVOKABLE int count(const QString &kind) const;

private:
    template<typename Action> Action *last() const;

    std::unique_ptr<TakenActions> m_taken;
    // Changes answered so far, oldest first, to answer them in order.
    int m_answeredChanges = 0;
};
