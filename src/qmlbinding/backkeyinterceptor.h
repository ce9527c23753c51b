#pragma once

#include <QObject>

class BackKeyHandler;

// Lets a pop-up take the back key (Escape) while it is open, so the key closes
// the pop-up and goes no further: without it the key would reach the page
// beneath. Enabling it makes it the newest taker of the key.
class BackKeyInterceptor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit BackKeyInterceptor(QObject *parent = nullptr);
    ~BackKeyInterceptor() override;

    bool enabled() const { return m_handler != nullptr; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();
    void backKeyPressed();

private:
    BackKeyHandler *m_handler = nullptr;
};
