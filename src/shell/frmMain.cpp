#include "shell/frmMain.h"

#include "core/DatabaseUpdate.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "core/BoardLoad.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/Commands.h"
#include "shell/TitleBand.h"
#include "shell/frmMD.h"

namespace {

// The frame's headings are bold.
QLabel* label(const QString& text, const char* name, QWidget* parent, int points) {
  return named::label(parent, name, text, points, true);
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
  setObjectName("frmMain");
  // No title of its own: maximised, it would be added to the main window's
  // caption, which carries the version and the printer.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  band_ = new TitleBand("Main Section", this);
  outer->addWidget(band_);

  // Background with the frame of buttons centred on it.
  auto* back = new QFrame(this);
  back->setObjectName("Image3");
  back->setStyleSheet("#Image3 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e8eef6, stop:1 #c5d3e6); }");
  auto* backLayout = new QGridLayout(back);
  auto* frame = new QFrame(back);
  frame->setObjectName("Frame2");
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setStyleSheet("#Frame2 { background: rgba(255,255,255,180); border: 1px solid #8aa0bf; border-radius: 6px; }"
                       "QPushButton { min-width: 190px; min-height: 46px; font-size: 11pt; font-weight: bold; }");
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(10);
  grid->addWidget(label("Main Section", "LbMain", frame, 12), 0, 0, 1, 2, Qt::AlignCenter);
  grid->addWidget(label("Detailed Section", "LbDetail", frame, 12), 0, 3, 1, 2, Qt::AlignCenter);
  auto* line = new QFrame(frame);
  line->setObjectName("Line1");
  line->setFrameShape(QFrame::VLine);
  grid->addWidget(line, 0, 2, 6, 1);

  // The buttons come from the command table, board rows in order: ten in
  // the left half, ten in the right half, then Close across the width.
  int n = 0;
  for (const Command& c : Commands()) {
    if (QLatin1String(c.place) != QLatin1String("frmMain")) continue;
    auto* b = new QPushButton(QString::fromUtf8(c.caption), frame);
    b->setObjectName(c.name);
    const Command* cmd = &c;
    connect(b, &QPushButton::clicked, this, [cmd] { RunCommand(*cmd); });
    if (n < 20) {
      const int half = n / 10, k = n % 10;
      grid->addWidget(b, 1 + k / 2, half * 3 + k % 2);
    } else {
      grid->addWidget(b, 6, 0, 1, 5);
    }
    b->setEnabled(CommandAvailable(c));
    ++n;
  }
  backLayout->addWidget(frame, 0, 0, Qt::AlignCenter);
  outer->addWidget(back, 1);

}

QPushButton* frmMain::button(int n) const {
  return findChild<QPushButton*>(QStringLiteral("LaVolpeButton%1").arg(n));
}

void frmMain::Timer1_Timer() { band_->tick(); }

bool frmMain::Form_Load() {
  try {
    board::Run();
    RunDatabaseUpdateIfPending();
    if (frmMD* md = frmMD::instance()) {
      md->SetMonthWiseAllowed(HasRight(SectProfitCost.SV));
      md->SetCaption(board::MainCaption());
    }
    board::StartBalanceRefresh(this);
    return true;
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Data Error");
    try {
      RunDatabaseUpdate();
    } catch (const std::exception&) {
      // the program ends either way
    }
    frmMD::EndProgram();
    return false;
  }
}

QLabel* frmMain::LbDate() const { return band_->date(); }
QLabel* frmMain::LbTime() const { return band_->time(); }
QTimer* frmMain::Timer1() const { return band_->timer(); }
