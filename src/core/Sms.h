#pragma once
#include <QString>

// SMS to customers through an outside service reached by HTTP:
//   mode 1, a phone gateway (an SMS application on a phone in the local
//   network), mode 2, an SMS provider's web API, mode 0, blocked.
// The senders use the copies in the program state (SmsMode, SmsUser,
// SmsPass, SmsKey, SmsUrl); the settings themselves are Info cells.
//
// Every request is synchronous with a time-out (http::timeoutMs), so an
// unreachable gateway holds the calling window for that long at most. Every
// value sent is percent-encoded. The credentials are never logged nor put
// into a message.

// The stored settings: Info column Valu3 of rows 14 (mode) to 21.
struct SmsSettings {
  int mode = 0;
  QString phoneUser, phonePassword, phoneIP;             // rows 15-17
  QString brandName, apiPassword, apiText, apiUrl;       // rows 18-21
};
SmsSettings ReadSmsSettings();
// Stores the mode alone (an option of the settings window is clicked).
void SaveSmsMode(int mode);
// Stores the mode and that mode's cells (mode 1: rows 15-17, mode 2: rows
// 18-21, mode 0: the mode alone), in one transaction. Throws db::Error.
void SaveSmsSettings(const SmsSettings& s);
// Sets the program state's copies for the settings' mode, as LoadSmsSettings.
void SetSmsCopies(const SmsSettings& s);

// The copies of the stored settings in the program state, as the button
// board's load sets them: mode 1 takes the phone gateway's user, password and
// address (SmsUrl unchanged), mode 2 the provider's brand, password, API text
// and URL, any other mode "0" in all four.
void LoadSmsSettings();

// A number is usable when it begins with "03" and has 11 characters once
// trimmed (a leading blank therefore makes it unusable).
bool IsMobileForSMS(const QString& number);
// The provider's form of a usable number: "92" and its last ten characters.
QString ProviderNumber(const QString& number);

// Sends one message in the mode of SmsMode. An unusable number, or a mode
// other than 1 and 2, sends nothing and shows nothing. A failure is shown,
// never retried; the caller's document is saved all the same.
void SendSMS(const QString& number, const QString& text);

// Sends the check request of the mode; true when it went out without error.
// With report, a failure is shown (a gateway that cannot be reached with its
// own text under "SMS Error").
bool CheckSmsServer(int mode, bool report);

// Checks the copies, then sends one message to the number as typed; true
// when it was sent.
bool SendTestSms(const QString& text, const QString& number);
