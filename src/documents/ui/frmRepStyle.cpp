/*
 * Builds a modal dialog with two options and turns the button pressed into an integer answer. Ask
 * makes the dialog, runs it and reads choice() once it has ended; whether the dialog was accepted
 * or rejected is not looked at.
 */
#include "documents/ui/frmRepStyle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/NamedWidgets.h"

namespace {

// The static sits inside the function, so it is built at the first use and then shared by Ask and
// setTestAnswer.
std::function<void(frmRepStyle&)>& testAnswer() {
  static std::function<void(frmRepStyle&)> f;
  return f;
}

}  // namespace

frmRepStyle::frmRepStyle(QWidget* parent) : QDialog(parent) {
  setObjectName("frmRepStyle");
  setWindowTitle("Report Stype");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* heading = new QLabel("Select Report  Style", this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  v->addWidget(heading);
  auto* frame = new QGroupBox(this);
  auto* fv = new QVBoxLayout(frame);
  Option1 = named::radio(frame, "Option1", "Full Page Report", true);
  Option2 = named::radio(frame, "Option2", "Thermal Printer Size Report");
  fv->addWidget(Option1);
  fv->addWidget(Option2);
  v->addWidget(frame);
  auto* h = new QHBoxLayout;
  Command1 = named::button(this, "Command1", "View Report");
  Command2 = named::button(this, "Command2", "Close");
  h->addStretch();
  h->addWidget(Command1);
  h->addWidget(Command2);
  v->addLayout(h);
  Command1->setDefault(true);

  connect(Command1, &QPushButton::clicked, this, [this] {
    choice_ = Option1->isChecked() ? kFullPage : kThermal;
    accept();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    // Set again because an earlier press of Command1 on the same dialog leaves 0 or 1 here.
    choice_ = kClosed;
    reject();
  });
}

int frmRepStyle::Ask(QWidget* owner) {
  frmRepStyle d(owner);
  if (testAnswer()) {
    // show() returns at once, so the function gets a visible dialog without a modal loop.
    d.show();
    testAnswer()(d);
  } else {
    d.exec();
  }
  return d.choice();
}

void frmRepStyle::setTestAnswer(std::function<void(frmRepStyle&)> answer) { testAnswer() = std::move(answer); }
