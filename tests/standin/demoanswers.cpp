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
    // An undefined data, which is the header's default, leaves the key out; an explicit null is
    // kept.
    if (!data.isUndefined())
        object.insert(QStringLiteral("data"), data);
    return {{QStringLiteral("error"), object}};
}

QJsonObject fieldErrors(const QList<std::pair<QString, QString>> &fields)
{
    QJsonArray data;
    // Each pair becomes an {attribute, code} object, in the given order. An empty list still gives
    // the error, with an empty data array.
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

QString silentRecording()
{
    // MPEG-1 Layer III frames at 128 kbit/s and 44.1 kHz without padding: a
    // four-byte header, then side information and data all zero, which
    // decoders play as silence. 38 frames last about one second.
    constexpr int kFrameBytes = 417;
    constexpr int kFrames = 38;
    QByteArray frames;
    frames.reserve(kFrameBytes * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        QByteArray frame(kFrameBytes, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFB);
        frame[2] = char(0x90);
        frame[3] = char(0xC4);
        frames.append(frame);
    }
    return QString::fromLatin1(frames.toBase64());
}

} // namespace DemoAnswer
