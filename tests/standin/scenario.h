#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// What the stand-in answers. A scenario is a JSON object:
//   "methods": { "<JSON-RPC method>": <answer> or [<answer>, ...] }
//   "paths":   { "<URL path>": <answer> or [...] }   (non-JSON-RPC requests)
//   "default": <answer>                               (anything else)
//   "demo": true          methods not listed are answered by the demo company
//                         (democompany.h); listed ones keep their answers
//   "keepCompany": true   (with "demo") the demo company of the scenario before
//                         goes on, with its tokens and changes, in place of a fresh one
//   "objectStore": {                                  (an object store under /b/<bucket>/o/<name>)
//       "bucket": "<name>",
//       "apiKey": "<key>",          requests without "Authorization: Bearer <key>" get 401
//       "answers": { "<object name>" or "*": <answer> or [...] }   (else {"store": true})
//   }
// An answer is an object with any of:
//   "result": <any JSON>        a JSON-RPC result
//   "error": {"code", "message", "data"}   a JSON-RPC error
//   "status": <HTTP status>     200 unless given
//   "body": "<text>"            the raw body, in place of the JSON-RPC envelope
//   "bodyBase64": "<base64>"    the raw body, for binary content
//   "contentType": "<type>"     "application/json" unless given
//   "headers": {"<name>": "<value>"}   further headers of a raw body's answer
//   "acceptRanges": true        a request for "Range: bytes=<first>-[<last>]" of the body gets that part
//   (206) "truncateAfter": <n>        announce the whole body, send only n bytes of it and close "delayMs":
//   <ms>             answer after this long "drop": true                close the connection without an
//   answer "store": true               (object store only) let the store serve the request "repeat": <n> this
//   entry stands for n calls in a sequence
//   "hold": "<name>"            keep the request waiting until the test releases the name
//                               (StandInProcess::release), then answer by the rest of the entry
//   "demo": true                (with "demo" scenarios) the demo company answers this call, as if
//                               the method were not listed: [{"drop": true}, {"demo": true}];
//                               with "hold" or "delayMs" its answer waits as they say
// A list answers successive calls in turn; the last entry answers every later call.
class Scenario
{
public:
    struct Answer
    {
        QJsonObject plan;
        bool isEmpty() const { return plan.isEmpty(); }
    };

    Scenario() = default;
    explicit Scenario(const QJsonObject &scenario);

    // The answer to the next call of a JSON-RPC method, or of a path.
    Answer nextForMethod(const QString &method);
    bool hasMethod(const QString &method) const { return m_methods.contains(method); }
    bool hasPath(const QString &path) const { return m_paths.contains(path); }
    bool isDemo() const { return m_demo; }
    bool keepsCompany() const { return m_keepCompany; }
    Answer nextForPath(const QString &path);
    // The answer to the next request of an object of the store.
    Answer nextForObject(const QString &objectName);

    bool hasObjectStore() const { return !m_objectStore.isEmpty(); }
    QString bucket() const;
    QString objectStoreApiKey() const;

private:
    Answer next(const QJsonValue &entry, const QString &counterKey);

    QJsonObject m_methods;
    QJsonObject m_paths;
    QJsonObject m_default;
    bool m_demo = false;
    bool m_keepCompany = false;
    QJsonObject m_objectStore;
    QHash<QString, int> m_calls;
};
