/*
 * Dialog that edits the SMS settings, checks the service and sends a test message. The radio
 * buttons give a mode of 0, 1 or 2, which decides what is enabled and which boxes Save requires.
 * Form_Load reads the stored settings into the widgets; from then on boxes() is the one way back
 * from widgets to an SmsSettings. Loading, changing the option and saving each hand that result to
 * SetSmsCopies. Choosing an option stores the mode at once, while the texts are stored only by
 * Save.
 */
#include "shell/frmAPICon.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/Sms.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace {
constexpr int kTestTextMax = 150;

QLineEdit* box(const char* name, QWidget* parent, bool masked = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  if (masked) e->setEchoMode(QLineEdit::Password);
  return e;
}
QPushButton* button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text box could
  // press one of them.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

frmAPICon::frmAPICon(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAPICon");
  setWindowTitle("API Setting");
  auto* layout = new QVBoxLayout(this);

  auto* modes = new QGroupBox(this);
  auto* modeRow = new QHBoxLayout(modes);
  Option1 = new QRadioButton("Block SMS", modes);
  Option1->setObjectName("Option1");
  Option2 = new QRadioButton("SMART Phone", modes);
  Option2->setObjectName("Option2");
  Option3 = new QRadioButton("Network Provider API", modes);
  Option3->setObjectName("Option3");
  // The three share one parent, which makes them mutually exclusive: checking one unchecks the
  // others.
  for (QRadioButton* o : {Option1, Option2, Option3}) modeRow->addWidget(o);
  Option1->setChecked(true);
  layout->addWidget(modes);

  auto* settings = new QHBoxLayout;
  auto* phone = new QGroupBox("SMART Phone", this);
  auto* phoneForm = new QFormLayout(phone);
  Text3 = box("Text3", phone);
  Text10 = box("Text10", phone, true);
  Text11 = box("Text11", phone);
  phoneForm->addRow("User Name:", Text3);
  phoneForm->addRow("Password:", Text10);
  phoneForm->addRow("IP Address:", Text11);
  settings->addWidget(phone);
  auto* api = new QGroupBox("Network Provider API", this);
  auto* apiForm = new QFormLayout(api);
  Text12 = box("Text12", api);
  Text13 = box("Text13", api, true);
  Text14 = box("Text14", api);
  Text15 = box("Text15", api);
  apiForm->addRow("Brand Name:", Text12);
  apiForm->addRow("Password:", Text13);
  apiForm->addRow("API Text:", Text14);
  apiForm->addRow("API URL:", Text15);
  settings->addWidget(api);
  layout->addLayout(settings);

  auto* buttons = new QHBoxLayout;
  Command3 = button("Command3", "Check", this);
  LblStatus = new QLabel(this);
  LblStatus->setObjectName("LblStatus");
  LblStatus->setAutoFillBackground(true);
  LblStatus->setMinimumWidth(160);
  LblStatus->setAlignment(Qt::AlignCenter);
  Command2 = button("Command2", "Save", this);
  Command1 = button("Command1", "Close", this);
  buttons->addWidget(Command3);
  buttons->addWidget(LblStatus);
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  layout->addLayout(buttons);

  auto* test = new QGroupBox(this);
  auto* testGrid = new QGridLayout(test);
  Text4 = new QPlainTextEdit(test);
  Text4->setObjectName("Text4");
  Text4->setLayoutDirection(Qt::RightToLeft);
  Text4->setPlainText("This is a test message.\nKorvani SMS");
  Text4->setMaximumHeight(70);
  Text5 = box("Text5", test);
  Text5->setMaxLength(11);
  Text5->setText("03001234567");
  Command7 = button("Command7", "Send SMS for Testing", test);
  testGrid->addWidget(new QLabel("Send Text ", test), 0, 0);
  testGrid->addWidget(Text4, 0, 1);
  testGrid->addWidget(new QLabel("To mobile #", test), 1, 0);
  testGrid->addWidget(Text5, 1, 1);
  testGrid->addWidget(Command7, 2, 1);
  layout->addWidget(test);

  // A multi-line box has no length limit of its own.
  connect(Text4, &QPlainTextEdit::textChanged, this, [this] {
    // setPlainText emits textChanged again, so this handler re-enters itself once. With 200
    // characters pasted, the first pass cuts to 150 and the nested pass finds 150 > 150 false and
    // stops. Text is dropped from the end, wherever the paste went in. The cursor is moved because
    // setPlainText puts it back at the start.
    const QString t = Text4->toPlainText();
    if (t.length() > kTestTextMax) {
      Text4->setPlainText(t.left(kTestTextMax));
      Text4->moveCursor(QTextCursor::End);
    }
  });
  // Uses clicked, not toggled: setChecked in Form_Load emits no clicked, so loading the dialog
  // does not write the mode back to the store.
  connect(Option1, &QRadioButton::clicked, this, [this] { OptionClick(0); });
  connect(Option2, &QRadioButton::clicked, this, [this] { OptionClick(1); });
  connect(Option3, &QRadioButton::clicked, this, [this] { OptionClick(2); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::close);
  connect(Command2, &QPushButton::clicked, this, &frmAPICon::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmAPICon::Command3_Click);
  connect(Command7, &QPushButton::clicked, this, &frmAPICon::Command7_Click);

  // Must come last, since loading touches the boxes, the radio buttons, Command3, Command7 and
  // LblStatus.
  Form_Load();
}

// Option2 is mode 1 and Option3 is mode 2; anything else counts as mode 0, the choice of Option1.
int frmAPICon::selectedMode() const { return Option2->isChecked() ? 1 : Option3->isChecked() ? 2 : 0; }

// Reads all the boxes, whatever the mode, so the settings of the mode not in use are kept too.
// Blanks at both ends are cut, from the passwords as well.
SmsSettings frmAPICon::boxes() const {
  SmsSettings s;
  s.mode = selectedMode();
  s.phoneUser = Text3->text().trimmed();
  s.phonePassword = Text10->text().trimmed();
  s.phoneIP = Text11->text().trimmed();
  s.brandName = Text12->text().trimmed();
  s.apiPassword = Text13->text().trimmed();
  s.apiText = Text14->text().trimmed();
  s.apiUrl = Text15->text().trimmed();
  return s;
}

// Disabling a box keeps its text, so switching modes back and forth loses nothing typed. Mode 0
// turns off both the check and the test send.
void frmAPICon::setModeControls(int mode) {
  for (QLineEdit* e : {Text3, Text10, Text11}) e->setEnabled(mode == 1);
  for (QLineEdit* e : {Text12, Text13, Text14}) e->setEnabled(mode == 2);
  Command3->setEnabled(mode != 0);
  Command7->setEnabled(mode != 0);
}

void frmAPICon::showServerState(bool connected) {
  LblStatus->setText(connected ? "Server Connected" : "Server Not Connected");
  QPalette p = LblStatus->palette();
  // The Window colour shows only because LblStatus has autoFillBackground set in the constructor.
  p.setColor(QPalette::Window, connected ? QColor(0, 192, 0) : QColor(192, 64, 0));
  LblStatus->setPalette(p);
}

void frmAPICon::Form_Load() {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    // The size must be settled before centring, as width() and height() are not yet those of the
    // finished layout. On a 1920 wide available area a 600 wide dialog starts (1920 - 600) / 2 =
    // 660 from its left edge.
    adjustSize();
    const QRect g = s->availableGeometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  const SmsSettings stored = ReadSmsSettings();
  // A stored mode other than 1 or 2 falls back to 0; a stored 7, for example, selects Option1.
  const int mode = (stored.mode == 1 || stored.mode == 2) ? stored.mode : 0;
  (mode == 1 ? Option2 : mode == 2 ? Option3 : Option1)->setChecked(true);
  Text3->setText(stored.phoneUser);
  Text10->setText(stored.phonePassword);
  Text11->setText(stored.phoneIP);
  Text12->setText(stored.brandName);
  Text13->setText(stored.apiPassword);
  Text14->setText(stored.apiText);
  Text15->setText(stored.apiUrl);
  setModeControls(mode);
  // Runs after the widgets are filled because boxes() reads them back; the copies therefore hold
  // trimmed texts and the corrected mode, not the raw stored values.
  SetSmsCopies(boxes());
  // The gateway check sends no message, so it runs at once; the provider's
  // check is a real SMS and goes only when "Check" is pressed.
  if (mode == 1) showServerState(CheckSmsServer(1, false));
}

// Stores the new mode without waiting for Save. If the write fails, the error is shown and the
// controls and copies still follow the option now selected.
void frmAPICon::OptionClick(int mode) {
  try {
    SaveSmsMode(mode);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical);
  }
  setModeControls(mode);
  SetSmsCopies(boxes());
}

void frmAPICon::Command2_Click() {
  struct Required {
    QLineEdit* box;
    const char* message;
    const char* title;
  };
  // Only the boxes of the selected mode are required. Mode 0 leaves the list empty, so the loop is
  // skipped and the settings are saved directly. In the other modes the first box that is empty or
  // holds only blanks gets the message and the focus, and nothing is written.
  const int mode = selectedMode();
  std::vector<Required> required;
  if (mode == 1)
    required = {{Text3, "Enter User Name please.", "User Name"},
                {Text10, "Enter User Password please.", "User Password"},
                {Text11, "Enter Mobile API/Port please.", "API/ Port"}};
  else if (mode == 2)
    required = {{Text12, "Enter Brand Name please.", "Brand Name"},
                {Text13, "Enter User Password please.", "User Password"},
                {Text14, "Enter Mobile API text please.", "API Text"}};
  for (const Required& r : required)
    if (r.box->text().trimmed().isEmpty()) {
      ui::MsgBox(r.message, ui::Critical, r.title);
      r.box->setFocus();
      return;
    }
  try {
    const SmsSettings s = boxes();
    SaveSmsSettings(s);
    // An exception from SaveSmsSettings skips this line, so the copies change only after the write
    // went through.
    SetSmsCopies(s);
    ui::MsgBox("API information Saved", ui::Information, "Saved");
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical);
  }
}

// Takes the mode from the application state, not from the radio buttons.
void frmAPICon::Command3_Click() { showServerState(CheckSmsServer(App().SmsMode, true)); }

void frmAPICon::Command7_Click() {
  if (Text4->toPlainText().trimmed().isEmpty()) {
    ui::MsgBox("Enter messgae to send.", ui::Critical, "Message");
    Text4->setFocus();
    return;
  }
  // The 11 character limit of the box caps only the length; whether the number is usable is
  // decided here, before anything is sent.
  if (!IsMobileForSMS(Text5->text())) {
    ui::MsgBox("Enter Mobile Number in it proper format.", ui::Critical, "Mobile No");
    Text5->setFocus();
    return;
  }
  // Catches std::exception so that a failed send ends in a message box; an exception must not
  // escape from a slot into Qt's event loop.
  try {
    if (SendTestSms(Text4->toPlainText(), Text5->text())) ui::MsgBox("SMS Sent.", ui::Information, "SMS Sent");
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromStdString(e.what()), ui::Critical, "Connection Error");
  }
}
