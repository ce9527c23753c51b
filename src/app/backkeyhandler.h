#pragma once

#include <QObject>

#include <functional>

// One screen's answer to the Back and Escape keys. It is registered with the
// back-key processor for exactly as long as it exists.
class BackKeyHandler : public QObject
{
    Q_OBJECT

public:
    // handler answers true when it took the key; it must not be empty.
    BackKeyHandler(std::function<bool()> handler, QObject *parent = nullptr);
    ~BackKeyHandler() override;

    bool backKeyPressed() const;

private:
    std::function<bool()> m_handler;
};
