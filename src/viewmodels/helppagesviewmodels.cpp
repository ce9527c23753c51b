/*
 * View models for three help pages: About, FAQ and AutoFAQ. Each one consumes the back key by
 * emitting its closing signals and files tracked events under one shared "others" category.
 * AutoFAQ also owns a voice-line model and raises newCallAppeared whenever lines are inserted into
 * it.
 */
#include "helppagesviewmodels.h"

#include "connectors/helppagesconnector.h"
#include "voicelinemodel.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace ViewModel {

namespace {

const QString kOthers = QStringLiteral("others");

} // namespace

About::About(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::HelpPage<About> connector(this);
}

bool About::backKeyPressed()
{
    Q_EMIT hideMe();
    return true;
}

QString About::version() const
{
    // Parses the application version and prints only its numeric segments, so any text suffix
    // after them is dropped.
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
}

void About::trackEvent(const QVariant &data)
{
    Base::trackEvent(kOthers, data.toList());
}

FAQ::FAQ(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::HelpPage<FAQ> connector(this);
}

bool FAQ::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void FAQ::trackEvent(const QVariant &data)
{
    Base::trackEvent(kOthers, data.toList());
}

AutoFAQ::AutoFAQ(QObject *parent)
    : Base(parent)
    , m_voiceLines(new VoiceLineModel(this))
{
    // Every new line, the second call's too, sends the page away.
    connect(m_voiceLines, &QAbstractItemModel::rowsInserted, this, [this] {
        // The count is read after the insertion, so any inserted row makes it positive.
        if (m_voiceLines->rowCount() > 0)
            Q_EMIT newCallAppeared();
    });
    WireFrameConnector::HelpPage<AutoFAQ> connector(this);
}

bool AutoFAQ::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void AutoFAQ::trackEvent(const QVariant &data)
{
    Base::trackEvent(kOthers, data.toList());
}

} // namespace ViewModel
