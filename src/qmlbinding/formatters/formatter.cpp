/*
 * Registers Formatter and builds one child formatter of each kind, each parented to it and so
 * deleted with it.
 */
#include "formatter.h"

#include "typeregistrars.h"

namespace {
const QmlTypeRegistrar<Formatter> s_formatterQmlRegistrar("ZEL.ViewHelpers.Formatters", 3, 0, "Formatter");
} // namespace

Formatter::Formatter(QObject *parent)
    : QObject(parent)
    , m_common(new CommonFormatter(this))
    , m_dateTime(new DateTimeFormatter(this))
    , m_money(new MoneyFormatter(this))
    , m_tariff(new TariffFormatter(this))
    , m_number(new NumberFormatter(this))
    , m_briefNumber(new BriefNumberFormatter(this))
{ }
