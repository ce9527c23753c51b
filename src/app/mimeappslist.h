#pragma once

#include <QString>
#include <QStringList>

// The user's mimeapps.list, edited line by line so that every group, key,
// comment and association of other programs survives our changes.
class MimeAppsList
{
public:
    explicit MimeAppsList(const QString &path);

    // The desktop ids listed for key in group; empty when missing.
    QStringList values(const QString &group, const QString &key) const;
    void setValues(const QString &group, const QString &key, const QStringList &desktopIds);

    bool save() const;

    static inline const QString kDefaultApplications = QStringLiteral("Default Applications");
    static inline const QString kAddedAssociations = QStringLiteral("Added Associations");

private:
    int groupLine(const QString &group) const;
    int keyLine(int groupStart, const QString &key) const;

    QString m_path;
    QStringList m_lines;
};
