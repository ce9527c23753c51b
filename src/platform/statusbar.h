#pragma once

#include <QObject>

#include <memory>

namespace Platform {

namespace Private {
class StatusBarImplBase
{
public:
    virtual int height() const = 0;
    virtual void setLightBackground() = 0;
    virtual bool isLightBackground() const = 0;
    virtual void setDarkBackground() = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual ~StatusBarImplBase() = default;
};
} // namespace Private

// The system status bar of a phone: its height, whether it shows, and the
// tone of its background. A desktop has none: height 0, never visible, and
// every change is ignored without a signal.
class StatusBar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int height READ height CONSTANT)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)

public:
    explicit StatusBar(QObject *parent = nullptr);
    ~StatusBar() override;

    int height() const;
    bool visible() const;
    void setVisible(bool visible);

    Q_INVOKABLE void setLightBackground();
    Q_INVOKABLE bool isLightBackground() const;
    Q_INVOKABLE void setDarkBackground();

Q_SIGNALS:
    void visibleChanged(bool visible);

private:
    std::unique_ptr<Private::StatusBarImplBase> m_impl;
};

} // namespace Platform
