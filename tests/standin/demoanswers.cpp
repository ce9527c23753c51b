#include "demoanswers.h"

#include <QJsonArray>

namespace DemoAnswer {

QJsonObject result(const QJsonValue &value)
{
    return {{QStringLiteral("result"), value}};
}

QJsonObject success(bool ok)
{
    return result(QJsonObject {{QStringLiteral("success"), ok}});
}

QJsonObject error(int code, const QString &message, const QJsonValue &data)
{
    QJsonObject object {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    if (!data.isUndefined())
        object.insert(QStringLiteral("data"), data);
    return {{QStringLiteral("error"), object}};
}

QJsonObject fieldErrors(const QList<std::pair<QString, QString>> &fields)
{
    QJsonArray data;
    for (const auto &[attribute, code] : fields)
        data.append(QJsonObject {{QStringLiteral("attribute"), attribute}, {QStringLiteral("code"), code}});
    return error(-32602, QStringLiteral("Invalid params"), data);
}

QJsonObject tokenInvalid()
{
    return error(-32001, QStringLiteral("Token is invalid"),
                 QJsonObject {{QStringLiteral("code"), QStringLiteral("TOKEN_INVALID")}});
}

QJsonObject accessDenied()
{
    return error(-32000, QStringLiteral("Access denied"));
}

} // namespace DemoAnswer
