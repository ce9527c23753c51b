// The facade's calls, key tones, audio devices and the SIP library's log:
// what the call and VoIP-settings actions ask of the engine.
#include "interactor.h"

#include "interactorlog.h"
#include "microphoneaccessgate.h"
#include "phoneconfigurator.h"
#include "phonenumberstring.h"
#include "phonethread.h"
#include "rawdtmfplayer.h"
#include "settings.h"

namespace Interactor {

namespace {
// The system's question stays on screen until the user answers; a call the
// user has long given up on is not placed minutes later.
constexpr std::chrono::seconds microphoneAnswerTimeout {60};
const char *const waitingMicRequestReplyKey = "waitingMicRequestReplyKey";
} // namespace

MicrophoneAccessGate &Interactor::microphoneAccessGate()
{
    if (!m_microphoneAccessGate) {
        m_microphoneAccessGate =
            std::make_unique<MicrophoneAccessGate>(permissions(), microphoneAnswerTimeout, this);
        connect(m_microphoneAccessGate.get(), &MicrophoneAccessGate::waitingChanged, this,
                [this](bool waiting) { setProperty(waitingMicRequestReplyKey, waiting); });
    }
    return *m_microphoneAccessGate;
}

void Interactor::callToNumber(QString number, QStringList)
{
    microphoneAccessGate().decide(
        [self = QPointer<Interactor>(this), number](Platform::Permissions::Access access) {
            if (self)
                self->placeCall(number, access);
        });
}

Platform::CaptureDevicePresence Interactor::captureDevicePresence()
{
    // Asking makes no engine: before it runs, nothing is known.
    if (!m_phone || !m_phone->IsInitialized())
        return Platform::CaptureDevicePresence::Unknown;
    // Each list starts with the entry that follows the system's choice;
    // the SIP library's own devices come after it.
    PhoneConfigurator &devices = configurator();
    // A sound system that plays but offers nothing to record from: no
    // microphone. One that offers neither (no sound system at all, as on a
    // machine without sound hardware) tells nothing.
    const auto presence = [&devices] {
        if (devices.GetAudioCaptureDevices().size() > 1)
            return Platform::CaptureDevicePresence::Present;
        return devices.GetAudioPlayDevices().size() > 1 ? Platform::CaptureDevicePresence::Absent
                                                        : Platform::CaptureDevicePresence::Unknown;
    };
    if (const Platform::CaptureDevicePresence listed = presence();
        listed != Platform::CaptureDevicePresence::Absent)
        return listed;
    // The lists are kept from the last time the devices were looked at: a
    // sound system still starting or slow to answer may have offered no
    // microphone then. A call is not refused on that listing alone.
    devices.ReloadSoundDevices();
    return presence();
}

InteractorErrors Interactor::microphoneRefusal()
{
    // The desktop refuses the microphone only when there is none: the user
    // is told what is missing rather than to change a setting.
    return captureDevicePresence() == Platform::CaptureDevicePresence::Absent
        ? InteractorErrors::NoAudioCaptureDevice
        : InteractorErrors::MicrophoneAccessDenied;
}

void Interactor::placeCall(const QString &number, Platform::Permissions::Access access)
{
    if (access != Platform::Permissions::Granted) {
        emit errorOccured(microphoneRefusal());
        return;
    }
    if (captureDevicePresence() == Platform::CaptureDevicePresence::Absent) {
        emit errorOccured(InteractorErrors::NoAudioCaptureDevice);
        return;
    }
    // The engine forms the address from the number: a DTMF tail was split
    // off by the dial pad and follows once the call is connected.
    phone().CallToNumber(PhoneNumberString(number), 0);
}

void Interactor::acceptIncomingCall(const QString &callId, bool)
{
    microphoneAccessGate().decide(
        [self = QPointer<Interactor>(this), callId](Platform::Permissions::Access access) {
            if (self)
                self->answerCall(callId, access);
        });
}

void Interactor::answerCall(const QString &callId, Platform::Permissions::Access access)
{
    if (access == Platform::Permissions::Granted) {
        phone().AcceptInCall(callId, 0);
        return;
    }
    // Declined first, so the call stops ringing before the user is told why.
    phone().TerminateCall(callId);
    emit errorOccured(microphoneRefusal());
}

void Interactor::terminateCall(const QString &callId, bool)
{
    phone().TerminateCall(callId);
}

void Interactor::holdResumeCall(const QString &callId, bool hold)
{
    if (hold)
        phone().HoldCall(callId);
    else
        phone().ResumeCall(callId);
}

void Interactor::transferCalls(const QString &callId, const QString &targetCallId)
{
    phone().TransferCalls(callId, targetCallId);
}

void Interactor::transferCallToNumber(const QString &callId, const QString &number)
{
    phone().TransferCallToNumber(callId, PhoneNumberString(number));
}

void Interactor::sendDtmf(const QString &digits)
{
    phone().SendDTMF(digits);
    phone().PlayDTMF(digits);
}

void Interactor::setKeyTonePlayer(KeyTonePlayer player)
{
    m_keyTonePlayer = std::move(player);
}

void Interactor::playDtmf(const QString &digit)
{
    if (digit.isEmpty())
        return;
    if (m_keyTonePlayer.play)
        m_keyTonePlayer.play(digit.front());
    else
        rawDtmfPlayer().playDtmf(digit.front());
}

void Interactor::stopPlayLastDtmf()
{
    if (m_keyTonePlayer.stop)
        m_keyTonePlayer.stop();
    else
        rawDtmfPlayer().stopPlayingLastDtmf();
}

QStringList Interactor::getAudioCaptureDevices()
{
    configurator().ReloadSoundDevices();
    return configurator().GetAudioCaptureDevices();
}

QString Interactor::getCurrentAudioCaptureDevice()
{
    return configurator().GetCurrentAudioCaptureDevice();
}

void Interactor::setAudioCaptureDevice(QString name)
{
    configurator().SetAudioCaptureDevice(name);
    Settings::instance().setCurrentCaptureDevice(name);
}

QStringList Interactor::getAudioPlayDevices()
{
    configurator().ReloadSoundDevices();
    return configurator().GetAudioPlayDevices();
}

QString Interactor::getCurrentAudioPlayDevice()
{
    return configurator().GetCurrentAudioPlayDevice();
}

void Interactor::setAudioPlayDevice(QString name)
{
    configurator().SetAudioPlayDevice(name);
    Settings::instance().setCurrentPlayDevice(name);
}

void Interactor::enableSpeaker(bool) { }

bool Interactor::speakerEnabled() const
{
    return false;
}

bool Interactor::headsetPlugged() const
{
    return false;
}

void Interactor::vibrate() { }

void Interactor::setVoipLogging(QString folder, int mask, int filesCount)
{
    configurator().SetLogging(folder, mask, filesCount);
    Settings::instance().setVoipLogging(folder, mask, filesCount);
}

int Interactor::getVoipLoggingMask()
{
    return configurator().GetLoggingMask();
}

void Interactor::enableCallMode(bool enable)
{
    setAudioMode(enable ? CallAudioMode : NormalAudioMode);
}

void Interactor::setAudioMode(AudioMode mode)
{
    m_audioMode = mode;
}

bool Interactor::updateAudioMode()
{
    return true;
}

int Interactor::statusBarHeight() const
{
    return 0;
}

void Interactor::setAndroidLightStatusBar() { }

void Interactor::clearAndroidLightStatusBar() { }

void Interactor::undoAndroidStatusBarChange() { }

void Interactor::showPicker(const QStringList &) { }

void Interactor::showApplePay(const QMap<QString, QString> &) { }

bool Interactor::shareData(QStringList &, QString &)
{
    return false;
}

} // namespace Interactor
