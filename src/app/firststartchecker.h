#pragma once

#include <QObject>
#include <QSettings>

// Reports once per user whether the program starts for the first time,
// from the flag "firstStart" in the user's INI settings.
class FirstStartChecker : public QObject
{
    Q_OBJECT

public:
    explicit FirstStartChecker(QObject *parent = nullptr);

    // Emits firstStart() with the stored flag and clears it.
    void check();

signals:
    void firstStart(bool val);

private:
    QSettings *m_settings;
};
