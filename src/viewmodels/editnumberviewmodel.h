#pragma once

#include "viewmodelbase.h"

#include <QString>
#include <QVariant>

namespace ViewModel {

// The form for the description of one of the company's numbers. The web API
// has no request that stores a description, so saving changes nothing and
// the form never reports an outcome; the page keeps its handlers for one.
class EditNumber : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)

public:
    explicit EditNumber(QObject *parent = nullptr);

    bool backKeyPressed() override;

    bool saving() const { return m_saving; }
    QString description() const { return m_description; }
    void setDescription(const QString &description);

    Q_INVOKABLE void save(const QString &number, const QString &description);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void descriptionChanged(const QString &description);
    void savingChanged(bool busy);
    void saved();
    void saveError();

private:
    QString m_description;
    bool m_saving = false;
};

} // namespace ViewModel
