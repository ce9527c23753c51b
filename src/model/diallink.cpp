/*
 * Parses the text as a URL and returns the fully decoded path only for the four dial schemes, so
 * "tel:+1%20555" gives "+1 555".
 */
#include "diallink.h"

#include <QStringList>
#include <QUrl>

namespace DialLink {

QString numberOf(const QString &url)
{
    const QUrl link(url);
    static const QStringList dialSchemes {QStringLiteral("tel"), QStringLiteral("callto"),
                                          QStringLiteral("sip"), QStringLiteral("fax")};
    if (!dialSchemes.contains(link.scheme()))
        return {};
    return link.path(QUrl::FullyDecoded);
}

} // namespace DialLink
