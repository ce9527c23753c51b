#pragma once

#include <QObject>
#include <QString>

// The brief form of a phone number: the dialable characters before the first
// comma. The main page puts dial links into the number pad with it.
class BriefNumberFormatter : public QObject
{
    Q_OBJECT

public:
    explicit BriefNumberFormatter(QObject *parent = nullptr);

    Q_INVOKABLE QString format(const QString &number) const;
};
