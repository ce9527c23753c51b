#pragma once

#include "pushtype.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Platform::Push {

namespace Private {
class TokenImplBase
{
public:
    virtual QString value() const = 0;
    virtual void request() = 0;
    virtual int providerType() const = 0;
    virtual ~TokenImplBase() = default;
};
} // namespace Private

// The token under which a phone's push service reaches this installation. A
// desktop has none: the value stays empty, a request does nothing and
// valueChanged() is never emitted.
class Token : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)

public:
    explicit Token(Type type, QObject *parent = nullptr);
    ~Token() override;

    QString value() const;
    void request();
    // The push service that issued the token; 0 for none.
    int providerType() const;
    Type type() const { return m_type; }

Q_SIGNALS:
    void valueChanged(const QString &token);

private:
    Type m_type;
    std::unique_ptr<Private::TokenImplBase> m_impl;
};

} // namespace Platform::Push

Q_DECLARE_METATYPE(Platform::Push::Token *)
