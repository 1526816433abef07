/*
 * Sends text messages to small local HTTP services and checks what arrives there, what the user is
 * shown and what is stored. The settings live in two places: Info rows 14 to 21, and the copies in
 * App() that LoadSmsSettings fills and the sending functions work from. The sending tests set the
 * copies directly, while the last two tests start from the rows. A ui::Script is created before
 * the calls whose message boxes are checked, since it records them.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Sms.h"
#include "core/WindowRegistry.h"
#include "platform/net/http.h"
#include "platform/ui/ui.h"
#include "support/TestDb.h"
#include "support/TinyHttp.h"

namespace {
// The & and the space would split or cut a form field sent unencoded, and the start s3cr reads the
// same encoded or not.
const QString kSecret = QStringLiteral("s3cr&t pass");

// The SMS settings are the Valu3 cells of Info rows 14 to 21.
class Sms : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Set again for each test, so the 300 ms that one test asks for does not carry over.
    http::setTimeoutMs(10000);
  }
  static void cell(int nbr, const QString& v) {
    db::exec(Query("UPDATE Info SET Valu3 = ? WHERE NBR = ?", {v, nbr}));
  }
  static QString cellText(int nbr) { return ValText(GetValue("Info", "Valu3", {"NBR = ?", {nbr}})); }
  // In mode 1 SmsKey holds the address of the phone gateway. SmsUrl is left alone, as this mode
  // does not use it.
  static void phoneMode(const QString& address) {
    App().SmsMode = 1;
    App().SmsUser = "admin";
    App().SmsPass = kSecret;
    App().SmsKey = address;
  }
  // In mode 2 the address is in SmsUrl and SmsKey holds the API token. Its + would arrive as a
  // space if it were not encoded.
  static void providerMode(const QString& url) {
    App().SmsMode = 2;
    App().SmsUser = "KORVANI";
    App().SmsPass = kSecret;
    App().SmsKey = "tok+en/1";
    App().SmsUrl = url;
  }
  // Port 0 lets the system pick a free port; closing the server then leaves an address where
  // connections are refused.
  static QString refusedAddress() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
  }
};
}  // namespace

TEST_F(Sms, PhoneGatewaySendsOneRequestWithEveryValueEncoded) {
  TinyHttp service;
  phoneMode(service.base());
  ui::Script script;
  SendSMS("03001234567", "a & b+1=2 %");
  ASSERT_EQ(service.requests().size(), 1);
  const auto& r = service.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/SendSMS");
  EXPECT_TRUE(r.body.isEmpty());
  EXPECT_EQ(r.names(r.query), QStringList({"username", "password", "phone", "message"}));
  EXPECT_EQ(r.field(r.query, "username"), "admin");
  EXPECT_EQ(r.field(r.query, "password"), kSecret);
  EXPECT_EQ(r.field(r.query, "phone"), "03001234567");
  EXPECT_EQ(r.field(r.query, "message"), "a & b+1=2 %");
  EXPECT_TRUE(script.shown().empty());
}

TEST_F(Sms, ProviderFormFieldsForSendCheckAndTest) {
  TinyHttp service;
  providerMode(service.base() + "/api/send");
  ui::Script script;
  // The trailing space is dropped and the leading 0 becomes 92, giving 923001234567.
  SendSMS("03001234567 ", "Bill 1,200 & thanks");
  // The check is a real send to a fixed number, told apart by an extra type field at the end.
  EXPECT_TRUE(CheckSmsServer(2, true));
  EXPECT_TRUE(SendTestSms("hello", "03111111111"));
  ASSERT_EQ(service.requests().size(), 3);
  for (const auto& r : service.requests()) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/send");
    EXPECT_TRUE(r.query.isEmpty());
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.field(r.body, "api_token"), "tok+en/1");
    EXPECT_EQ(r.field(r.body, "api_secret"), kSecret);
    EXPECT_EQ(r.field(r.body, "from"), "KORVANI");
  }
  const auto& sent = service.requests()[0];
  EXPECT_EQ(sent.names(sent.body), QStringList({"api_token", "api_secret", "message", "to", "from"}));
  EXPECT_EQ(sent.field(sent.body, "to"), "923001234567");
  EXPECT_EQ(sent.field(sent.body, "message"), "Bill 1,200 & thanks");
  const auto& check = service.requests()[1];
  EXPECT_EQ(check.field(check.body, "to"), "923000000000");
  EXPECT_EQ(check.field(check.body, "message"), "This is an API test SMS");
  EXPECT_EQ(check.names(check.body).last(), "type");
  EXPECT_EQ(check.field(check.body, "type"), "unicode");
  const auto& test = service.requests()[2];
  EXPECT_EQ(test.field(test.body, "to"), "03111111111");  // the test send keeps the number as typed
  EXPECT_FALSE(test.names(test.body).contains("type"));
  EXPECT_TRUE(script.shown().empty());
}

TEST_F(Sms, UnusableNumberOrBlockedModeSendsNothing) {
  TinyHttp service;
  struct Case { int mode; QString number; };
  // For mode 1 the bad numbers have a leading space, ten digits and twelve digits; for mode 2 a
  // wrong prefix and nothing at all. Modes 0 and 5 get a good number, so there the mode alone
  // stops the send.
  const Case cases[] = {{1, " 03001234567"}, {1, "0300123456"}, {1, "030012345678"}, {2, "04001234567"},
                        {2, ""},             {0, "03001234567"}, {5, "03001234567"}};
  ui::Script script;
  for (const Case& c : cases) {
    providerMode(service.base());
    // Both SmsKey and SmsUrl now point at the service, so a message let through by mistake in mode
    // 1 or 2 would be counted.
    App().SmsKey = service.base();
    App().SmsMode = c.mode;
    SendSMS(c.number, "x");
    EXPECT_EQ(service.requests().size(), 0) << c.mode << " " << c.number.toStdString();
  }
  EXPECT_TRUE(script.shown().empty());
  // Trailing spaces are accepted, while the leading one in the first case is not; ProviderNumber
  // strips both ends.
  EXPECT_TRUE(IsMobileForSMS("03001234567  "));
  EXPECT_EQ(ProviderNumber(" 03001234567 "), "923001234567");
}

TEST_F(Sms, FailuresShowTheirMessageQuicklyAndNeverTheCredentials) {
  TinyHttp silent(TinyHttp::Silent);
  TinyHttp dropping(TinyHttp::Drop);
  http::setTimeoutMs(300);
  struct Case {
    int mode;
    QString address;
    QString text, title;  // empty text: the failure's own text
  };
  const Case cases[] = {
      {1, silent.base(), "Server or Mobile is not connected.", "Server Error"},
      {2, silent.base(), "Server or Mobile is not connected.", "Server Error"},
      {1, refusedAddress(), "Server or Mobile is not connected.", "Server Error"},
      {1, "0", "SMS settings not configured", "Settings?"},
      {2, "0", "This option needs internet connection or SMS settings not configured properly", "Settings?"},
      {1, "ftp://127.0.0.1", "SMS settings not configured", "Settings?"},
      {1, dropping.base(), "", "SMS Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString() + " mode " + std::to_string(c.mode));
    if (c.mode == 1) phoneMode(c.address);
    else providerMode(c.address);
    ui::Script script;
    QElapsedTimer clock;
    clock.start();
    SendSMS("03001234567", "x");
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(script.shown().size(), 1u);
    const ui::Shown& s = script.shown()[0];
    if (!c.text.isEmpty()) EXPECT_EQ(s.text, c.text);
    else EXPECT_FALSE(s.text.isEmpty());
    EXPECT_EQ(s.title, c.title);
    EXPECT_EQ(s.icon(), unsigned(ui::Critical));
    // The phone gateway gets the password in its request address, so an error text that quotes the
    // address would give it away.
    EXPECT_FALSE(s.text.contains("s3cr")) << s.text.toStdString();
    EXPECT_FALSE(s.text.contains("tok")) << s.text.toStdString();
  }
  // One request for each of the two silent cases: a timeout is not followed by another try.
  EXPECT_EQ(silent.requests().size(), 2);

  // The check reports a gateway that cannot be reached with its own text,
  // and only when asked to.
  phoneMode(refusedAddress());
  ui::Script script;
  EXPECT_FALSE(CheckSmsServer(1, false));
  EXPECT_TRUE(script.shown().empty());
  EXPECT_FALSE(CheckSmsServer(1, true));
  ASSERT_NE(script.last(), nullptr);
  EXPECT_EQ(script.last()->title, "SMS Error");
  EXPECT_FALSE(script.last()->text.contains("s3cr"));
  // Blocked mode fails without a box, so the count stays at the one from the call before.
  EXPECT_FALSE(CheckSmsServer(0, true));
  EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(Sms, TestSendChecksTheCopiesInOrder) {
  struct Case {
    int mode;
    QString user, pass, key, url;
    QString text, title;
  };
  // Each row leaves one value blank and fills the others, so the message must name the blank one.
  // A user name of two spaces counts as blank.
  const Case cases[] = {
      {1, "  ", "p", "k", "u", "User Name is not specified.", "User Name"},
      {1, "u", "", "k", "u", "User password is not specified.", "User Password"},
      {2, "u", "p", "", "u", "Enter API/Port.", "API/Port"},
      {2, "u", "p", "k", "", "Enter API URL.", "API URL"},
  };
  for (const Case& c : cases) {
    App().SmsMode = c.mode;
    App().SmsUser = c.user;
    App().SmsPass = c.pass;
    App().SmsKey = c.key;
    App().SmsUrl = c.url;
    ui::Script script;
    EXPECT_FALSE(SendTestSms("hi", "03001234567"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last()->text, c.text);
    EXPECT_EQ(script.last()->title, c.title);
  }
}

TEST_F(Sms, LoadTakesTheCopiesOfTheStoredMode) {
  const QString cells[] = {"pu", "pp", "http://10.0.0.5:8080", "BRAND", "ap", "tok", "https://sms.example/api"};
  // Rows 15 to 17 hold the phone user, password and address; rows 18 to 21 the provider's brand,
  // password, token and URL. Mode 1 has no URL, so SmsUrl keeps what it had. Modes 0 and 7 set all
  // four copies to 0, while SmsMode keeps the stored number.
  for (int i = 0; i < 7; ++i) cell(15 + i, cells[i]);
  struct Case { QString mode; int smsMode; QStringList copies; };
  const Case cases[] = {
      {"1", 1, {"pu", "pp", "http://10.0.0.5:8080", "before"}},
      {"2", 2, {"BRAND", "ap", "tok", "https://sms.example/api"}},
      {"0", 0, {"0", "0", "0", "0"}},
      {"7", 7, {"0", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    App().SmsUrl = "before";
    cell(14, c.mode);
    LoadSmsSettings();
    EXPECT_EQ(App().SmsMode, c.smsMode);
    EXPECT_EQ(QStringList({App().SmsUser, App().SmsPass, App().SmsKey, App().SmsUrl}), c.copies) << c.smsMode;
  }
}

TEST_F(Sms, SettingsWindowStoresModeAndBoxesAndSendsTheTest) {
  TinyHttp service;
  // The rows are filled first because opening the window loads them into the copies.
  cell(14, "2");
  cell(18, "BRAND");
  cell(19, "pw");
  cell(20, "tok");
  cell(21, service.base());
  auto* w = windows::open("frmAPICon");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isModal());
  // Opening sends nothing: the provider's check would be a real message.
  EXPECT_EQ(service.requests().size(), 0);
  auto* opt3 = w->findChild<QRadioButton*>("Option3");
  EXPECT_TRUE(opt3->isChecked());
  EXPECT_EQ(w->findChild<QLineEdit*>("Text13")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w->findChild<QLineEdit*>("Text10")->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(w->findChild<QLineEdit*>("Text3")->isEnabled());
  EXPECT_EQ(App().SmsUser, "BRAND");

  // An option takes effect at once; "Block SMS" turns the copies to "0".
  w->findChild<QRadioButton*>("Option1")->click();
  EXPECT_EQ(cellText(14), "0");
  EXPECT_EQ(App().SmsKey, "0");
  EXPECT_FALSE(w->findChild<QPushButton*>("Command7")->isEnabled());
  EXPECT_TRUE(w->findChild<QLineEdit*>("Text15")->isEnabled());
  opt3->click();
  EXPECT_EQ(cellText(14), "2");

  ui::Script script;
  auto* brand = w->findChild<QLineEdit*>("Text12");
  brand->setText("  ");
  // Command2 saves. A brand of spaces is turned down before row 18 is touched, while the next one
  // is stored without its outer spaces.
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(script.last()->text, "Enter Brand Name please.");
  EXPECT_EQ(cellText(18), "BRAND");
  brand->setText(" NEW ");
  w->findChild<QLineEdit*>("Text15")->setText("");
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(script.last()->text, "API information Saved");
  EXPECT_EQ(cellText(18), "NEW");
  EXPECT_EQ(cellText(21), "");  // an empty API URL is stored
  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(script.last()->text, "Enter API URL.");

  // The empty URL was saved above, so the service's address has to be put back and saved before a
  // send can work.
  w->findChild<QLineEdit*>("Text15")->setText(service.base());
  w->findChild<QPushButton*>("Command2")->click();
  auto* number = w->findChild<QLineEdit*>("Text5");
  number->setText("0300123456");
  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(script.last()->text, "Enter Mobile Number in it proper format.");
  EXPECT_EQ(service.requests().size(), 0);
  number->setText("03007654321");
  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(script.last()->text, "SMS Sent.");
  ASSERT_EQ(service.requests().size(), 1);
  EXPECT_EQ(service.requests()[0].field(service.requests()[0].body, "from"), "NEW");

  // Command3 runs the server check, which sends a message of its own and brings the count to 2.
  w->findChild<QPushButton*>("Command3")->click();
  EXPECT_EQ(w->findChild<QLabel*>("LblStatus")->text(), "Server Connected");
  EXPECT_EQ(service.requests().size(), 2);
}
