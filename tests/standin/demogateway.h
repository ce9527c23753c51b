#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The card-payment gateway as the demo company's merchant meets it: a form
// POST to its path, answered in XML. It checks the form's signature with the
// merchant's private key as the gateway does (the decoded fields, then the
// key) and accepts a payment as pending; a payment token "declined" is
// declined by the card's bank.
class DemoGateway
{
public:
    explicit DemoGateway(const QJsonObject &merchant);

    QString path() const { return m_path; }
    // The answer plan to one form.
    QJsonObject answer(const QByteArray &form);

private:
    QString m_path;
    QString m_merchantId;
    QString m_privateSecurityKey;
    int m_nextTransaction = 1;
};
