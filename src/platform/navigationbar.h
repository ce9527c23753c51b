#pragma once

#include <QObject>

#include <memory>

namespace Platform {

namespace Private {
class NavigationBarImplBase
{
public:
    virtual int height() const = 0;
    virtual ~NavigationBarImplBase() = default;
};
} // namespace Private

// The system navigation bar of a phone, which pages leave room for. A
// desktop has none: its height is 0.
class NavigationBar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int height READ height CONSTANT)

public:
    explicit NavigationBar(QObject *parent = nullptr);
    ~NavigationBar() override;

    int height() const;

private:
    std::unique_ptr<Private::NavigationBarImplBase> m_impl;
};

} // namespace Platform
