/*
 * Edits the business's details and two warranty notes on two tabs that share one Save button. The
 * constructor only builds the widgets and wires the buttons; the boxes stay empty until Form_Load
 * is called to fill them from the stored values. Command2_Click writes back just the tab in front,
 * then reloads the company header, so edits on the other tab wait unsaved in their boxes.
 */
#include "shell/frmInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CompanyInfo.h"
#include "platform/db/database.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace {

using named::lineEdit;

// A note box of several lines that takes at most `limit` characters.
QPlainTextEdit* noteBox(QWidget* parent, const char* name, int limit) {
  auto* e = new QPlainTextEdit(parent);
  e->setObjectName(name);
  // QPlainTextEdit has no length limit of its own, so the text is cut after each change: with a
  // limit of 850, a paste that makes 900 characters keeps the first 850. Text set by Form_Load
  // passes through here too.
  QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, limit] {
    const QString t = e->toPlainText();
    if (t.size() <= limit) return;
    // Replacing the text emits textChanged again; the block keeps that from re-entering this
    // lambda. setPlainText also puts the cursor at the start, hence the move to the end.
    QSignalBlocker block(e);
    e->setPlainText(t.left(limit));
    e->moveCursor(QTextCursor::End);
  });
  return e;
}

// A required box left empty: the message, then the focus to the box.
bool missing(QLineEdit* box, const char* text, const char* title) {
  if (!box->text().trimmed().isEmpty()) return false;
  ui::MsgBox(text, ui::OkOnly | ui::Critical, title);
  box->setFocus();
  return true;
}

}  // namespace

frmInfo::frmInfo(QWidget* parent) : QWidget(parent) {
  setObjectName("frmInfo");
  setWindowTitle("Information");
  auto* v = new QVBoxLayout(this);
  tab_ = new QTabWidget(this);
  tab_->setObjectName("SSTab1");
  v->addWidget(tab_, 1);

  auto* company = new QWidget;
  auto* g = new QGridLayout(company);
  text2_ = lineEdit(company, "Text2");
  text3_ = lineEdit(company, "Text3");
  text4_ = lineEdit(company, "Text4");
  text5_ = lineEdit(company, "Text5");
  text1_ = lineEdit(company, "Text1");
  int row = 0;
  for (const auto& [caption, box] : {std::pair<const char*, QLineEdit*>{"Business Name:", text2_},
                                     {"Address:", text3_}, {"", text4_}, {"Contact:", text5_},
                                     {"Onwer Name:", text1_}}) {
    g->addWidget(new QLabel(caption, company), row, 0);
    g->addWidget(box, row++, 1);
  }
  // The loop leaves row at 5, the first empty row; it takes the spare height, so the boxes stay
  // together at the top.
  g->setRowStretch(row, 1);
  tab_->addTab(company, "&Company Information");

  auto* warranty = new QWidget;
  auto* w = new QVBoxLayout(warranty);
  text6_ = noteBox(warranty, "Text6", kNoteLength);
  text7_ = noteBox(warranty, "Text7", kNoteLength);
  w->addWidget(new QLabel("Warranty: No.1", warranty));
  w->addWidget(text6_);
  w->addWidget(new QLabel("Warranty: No.2", warranty));
  w->addWidget(text7_);
  tab_->addTab(warranty, "Warranty");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* save = new QPushButton("Save", this);
  save->setObjectName("Command2");
  auto* close = new QPushButton("Close", this);
  close->setObjectName("Command1");
  buttons->addWidget(save);
  buttons->addWidget(close);
  v->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &frmInfo::Command2_Click);
  connect(close, &QPushButton::clicked, this, &frmInfo::Command1_Click);
}

void frmInfo::Form_Load() {
  const CompanyDetails d = ReadCompanyDetails();
  text2_->setText(d.BusinessName);
  text3_->setText(d.BusinessAddress1);
  text4_->setText(d.BusinessAddress2);
  text5_->setText(d.BusinessContact);
  text1_->setText(d.OwnerName);
  text6_->setPlainText(ReadWarrantyNote(1));
  text7_->setPlainText(ReadWarrantyNote(2));
}

void frmInfo::Command2_Click() {
  try {
    // Index 1 is the Warranty tab only because it was added second; a tab inserted before it needs
    // a new number here.
    if (tab_->currentIndex() == 1) {
      SaveWarrantyNotes(text6_->toPlainText(), text7_->toPlainText());
    } else {
      if (missing(text1_, "Enter owner Name. Please", "Onwer Name")) return;
      if (missing(text2_, "Enter company Name. Please", "Company Name")) return;
      if (missing(text3_, "Enter address. Please", "Address")) return;
      // The values go in by position, not by box number: name, two address lines, contact, owner,
      // so Text1 comes last.
      SaveCompanyDetails({text2_->text(), text3_->text(), text4_->text(), text5_->text(), text1_->text()});
    }
    LoadCompanyHeader();
    ui::MsgBox("Saved", ui::OkOnly | ui::Information, "Save");
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical);
  }
}

void frmInfo::Command1_Click() {
  // In the workspace the parent is the window's frame, and closing that takes this widget along;
  // without a frame the widget closes itself.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}
