#pragma once

#include <QObject>

// Starting the program at login through the user's XDG autostart entry. The
// state is always read back from the entry, never remembered.
class AutostartHelper : public QObject
{
    Q_OBJECT

public:
    static AutostartHelper *instance();

    bool isAutostartEnabled() const { return true; }
    // Whether an active autostart entry starts exactly this program.
    bool isAutostartOn() const;
    void setAutostart(bool on);
    // Both announce the state read back after the change; setAutostartOff
    // announces nothing when there is no entry of this program.
    void setAutostartOn();
    void setAutostartOff();

signals:
    void autostartChanged(bool on);

private:
    AutostartHelper() = default;
    ~AutostartHelper() override = default;
};
