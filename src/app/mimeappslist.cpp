/*
 * Loads mimeapps.list into a list of lines, finds and rewrites single keys inside named groups,
 * and writes the lines back only when save is called. Every lookup goes through groupLine for the
 * header, then keyLine for the key within that group. So values and setValues share one rule for
 * where a group ends: the next line that starts with '['.
 */
#include "mimeappslist.h"

#include "desktopentry.h"

#include <QFile>

MimeAppsList::MimeAppsList(const QString &path)
    : m_path(path)
{
    QFile file(path);
    // A missing or unreadable file leaves no lines, so the first setValues starts the file with
    // its own group.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        m_lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Drops trailing blank lines so that save's single final newline does not add one more on each
    // round. For example, "a\n" splits to ["a", ""] and saves again as "a\n".
    while (!m_lines.isEmpty() && m_lines.constLast().isEmpty())
        m_lines.removeLast();
}

int MimeAppsList::groupLine(const QString &group) const
{
    const QString header = u'[' + group + u']';
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).trimmed() == header)
            return i;
    }
    return -1;
}

int MimeAppsList::keyLine(int groupStart, const QString &key) const
{
    for (int i = groupStart + 1; i < m_lines.size(); ++i) {
        const QString line = m_lines.at(i).trimmed();
        if (line.startsWith(u'['))
            break;
        const int equals = line.indexOf(u'=');
        // equals > 0 passes over lines with no '=' or with a leading '=', such as blank lines and
        // most comments.
        if (equals > 0 && QStringView(line).left(equals).trimmed() == key)
            return i;
    }
    return -1;
}

QStringList MimeAppsList::values(const QString &group, const QString &key) const
{
    const int start = groupLine(group);
    if (start < 0)
        return {};
    const int line = keyLine(start, key);
    if (line < 0)
        return {};
    const QString &text = m_lines.at(line);
    // Example: "x-scheme-handler/tel=a.desktop;b.desktop;" gives [a.desktop, b.desktop]; the
    // trailing ';' leaves no empty id.
    return text.mid(text.indexOf(u'=') + 1).trimmed().split(u';', Qt::SkipEmptyParts);
}

void MimeAppsList::setValues(const QString &group, const QString &key, const QStringList &desktopIds)
{
    // The entry always ends with ';'; an empty list writes "key=;", which values reads back as
    // empty.
    const QString entry = key + u'=' + desktopIds.join(u';') + u';';
    int start = groupLine(group);
    if (start < 0) {
        if (!m_lines.isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + group + u']');
        m_lines.append(entry);
        return;
    }
    const int line = keyLine(start, key);
    if (line >= 0) {
        m_lines[line] = entry;
        return;
    }
    // After the group's last key, before any blank lines that separate groups.
    int insertAt = start + 1;
    // Example: header at 0, key at 1, blank at 2, next header at 3. insertAt becomes 2, so the
    // blank line stays between the groups.
    for (int i = start + 1; i < m_lines.size() && !m_lines.at(i).trimmed().startsWith(u'['); ++i) {
        if (!m_lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, entry);
}

bool MimeAppsList::save() const
{
    return DesktopEntry::writeFile(m_path, (m_lines.join(u'\n') + u'\n').toUtf8());
}
