/*
 * Runs the barcode label window, from finding items to showing the finished labels. Typing in a
 * slot's code box redraws its barcode and caption, and Enter looks the item up, filling the slot
 * at once or through a pick list shared by the three slots. The label settings are written as
 * their controls change, and LoadSettings puts them back once the controls exist. Command3_Click
 * gathers the slots and choices into one run, writes the labels and shows them in a report.
 */
#include "printing/frmBC.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "platform/report/Barcode.h"
#include "platform/report/Preview.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

namespace {

// The window built last; the destructor clears it, so current() gives null once that window is
// gone.
frmBC* g_bc = nullptr;

// The pick list's columns: without the profit right the cost is left out.
enum PickCol { PickCode = 1, PickName = 2 };

}  // namespace

void BarcodeLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // the 12 point barcode font of the preview, in this screen's pixels; a
  // code too long for the box shows no bars
  const double natural = report::code39Module(12) * logicalDpiX() / report::kTwipsPerInch;
  report::drawCode39(p, QRectF(rect()).adjusted(4, 3, -4, -3), text(), natural, 1);
}

frmBC* frmBC::current() { return g_bc; }

frmBC::frmBC(QWidget* parent) : QWidget(parent) {
  setObjectName("frmBC");
  setWindowTitle("Bar Code Generator");
  g_bc = this;

  Frm1 = named::widget<QFrame>(this, "Frm1");
  auto* main = new QGridLayout(Frm1);
  auto* settings = new QWidget(Frm1);
  buildSettings(settings);
  main->addWidget(settings, 0, 0);
  auto* slotsBox = new QWidget(Frm1);
  auto* slotsCol = new QVBoxLayout(slotsBox);
  slotsCol->addWidget(buildSlot(slotsBox, 0, "Text1", "Label4", "LBC1", "Label7", "Frame1", "Text2", "UpDown1"));
  slotsCol->addWidget(buildSlot(slotsBox, 1, "Text5", "Label9", "Lbc2", "Label8", "Frame4", "Text4", "UpDown2"));
  slotsCol->addWidget(buildSlot(slotsBox, 2, "Text7", "Label13", "Lbc3", "Label12", "Frame5", "Text6", "UpDown3"));
  main->addWidget(slotsBox, 1, 0);
  main->addWidget(buildPrintSelection(Frm1), 0, 1, 2, 1, Qt::AlignTop);

  // The pick list lies over the slots.
  Frame3 = named::widget<QFrame>(Frm1, "Frame3");
  Frame3->setFrameShape(QFrame::Box);
  MSG = named::widget<FlexGrid>(Frame3, "MSG");
  (new QVBoxLayout(Frame3))->addWidget(MSG);
  // Shares the grid cell of the slots, so showing and raising it covers them without moving the
  // layout.
  main->addWidget(Frame3, 1, 0);
  Frame3->hide();
  // Enter and Escape in the list are caught by this window's eventFilter, ahead of the grid's own
  // handling.
  MSG->installEventFilter(this);
  connect(MSG, &FlexGrid::cellDoubleClicked, this, [this](int row, int) {
    // Row 0 holds the column heads and is no item.
    if (row > 0) PickCurrent();
  });

  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(Frm1);
  row->addStretch();
  outer->addLayout(row);
  outer->addStretch();

  // Has to come last: it works through the controls built above, and their connections must exist
  // for the dependent parts to follow.
  LoadSettings();
}

// Clears the pointer only if it still names this window, so closing an older one does not lose a
// newer one.
frmBC::~frmBC() {
  if (g_bc == this) g_bc = nullptr;
}

void frmBC::buildSettings(QWidget* parent) {
  auto* grid = new QGridLayout(parent);
  Check1 = named::checkBox(parent, "Check1", "Print Business Name");
  Text3 = named::lineEdit(parent, "Text3");
  Check2 = named::checkBox(parent, "Check2", "Print Product Code");
  auto* choice = new QWidget(parent);
  auto* choiceRow = new QHBoxLayout(choice);
  choiceRow->setContentsMargins(0, 0, 0, 0);
  Option7 = named::radio(choice, "Option7", "Code", true);
  Option8 = named::radio(choice, "Option8", "Name");
  choiceRow->addWidget(Option7);
  choiceRow->addWidget(Option8);
  choiceRow->addStretch();
  Check3 = named::checkBox(parent, "Check3", "Print Price");
  grid->addWidget(Check1, 0, 0);
  grid->addWidget(Text3, 0, 1);
  grid->addWidget(Check2, 1, 0);
  grid->addWidget(choice, 1, 1);
  grid->addWidget(Check3, 2, 0);

  const std::pair<QCheckBox*, InfoCell> checks[] = {
      {Check1, InfoCell::LabelShowBusiness}, {Check2, InfoCell::LabelShowCode}, {Check3, InfoCell::LabelShowPrice}};
  // toggled also fires when the program changes a box, so loading a setting can write the same
  // value back. The cell is copied into the lambda by name because a structured binding cannot be
  // captured directly before C++20.
  for (auto [box, cell] : checks)
    connect(box, &QCheckBox::toggled, this, [this, cell = cell](bool on) { store(cell, on ? "1" : "0"); });
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
    Option7->setEnabled(on);
    Option8->setEnabled(on);
  });
  // A change of choice fires toggled on both buttons; acting only on the one switched on gives a
  // single write.
  connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
    if (on) store(InfoCell::LabelCaptionField, "1");
  });
  connect(Option8, &QRadioButton::toggled, this, [this](bool on) {
    if (on) store(InfoCell::LabelCaptionField, "0");
  });
  // Runs when the user leaves the box or presses Enter, not at each key. A blank name is not
  // stored, so the earlier one stays in Info and returns at the next load.
  connect(Text3, &QLineEdit::editingFinished, this, [this] {
    const QString t = Text3->text().trimmed();
    if (!t.isEmpty()) store(InfoCell::LabelBusinessName, t);
  });
}

// Builds one slot's controls under the given object names and records them in slots_[slot]; the
// other methods reach a slot's controls through that entry alone, so it must be complete before
// the signals are connected.
QWidget* frmBC::buildSlot(QWidget* parent, int slot, const char* code, const char* name, const char* bar,
                          const char* caption, const char* frame, const char* copies, const char* upDown) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  SlotWidgets& s = slots_[size_t(slot)];
  grid->addWidget(new QLabel("Item Code", box), 0, 0);
  grid->addWidget(new QLabel("Item Name", box), 1, 0);
  grid->addWidget(new QLabel("Bar Code", box), 2, 0);
  s.code = named::lineEdit(box, code);
  s.code->setMaxLength(20);
  s.code->setAlignment(Qt::AlignCenter);
  s.name = named::label(box, name, QString());
  s.barcode = named::widget<BarcodeLabel>(box, bar);
  s.barcode->setMinimumSize(260, 34);
  s.caption = named::label(box, caption, QString());
  grid->addWidget(s.code, 0, 1);
  grid->addWidget(s.name, 1, 1);
  grid->addWidget(s.barcode, 2, 1);
  grid->addWidget(s.caption, 3, 1);

  auto* print = named::widget<QGroupBox>(box, frame);
  print->setTitle("Print");
  auto* printRow = new QHBoxLayout(print);
  printRow->addWidget(new QLabel("Copies:", print));
  s.copies = named::lineEdit(print, copies);
  s.copies->setText("30");
  AttachNumberBox(s.copies, NumberBox::WholeQuantity);
  s.copies->setMaximumWidth(60);
  printRow->addWidget(s.copies);
  // The up-down control steps the copies by one.
  auto* steps = named::widget<QWidget>(print, upDown);
  auto* stepCol = new QVBoxLayout(steps);
  stepCol->setContentsMargins(0, 0, 0, 0);
  stepCol->setSpacing(0);
  for (int delta : {1, -1}) {
    auto* b = new QToolButton(steps);
    b->setObjectName(delta > 0 ? "Up" : "Down");
    b->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setFixedSize(18, 12);
    stepCol->addWidget(b);
    // The pointer to the box is copied because the lambda outlives this method's locals. A step
    // starts from the typed figure and stops at zero: 30 goes up to 31, and 0 stays 0 on a step
    // down.
    connect(b, &QToolButton::clicked, this, [edit = s.copies, delta] {
      edit->setText(QString::number(std::max<qint64>(0, WholeValue(Val(edit->text())) + delta)));
    });
  }
  printRow->addWidget(steps);
  grid->addWidget(print, 0, 2, 4, 1);

  // textChanged also fires on setText, so filling a slot from the search refreshes its barcode and
  // caption with no further call.
  connect(s.code, &QLineEdit::textChanged, this, [this, slot] { codeChanged(slot); });
  connect(s.code, &QLineEdit::returnPressed, this, [this, slot] { FindLabelItem(slot); });
  return box;
}

QWidget* frmBC::buildPrintSelection(QWidget* parent) {
  Frame2 = named::widget<QGroupBox>(parent, "Frame2");
  Frame2->setTitle("Print Selection");
  auto* col = new QVBoxLayout(Frame2);
  Option1 = named::radio(Frame2, "Option1", "1. Full Page large fonts", true);
  Option2 = named::radio(Frame2, "Option2", "2. Full Page small fonts");
  Option3 = named::radio(Frame2, "Option3", "3. Barcode Thermal Printer");
  Frame6 = named::widget<QGroupBox>(Frame2, "Frame6");
  auto* cols = new QVBoxLayout(Frame6);
  Option4 = named::radio(Frame6, "Option4", "1. Single Column printing");
  Option5 = named::radio(Frame6, "Option5", "2. Double Column printing", true);
  Option6 = named::radio(Frame6, "Option6", "3. Tripple Column printing");
  for (QRadioButton* o : {Option4, Option5, Option6}) cols->addWidget(o);
  // Hidden to match the starting mode, Option1; the mode handler below shows it when Option3 is
  // chosen.
  Frame6->hide();
  Command3 = named::button(Frame2, "Command3", "&Pint");
  Command1 = named::button(Frame2, "Command1", "&Close");
  for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option3, Frame6, Command3, Command1})
    col->addWidget(w);
  // Each set of options is a group of its own: the columns sit inside the
  // frame of the modes, and by themselves the modes would count them in, so
  // that a click on the chosen mode could take its choice away.
  const auto group = [this](std::initializer_list<QRadioButton*> set) {
    auto* g = new QButtonGroup(Frame2);
    for (QRadioButton* o : set) g->addButton(o);
  };
  group({Option1, Option2, Option3});
  group({Option4, Option5, Option6});

  const std::pair<QRadioButton*, const char*> modes[] = {{Option1, "1"}, {Option2, "2"}, {Option3, "3"}};
  for (auto [o, v] : modes)
    connect(o, &QRadioButton::toggled, this, [this, v = v](bool on) {
      // The button being switched off fires too and is ignored, so the stored mode is that of the
      // new choice.
      if (!on) return;
      store(InfoCell::LabelPrintMode, v);
      Frame6->setVisible(Option3->isChecked());
    });
  const std::pair<QRadioButton*, const char*> columns[] = {{Option4, "1"}, {Option5, "2"}, {Option6, "3"}};
  for (auto [o, v] : columns)
    connect(o, &QRadioButton::toggled, this, [this, v = v](bool on) {
      if (on) store(InfoCell::LabelColumns, v);
    });
  connect(Command3, &QPushButton::clicked, this, &frmBC::Command3_Click);
  connect(Command1, &QPushButton::clicked, this, &frmBC::Command1_Click);
  return Frame2;
}

// Restores the stored settings into the controls, falling back to the program's business name and
// the options checked at building.
void frmBC::LoadSettings() {
  // Each step goes on whatever the one before it met; a choice that changes
  // a control stores it again through the control.
  for (SlotWidgets& s : slots_) s.code->clear();
  QString heading = InfoGet(InfoCell::LabelBusinessName).toUpper();
  if (heading.trimmed().isEmpty()) heading = App().BusinessName;
  // setText does not fire editingFinished, so a fallback heading is shown but not written to Info.
  Text3->setText(heading);
  const std::pair<QCheckBox*, InfoCell> checks[] = {
      {Check1, InfoCell::LabelShowBusiness}, {Check2, InfoCell::LabelShowCode}, {Check3, InfoCell::LabelShowPrice}};
  for (auto [box, cell] : checks) box->setChecked(InfoNum(cell) == 1);
  // Set directly as well, because a box that was unticked and stays so fires no toggled signal,
  // and the two options would remain enabled.
  Option7->setEnabled(Check2->isChecked());
  Option8->setEnabled(Check2->isChecked());
  // Checks the option whose position, counted from 1, equals the stored number: 3 takes the third.
  // An empty cell or a number that fits none leaves the option checked at building.
  auto choose = [](InfoCell cell, std::initializer_list<QRadioButton*> options) {
    if (InfoIsEmpty(cell)) return;
    const double v = InfoNum(cell);
    int i = 1;
    for (QRadioButton* o : options)
      if (v == i++) o->setChecked(true);
  };
  choose(InfoCell::LabelPrintMode, {Option1, Option2, Option3});
  choose(InfoCell::LabelColumns, {Option4, Option5, Option6});
  (InfoNum(InfoCell::LabelCaptionField) == 1 && !InfoIsEmpty(InfoCell::LabelCaptionField) ? Option7 : Option8)
      ->setChecked(true);
}

// Catches the database error here because it is called from signal handlers, and Qt does not
// support exceptions thrown through its signal delivery.
void frmBC::store(InfoCell cell, const QString& value) {
  try {
    InfoSet(cell, value);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

// Runs at every change of the text, with one price lookup for a code that is not blank. The bars
// take the text as typed, while lookup and caption use it trimmed.
void frmBC::codeChanged(int slot) {
  SlotWidgets& s = slots_[size_t(slot)];
  s.barcode->setText(s.code->text());
  const QString code = s.code->text().trimmed();
  QString caption;
  if (!code.isEmpty()) {
    const double stp = ValNum(GetValue("Stock", "STP", {"Code = ?", {code}}));
    // Code A12 with a price of 45.5 reads "A12  Rs. 45.50"; without a price above zero the code
    // stands alone.
    caption = stp > 0 ? code + "  Rs. " + FixedFigure(stp, 2) : code;
  }
  s.caption->setMinimumWidth(s.barcode->width());
  s.caption->setText(caption);
}

void frmBC::FindLabelItem(int slot) {
  // Remembered for PickCurrent, which runs later, when the user chooses from the list, and is not
  // told the slot.
  searchSlot_ = slot;
  const QString typed = slots_[size_t(slot)].code->text();
  FillGrid(labels::LabelItems(typed, HasRight(SectProfitCost.SV)), MSG);
  // The head row is not counted: two rows in the grid mean one item found.
  const int found = MSG->rows() - 1;
  if (found <= 0) {
    // Nothing found clears the name of an earlier item but keeps the typed code, so it can be
    // corrected.
    slots_[size_t(slot)].name->clear();
  } else if (found == 1) {
    fillSlot(slot, MSG->textMatrix(1, PickCode), MSG->textMatrix(1, PickName));
  } else {
    Frame3->show();
    Frame3->raise();
    // The sixth column is there only when the cost was asked for, and its presence tells how many
    // widths to use. The loop stops at the shorter of grid and widths, so it cannot read past the
    // array.
    const bool cost = MSG->cols() > 5;
    const int widths[] = {500, 2000, 4500, 1000, 1000, 1000};
    for (int c = 0; c < MSG->cols() && c < (cost ? 6 : 5); ++c) MSG->setColWidth(c, widths[c]);
    // Placing the cursor on the first item lets Enter pick it straight away, and the list needs
    // the focus for its keys to reach eventFilter.
    MSG->setCell(1, PickCode);
    MSG->setFocus();
  }
}

void frmBC::fillSlot(int slot, const QString& code, const QString& name) {
  slots_[size_t(slot)].code->setText(code);
  slots_[size_t(slot)].name->setText(name);
  // Moves on to the next slot for quick entry: slot 0 leads to 1 and 1 to 2, while the last keeps
  // the focus where it is.
  if (slot < 2 && slots_[size_t(slot + 1)].code->isEnabled()) slots_[size_t(slot + 1)].code->setFocus();
}

void frmBC::PickCurrent() {
  const int r = MSG->row();
  // Guards against the head row and a cursor outside the list; the list then stays open.
  if (r < 1 || r >= MSG->rows()) return;
  fillSlot(searchSlot_, MSG->textMatrix(r, PickCode), MSG->textMatrix(r, PickName));
  Frame3->hide();
}

bool frmBC::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSG && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return is the main key and Enter the one on the number pad. Returning true ends the key
    // press here, so the grid does not act on it as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PickCurrent();
      return true;
    }
    if (key == Qt::Key_Escape) {
      // Leaves the slot as it was typed.
      Frame3->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmBC::Command3_Click() {
  labels::Run run;
  // The columns count only together with Option3; their choice is kept while hidden and has no
  // effect on the full page designs.
  if (Option1->isChecked()) run.design = labels::Design::FullPage;
  else if (Option2->isChecked()) run.design = labels::Design::SmallFonts;
  else if (Option3->isChecked() && Option4->isChecked()) run.design = labels::Design::ThermalSingle;
  else if (Option3->isChecked() && Option5->isChecked()) run.design = labels::Design::ThermalDouble;
  else if (Option3->isChecked() && Option6->isChecked()) run.design = labels::Design::ThermalTriple;
  else return;
  // All three copies boxes must pass before anything is written, and the texts are read only after
  // that. One refused figure stops the whole print, even if its slot has no code.
  for (const SlotWidgets& s : slots_)
    if (!TakeBoxNumber(s.copies)) return;
  for (size_t i = 0; i < slots_.size(); ++i) run.items[i] = {slots_[i].code->text(), slots_[i].copies->text()};
  run.caption = {Check2->isChecked(), Check3->isChecked(), Option7->isChecked()};
  try {
    // The labels are written before the rows for the report are asked for, and both steps use the
    // same design, so the order must stay.
    labels::WriteLabels(run);
    report::Layout layout =
        labels::LabelLayout(run.design, labels::LabelHeading(run.design, Text3->text()), Check1->isChecked());
    shown_ = ShowReport(std::move(layout), labels::LabelRows(run.design), false, false, false);
  } catch (const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    // Both error types carry their text as a QString, which is preferred to the plain bytes of
    // what().
    if (const auto* r = dynamic_cast<const labels::Refused*>(&e)) text = r->message();
    else if (const auto* d = dynamic_cast<const db::Error*>(&e)) text = d->message();
    // The single column design reports failures in a critical box titled Error; the others use the
    // plain message box.
    if (run.design == labels::Design::ThermalSingle) ui::MsgBox(text, ui::Critical, "Error");
    else ui::MsgBox(text);
  }
}

// Null before the first print, and again once the preview has been destroyed, since QPointer
// clears itself.
report::Preview* frmBC::ShownReport() const { return shown_; }

void frmBC::Command1_Click() { ui::CloseWindow(this); }
