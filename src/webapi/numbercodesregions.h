#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <utility>

namespace JsonRpcApi {

// The kinds of numbers a customer can choose from; the server may be asked
// for any value, unknown ones as an empty type. Undefined: the kind is not
// known yet; nothing is listed or offered for it.
enum NumberTypeCode : int { DID = 0, Free = 1, DEF = 2, Undefined = 3 };

// Per region offered: (its code, its name), in the text order of the names.
// The server answers with the names as members and the codes as their values.
using KovNumberCodesRegions = QList<std::pair<QString, QString>>;

} // namespace JsonRpcApi

Q_DECLARE_METATYPE(JsonRpcApi::NumberTypeCode)

namespace JsonRpcApi::v2 {

class GetNumberCodesRegionsReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::KovNumberCodesRegions &regions);
};

// The regions offered for a kind of number, named in the user's language:
// uiLanguage is the language setting of the user ("ru_RU", "en", ...), which
// the caller reads from the settings store.
class GetNumberCodesRegions : public UnsecureRequestBase<GetNumberCodesRegionsReply, false>
{
public:
    GetNumberCodesRegions(NumberTypeCode type, const QString &uiLanguage)
        : m_type(type)
        , m_uiLanguage(uiLanguage)
    { }

    QString methodName() const override { return QStringLiteral("getCityCodeConformity"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    NumberTypeCode m_type;
    QString m_uiLanguage;
};

} // namespace JsonRpcApi::v2

Q_DECLARE_METATYPE(JsonRpcApi::KovNumberCodesRegions)
