#pragma once

#include <QObject>

#include <memory>

namespace Platform {

namespace Private {
// The platform's own start-up work, where a platform has any.
class InitImplBase
{
public:
    virtual bool init() = 0;
    virtual ~InitImplBase() = default;
};
} // namespace Private

// Start-up work of a mobile platform. A desktop has none: init() does
// nothing and answers false.
class Init : public QObject
{
    Q_OBJECT

public:
    explicit Init(QObject *parent = nullptr);
    ~Init() override;

    bool init();

private:
    std::unique_ptr<Private::InitImplBase> m_impl;
};

} // namespace Platform
