/*
 * Sends text messages over HTTP and keeps their settings. Stored cells are read into SmsSettings,
 * and SetSmsCopies puts one mode's values into the shared program state. Requests are built from
 * that state alone, so the copies must be set before anything is sent. The mode picks the request
 * builder, and reportFailure turns a failed result into a message box.
 */
#include "core/Sms.h"

#include <QUrl>

#include "core/AppState.h"
#include "core/InfoCells.h"
#include "platform/db/transaction.h"
#include "platform/net/http.h"
#include "platform/ui/ui.h"

namespace {

// Encoding each value by itself keeps a "&" or "=" typed in a message from ending its field: "A&B"
// goes out as "A%26B".
QByteArray enc(const QString& v) { return QUrl::toPercentEncoding(v); }

// Phone gateway: POST with an empty body to <address>/SendSMS?username=..
http::Result phoneRequest(const QString& number, const QString& text) {
  const ProgramState& s = App();
  // In mode 1 SmsKey holds the gateway's address, in mode 2 the provider's API text; the same
  // field serves both.
  QUrl url(s.SmsKey + QStringLiteral("/SendSMS"));
  const QByteArray query = "username=" + enc(s.SmsUser) + "&password=" + enc(s.SmsPass) + "&phone=" +
                           enc(number) + "&message=" + enc(text);
  // The values are percent-encoded already, so the query is plain ASCII and fromLatin1 loses
  // nothing.
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return http::post(url, QByteArray(), "application/x-www-form-urlencoded");
}

// Provider API: a form POST to the provider's URL.
http::Result providerRequest(const QString& number, const QString& text, bool unicode) {
  const ProgramState& s = App();
  QByteArray body = "api_token=" + enc(s.SmsKey) + "&api_secret=" + enc(s.SmsPass) + "&message=" + enc(text) +
                    "&to=" + enc(number) + "&from=" + enc(s.SmsUser);
  if (unicode) body += "&type=unicode";
  return http::post(QUrl(s.SmsUrl), body, "application/x-www-form-urlencoded");
}

// Shows a failed send. A gateway that cannot be reached is told as such,
// unless `ownText` asks for the failure's own text instead.
void reportFailure(int mode, const http::Result& r, bool ownText = false) {
  using http::Failure;
  switch (r.failure) {
    case Failure::None:
      return;
    // The mode only chooses the wording here; the other failures read the same in both modes.
    case Failure::BadAddress:
      if (mode == 1)
        ui::MsgBox("SMS settings not configured", ui::Critical, "Settings?");
      else if (mode == 2)
        ui::MsgBox("This option needs internet connection or SMS settings not configured properly", ui::Critical,
                   "Settings?");
      return;
    case Failure::HostNotFound:
      ui::MsgBox(
          "SMS needs internet connection. Your Computer is not connected to Internet. Please check internet "
          "connection for SMS",
          ui::Critical, "Internet???");
      return;
    case Failure::CannotConnect:
      if (!ownText) {
        ui::MsgBox("Server or Mobile is not connected.", ui::Critical, "Server Error");
        return;
      }
      // Reached only with ownText set: the failure's own text is then shown as for Other.
      [[fallthrough]];
    case Failure::Other:
      ui::MsgBox(r.text, ui::Critical, "SMS Error");
      return;
  }
}

}  // namespace

SmsSettings ReadSmsSettings() {
  SmsSettings s;
  s.mode = int(InfoNum(InfoCell::SmsMode));
  s.phoneUser = InfoGet(InfoCell::SmsPhoneUser);
  s.phonePassword = InfoGet(InfoCell::SmsPhonePassword);
  s.phoneIP = InfoGet(InfoCell::SmsPhoneIP);
  s.brandName = InfoGet(InfoCell::SmsBrandName);
  s.apiPassword = InfoGet(InfoCell::SmsApiPassword);
  s.apiText = InfoGet(InfoCell::SmsApiText);
  s.apiUrl = InfoGet(InfoCell::SmsApiUrl);
  return s;
}

void SaveSmsMode(int mode) { InfoSet(InfoCell::SmsMode, QString::number(mode)); }

void SaveSmsSettings(const SmsSettings& s) {
  // SaveSmsMode writes inside this transaction too, so a failure halfway cannot leave a new mode
  // stored beside the old mode's cells. The cells of the mode not chosen stay as they were.
  db::Transaction tx;
  SaveSmsMode(s.mode);
  if (s.mode == 1) {
    InfoSet(InfoCell::SmsPhoneUser, s.phoneUser);
    InfoSet(InfoCell::SmsPhonePassword, s.phonePassword);
    InfoSet(InfoCell::SmsPhoneIP, s.phoneIP);
  } else if (s.mode == 2) {
    InfoSet(InfoCell::SmsBrandName, s.brandName);
    InfoSet(InfoCell::SmsApiPassword, s.apiPassword);
    InfoSet(InfoCell::SmsApiText, s.apiText);
    InfoSet(InfoCell::SmsApiUrl, s.apiUrl);
  }
  tx.commit();
}

void SetSmsCopies(const SmsSettings& s) {
  ProgramState& a = App();
  a.SmsMode = s.mode;
  if (s.mode == 1) {
    a.SmsUser = s.phoneUser;
    a.SmsPass = s.phonePassword;
    a.SmsKey = s.phoneIP;
  } else if (s.mode == 2) {
    a.SmsUser = s.brandName;
    a.SmsPass = s.apiPassword;
    a.SmsKey = s.apiText;
    a.SmsUrl = s.apiUrl;
  } else {
    // "0" is not empty, so with blocked sending SendTestSms passes its checks for missing values
    // and ends at its mode test, returning false without a message.
    a.SmsUser = a.SmsPass = a.SmsKey = a.SmsUrl = QStringLiteral("0");
  }
}

void LoadSmsSettings() { SetSmsCopies(ReadSmsSettings()); }

bool IsMobileForSMS(const QString& number) {
  // The prefix is tested before trimming and the length after it, so blanks behind the number do
  // no harm.
  return number.startsWith(QLatin1String("03")) && number.trimmed().length() == 11;
}

// Taking the last ten characters drops the leading 0: "03000000000" becomes "3000000000", then
// "923000000000".
QString ProviderNumber(const QString& number) { return QStringLiteral("92") + number.trimmed().right(10); }

void SendSMS(const QString& number, const QString& text) {
  if (!IsMobileForSMS(number)) return;
  const int mode = App().SmsMode;
  http::Result r;
  if (mode == 1)
    r = phoneRequest(number, text);
  else if (mode == 2)
    r = providerRequest(ProviderNumber(number), text, false);
  else
    return;
  reportFailure(mode, r);
}

// The argument picks only the kind of request; user, password and address still come from the
// program state, so the copies must have been set for the same mode first. Mode 1 is tried with an
// empty number and text, mode 2 with a fixed number and message.
bool CheckSmsServer(int mode, bool report) {
  http::Result r;
  if (mode == 1)
    r = phoneRequest(QString(), QString());
  else if (mode == 2)
    r = providerRequest(ProviderNumber(QStringLiteral("03000000000")), QStringLiteral("This is an API test SMS"), true);
  else
    return false;
  if (report) reportFailure(mode, r, true);
  return r.ok();
}

// Stops at the first missing value with its own message. Unlike SendSMS, it neither tests the
// number nor converts it with ProviderNumber, so mode 2 gets it exactly as entered.
bool SendTestSms(const QString& text, const QString& number) {
  const ProgramState& s = App();
  if (s.SmsUser.trimmed().isEmpty()) {
    ui::MsgBox("User Name is not specified.", ui::Critical, "User Name");
    return false;
  }
  if (s.SmsPass.isEmpty()) {
    ui::MsgBox("User password is not specified.", ui::Critical, "User Password");
    return false;
  }
  if (s.SmsKey.isEmpty()) {
    ui::MsgBox("Enter API/Port.", ui::Critical, "API/Port");
    return false;
  }
  // Mode 1 builds its address from SmsKey and never reads SmsUrl, so only mode 2 needs one.
  if (s.SmsMode == 2 && s.SmsUrl.isEmpty()) {
    ui::MsgBox("Enter API URL.", ui::Critical, "API URL");
    return false;
  }
  http::Result r;
  if (s.SmsMode == 1)
    r = phoneRequest(number, text);
  else if (s.SmsMode == 2)
    r = providerRequest(number, text, false);
  else
    return false;
  reportFailure(s.SmsMode, r);
  return r.ok();
}
