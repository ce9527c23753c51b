#pragma once

#include <QRegularExpression>
#include <QString>

// The constant texts and compiled patterns of the number parser. They are
// created once, on first use, and only read afterwards; a const
// QRegularExpression may be matched from several threads at once.
namespace PhoneNumberPatterns {

const QString &internationalPrefix(); // "\+|0{2}"
const QString &helpNumbers(); // "01|02|03|112|911"
const QString &operatorPrefix(); // "88314"

const QRegularExpression &help();
const QRegularExpression &operatorRange();
const QRegularExpression &russian();
const QRegularExpression &national();
const QRegularExpression &international();
const QRegularExpression &rusPostfix();
const QRegularExpression &ituPostfixEven();
const QRegularExpression &ituPostfixOdd();

} // namespace PhoneNumberPatterns
