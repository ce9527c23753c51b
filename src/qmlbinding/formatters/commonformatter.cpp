/*
 * Registers CommonFormatter and implements its text helpers with QString::arg, HTML escaping and
 * QFontMetrics eliding.
 */
#include "commonformatter.h"

#include "typeregistrars.h"

#include <QFontMetrics>

#include <algorithm>

namespace {
const QmlTypeRegistrar<CommonFormatter> s_commonFormatterQmlRegistrar("ZEL.ViewHelpers.Formatters", 1, 0,
                                                                      "CommonFormatter");
} // namespace

CommonFormatter::CommonFormatter(QObject *parent)
    : QObject(parent)
{ }

QString CommonFormatter::format(const QString &f, const QString &arg) const
{
    return f.arg(arg);
}

QString CommonFormatter::format(const QString &f, const QString &arg1, const QString &arg2) const
{
    return f.arg(arg1, arg2);
}

QString CommonFormatter::highlight(const QString &source, int start, int length, const QColor &color) const
{
    // Clipped to the text as QString::mid() clips: a span that starts before
    // the text loses what lies before it.
    const qsizetype from = std::clamp<qsizetype>(start, 0, source.size());
    // A start before the text shortens the span by the overhang. On "abcdef", start -2 with length
    // 4 highlights "ab", and start 4 with length 10 highlights "ef". A negative length highlights
    // nothing.
    const qsizetype wanted = start < 0 ? qsizetype(length) + start : qsizetype(length);
    const qsizetype count = std::clamp<qsizetype>(wanted, 0, source.size() - from);
    const QString span = QStringLiteral("<span style='background-color:\"%2\"'>%1</span>")
                             .arg(source.mid(from, count).toHtmlEscaped(), color.name(QColor::HexRgb));
    return source.left(from).toHtmlEscaped() + span + source.mid(from + count).toHtmlEscaped();
}

QString CommonFormatter::elideText(const QString &source, const QFont &font, int width) const
{
    // The width is in pixels for this font; text that overflows it ends in an ellipsis.
    return QFontMetrics(font).elidedText(source, Qt::ElideRight, width);
}
