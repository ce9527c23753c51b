/*
 * Queues the registration of the engine's types with TypeProcessor instead of registering them
 * here; each entry is a registrar object that runs later, when the queue is processed. Most types
 * go through queueMetaType under the name given. CallStatus is queued as a QML type in
 * ZEL.ViewModel 1.0 that QML cannot create. CodecPriorityContainer has its own registrar, which
 * also adds a converter to QVariantHash.
 */
#include "registertypes.h"

#include "activationerrors.h"
#include "activationstatus.h"
#include "calldescription.h"
#include "callerrors.h"
#include "callstatistics.h"
#include "callstatus.h"
#include "callstatuspair.h"
#include "messagedescriber.h"
#include "noisesuppressionmode.h"
#include "phoneactivationobserver.h"
#include "phonecontainers.h"
#include "phonenumberstring.h"
#include "phoneterminateparams.h"
#include "phonethreaderror.h"
#include "transport.h"
#include "typeprocessor.h"
#include "typeregistrars.h"

namespace {

// Wraps T and its name in a TypeRegistratorWrapper; nothing reaches the meta-type system until the
// queue runs.
template<typename T> void queueMetaType(const char *name)
{
    TypeProcessor::AddTypeToRegistration(QSharedPointer<TypeRegistratorWrapper<T>>::create(name));
}

// The hash also travels inside variants, where QML and the settings read it as a map.
class CodecPriorityContainerRegistration : public TypeRegistratorIface
{
public:
    void RegisterType() override
    {
        // This registers the container itself under its name before the converter is added.
        TypeRegistratorWrapper<PhoneContainers::CodecPriorityContainer>("CodecPriorityContainer")
            .RegisterType();
        // The converter copies every entry, key by key, so a variant holding the container can be
        // read as a QVariantHash.
        QMetaType::registerConverter<PhoneContainers::CodecPriorityContainer, QVariantHash>(
            [](const PhoneContainers::CodecPriorityContainer &priorities) {
                QVariantHash hash;
                for (auto it = priorities.cbegin(); it != priorities.cend(); ++it)
                    hash.insert(it.key(), it.value());
                return hash;
            });
    }
};

} // namespace

void Zadedodev::RegisterTypes()
{
    TypeProcessor::AddTypeToRegistration(
        QSharedPointer<QmlUncreatableTypeRegistratorWrapper<CallStatus>>::create(
            "ZEL.ViewModel", 1, 0, "CallStatus", "For checking active calls statuses in desktop line view"));
    TypeProcessor::AddTypeToRegistration(QSharedPointer<CodecPriorityContainerRegistration>::create());
    queueMetaType<CallStatusPair>("CallStatusPair");
    // The list type gets its own name, separate from the registration of its element type
    // CallStatusPair.
    queueMetaType<QList<CallStatusPair>>("CallStatusContainer");
    queueMetaType<CallErrors::TYPE>("CallErrors::TYPE");
    queueMetaType<CallDescription>("CallDescription");
    queueMetaType<ActivationErrors::TYPE>("ActivationErrors::TYPE");
    queueMetaType<ActivationStatus>("ActivationStatus");
    queueMetaType<PhoneActivationObserver::ActivationState>("PhoneActivationObserver::ActivationState");
    queueMetaType<PhoneThreadError>("PhoneThreadError");
    queueMetaType<PhoneTerminateParams>("PhoneTerminateParams");
    queueMetaType<MessageDescriber>("MessageDescriber");
    queueMetaType<Transport>("Transport");
    queueMetaType<PhoneNumberString>("PhoneNumberString");
    queueMetaType<Zadedodev::NoiseSuppressionMode>("Zadedodev::NoiseSuppressionMode");
    queueMetaType<CallStatistics>("CallStatistics");
}
