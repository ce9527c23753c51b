#pragma once

#include <QObject>
#include <QString>

// The display form of a phone number, its DTMF tail kept.
class NumberFormatter : public QObject
{
    Q_OBJECT

public:
    explicit NumberFormatter(QObject *parent = nullptr);

    Q_INVOKABLE QString format(const QString &number) const;
};
