#pragma once

#include <linphone/core.h>

class IPhoneCallBacks;

namespace EngineCallBacks {

// The functions the SIP library calls back. They forward each event to the one
// attached IPhoneCallBacks; with none attached they do nothing. One engine per
// process: the attachment is process-wide.
class Wrapper
{
public:
    static void attachPhoneCallBacksIface(IPhoneCallBacks *callbacks);
    static IPhoneCallBacks *attachedPhoneCallBacks() { return _PhoneCallBacks; }

    // The callback table of a new core, owned by the caller (linphone_core_cbs_unref).
    static LinphoneCoreCbs *createCoreCallbacks();

    static void global_state_changed(LinphoneCore *core, LinphoneGlobalState state, const char *message);
    static void registration_state_changed(LinphoneCore *core, LinphoneAccount *account,
                                           LinphoneRegistrationState state, const char *message);
    static void call_state_changed(LinphoneCore *core, LinphoneCall *call, LinphoneCallState state,
                                   const char *message);
    static void notify_presence_recv_updated(LinphoneCore *core, LinphoneFriend *contact);
    static void new_subscription_request(LinphoneCore *core, LinphoneFriend *contact, const char *url);
    static void auth_info_requested(LinphoneCore *core, LinphoneAuthInfo *info, LinphoneAuthMethod method);
    static void call_log_updated(LinphoneCore *core, LinphoneCallLog *log);
    static void dtmf_received(LinphoneCore *core, LinphoneCall *call, int dtmf);
    static void refer_received(LinphoneCore *core, const char *referTo);
    static void transfer_state_changed_callback(LinphoneCore *core, LinphoneCall *call,
                                                LinphoneCallState state);
    static void buddy_info_updated(LinphoneCore *core, LinphoneFriend *contact);
    static void call_stats_updated_callback(LinphoneCore *core, LinphoneCall *call,
                                            const LinphoneCallStats *stats);
    static void text_received(LinphoneCore *core, LinphoneChatRoom *room, LinphoneChatMessage *message);
    static void echo_calibration_callback(LinphoneCore *core, LinphoneEcCalibratorStatus status, int delay);

    // The messages of the library's old callback table, which this version
    // of the library no longer has: none is in the table above, and all but
    // display_message do nothing.
    static void notify_recv(LinphoneCore *core, LinphoneCall *call, const char *from, const char *event);
    static void display_status(LinphoneCore *core, const char *message);
    static void display_url(LinphoneCore *core, const char *message, const char *url);
    static void show_interface(LinphoneCore *core);
    // A message that a SIP transport could not start ("Could not start UDP
    // transport on port 5060") asks the engine to move to another port.
    static void display_message(LinphoneCore *core, const char *message);

private:
    static IPhoneCallBacks *_PhoneCallBacks;
};

} // namespace EngineCallBacks
