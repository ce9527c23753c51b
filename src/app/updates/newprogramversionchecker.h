#pragma once

#include "netapibase.h"

#include <QString>

class QNetworkReply;

// Looks on the published download page for the newest package: fetches the
// page named by the product setting VersionCheckPageLink and matches the
// pattern of VersionCheckRegexp against it, whose first group is the address
// before the package's file name and whose second is the version.
//
// Lives on the interactor worker thread with the shared network manager; each
// check() ends with exactly one programVersionResult() or errorOccurred().
class NewProgramVersionChecker : public NetApiBase
{
    Q_OBJECT

public:
    explicit NewProgramVersionChecker(QObject *parent = nullptr);
    ~NewProgramVersionChecker() override;

    void check();

    // Requests give up after this long without a byte moving.
    static constexpr int transferTimeoutMs = 60000;

Q_SIGNALS:
    // uploadPrefixUrl is absolute: an address relative to the page is resolved
    // against it. fileExtension is always empty.
    void programVersionResult(QString uploadPrefixUrl, QString version, QString fileExtension);
    void errorOccurred();

private:
    void onPageFinished(QNetworkReply *reply, const QUrl &pageUrl, const QString &pattern);
};
