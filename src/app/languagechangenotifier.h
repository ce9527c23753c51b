#pragma once

#include <QObject>

// Tells objects that keep texts translated in C++ (view-model properties,
// list-model rows) that the translation in force changed, so that they
// translate them again: the application announces a new or removed translator
// only to itself, and QML re-evaluates only its own qsTr bindings.
// GUI thread only; there is one notifier while the application object lives.
class LanguageChangeNotifier : public QObject
{
    Q_OBJECT

public:
    // Null while there is no application object, and on other threads.
    static LanguageChangeNotifier *instance();

    // Calls retranslate on context's thread after every change of the
    // translation, for as long as context lives.
    template<typename Functor>
    static QMetaObject::Connection onChange(const QObject *context, Functor &&retranslate)
    {
        LanguageChangeNotifier *notifier = instance();
        if (!notifier)
            return {};
        return connect(notifier, &LanguageChangeNotifier::languageChanged, context,
                       std::forward<Functor>(retranslate));
    }

Q_SIGNALS:
    void languageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LanguageChangeNotifier(QObject *application);
};
