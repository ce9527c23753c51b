/*
 * Forwards value, request and provider type to the platform's token when one is set; the
 * constructor sets none, so they fall back to an empty string, nothing and 0.
 */
#include "pushtoken.h"

namespace Platform::Push {

Token::Token(Type type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{ }

Token::~Token() = default;

QString Token::value() const
{
    return m_impl ? m_impl->value() : QString();
}

void Token::request()
{
    if (m_impl)
        m_impl->request();
}

int Token::providerType() const
{
    return m_impl ? m_impl->providerType() : 0;
}

} // namespace Platform::Push
