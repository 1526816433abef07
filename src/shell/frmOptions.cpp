/*
 * Builds the options window in code and ties each control to the shared options object that Opt()
 * returns. A click or edit goes straight into that object through a setter; its changed signal
 * brings ShowOptions, which copies the values back into the controls. Dirty edits are kept by the
 * save button or answered for when the window is closed with its own button, while the password,
 * the pictures and the default printer have their own buttons outside that save. One window is
 * kept for the run: "Close" only hides it, and an unload closes it and marks the options as
 * unloaded.
 */
#include "shell/frmOptions.h"
#include "core/Passwords.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Options.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"

namespace {

// Finds a control by its object name at any depth below w. The result is null when the name or the
// type does not fit, and most callers use it unchecked, so a name changed in Build must be changed
// in every lookup as well.
template <class W>
W* child(const QWidget* w, const char* name) {
  return w->findChild<W*>(QString::fromLatin1(name));
}

// Checks one option button; `on` false with none of its group chosen clears
// the group (a group may have no design chosen).
void setRadio(QRadioButton* b, bool on) {
  // A missing button is passed over, so a design without a button does no harm. A button already
  // in the wanted state is left alone: going from note 2 to note 0, checking Option17 makes Qt
  // clear Option19, and the later call for Option19 finds nothing to do.
  if (!b || b->isChecked() == on) return;
  if (on) {
    b->setChecked(true);
  } else {
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so the
    // exclusivity is lifted for the moment of clearing and then put back for the user's next
    // click.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
}

// The pictures of the background tiles, as the windows that tile their
// background draw them; 0 is no picture.
QPixmap tilePixmap(int no) {
  // Only 1 to 8 have a picture in the resources. Any other number, not just 0, falls through to a
  // plain white tile, so the caller gets a pixmap it can draw.
  if (no >= 1 && no <= 8) return QPixmap(QStringLiteral(":/tiles/tile%1.png").arg(no));
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  return pm;
}

// Indexed by the number of decimals: entry 2 is "125.23". There are five entries, so the index
// must stay within 0 to 4; a higher Options::kMaxDecimals needs a further entry here and a wider
// range for UpDown1.
const char* kExamples[] = {"Example:     125", "Example:     125.2", "Example:     125.23", "Example:     125.345",
                           "Example:     125.7643"};

// A QPointer turns null by itself when the window is deleted, so later calls build a new window
// instead of using a dead one.
QPointer<frmOptions> g_window;

// The decimals box takes one digit from 0 to 4, typed or pasted; anything
// else leaves it as it was. Emptied, it shows the number in effect again
// when it is left.
class DecimalsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // An empty box is Intermediate, so it can be cleared while typing, but hasAcceptableInput() is
  // false for it and the edit handler stores nothing. "12" is Invalid because of its length and
  // "x" because of its character, and the line edit then refuses the change.
  State validate(QString& text, int&) const override {
    if (text.isEmpty()) return Intermediate;
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0].unicode() <= '0' + Options::kMaxDecimals
               ? Acceptable
               : Invalid;
  }
  void fixup(QString& text) const override { text = Opt().DecimalPlaces(); }
};

}  // namespace

// Build must come first, since everything after it finds its controls by name. ShowOptions is
// called once by hand because the changed signal only reports later changes, and the dirty mark is
// cleared last so that filling the window does not count as an edit.
frmOptions::frmOptions(QWidget* parent) : QWidget(parent) {
  setObjectName("frmOptions");
  setWindowTitle("Options");
  Build();

  // The window's own part of the load; the options themselves are loaded
  // by Opt().
  Options& o = Opt();
  auto* list = child<QListWidget>(this, "List1");
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    if (!name.isEmpty()) list->addItem(name);
  // The printer the program is using goes before the system's default printer. If that name is not
  // among the installed ones, no row is selected here.
  const QString current =
      App().CurrentPrinterName.isEmpty() ? QPrinterInfo::defaultPrinterName() : App().CurrentPrinterName;
  const auto match = list->findItems(current, Qt::MatchExactly);
  if (!match.isEmpty()) list->setCurrentItem(match.first());
  // The order matters: ShowSignature takes the file path from the label that ShowPictureLabels
  // fills.
  ShowPictureLabels();
  ShowSignature();
  connect(&o, &Options::changed, this, &frmOptions::ShowOptions);
  ShowOptions();
  dirty_ = false;

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, &frmOptions::Timer1_Timer);
  timer1_->start();
}

// Creates the four filled tabs, an empty fifth and the bottom row. The handlers listen to clicked,
// textEdited and actionTriggered, which Qt sends for the user's actions and not for setChecked,
// setText or setValue. That is what lets ShowOptions refill the controls without writing back into
// the options; a handler on toggled or textChanged would break this.
void frmOptions::Build() {
  auto* outer = new QVBoxLayout(this);
  sst_ = new QTabWidget(this);
  sst_->setObjectName("SST");
  outer->addWidget(sst_, 1);

  // Every frame gets a vertical layout at once, because the helpers below add to g->layout() and
  // some callers cast it to QVBoxLayout. Radio buttons exclude each other by their common parent,
  // so each group of choices needs a frame of its own.
  auto frame = [](QWidget* parent, const char* caption) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    new QVBoxLayout(g);
    return g;
  };
  auto check = [this](QGroupBox* g, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), g);
    c->setObjectName(name);
    g->layout()->addWidget(c);
    return c;
  };
  auto radio = [](QGroupBox* g, const char* name, const char* caption) {
    auto* r = new QRadioButton(QString::fromUtf8(caption), g);
    r->setObjectName(name);
    g->layout()->addWidget(r);
    return r;
  };
  auto button = [](QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
  };
  auto image = [](QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(160, 80);
    l->setFrameShape(QFrame::Box);
    l->setScaledContents(true);
    return l;
  };
  // A spin control beside its box: the arrows change the number in the box.
  auto updown = [](QWidget* parent, const char* name, int max) {
    // A vertical scroll bar normally has its smallest value at the top; the inverted appearance
    // puts the largest there, as expected of a control that counts upwards.
    auto* s = new QScrollBar(Qt::Vertical, parent);
    s->setObjectName(name);
    s->setRange(0, max);
    s->setInvertedAppearance(true);
    s->setInvertedControls(true);
    s->setFixedHeight(24);
    return s;
  };
  // The setter is a pointer to an Options member that takes a bool. A new box of this sort needs
  // one line with flag here and one matching tick in ShowOptions, or it would not follow the
  // stored value.
  auto flag = [this](QCheckBox* c, auto setter) {
    connect(c, &QCheckBox::clicked, this, [this, setter](bool on) {
      (Opt().*setter)(on);
      SetDirty();
    });
  };
  // Qt sends clicked even when the button was already chosen, so clicking the current choice again
  // also runs the setter and marks the window dirty.
  auto choose = [this](QRadioButton* r, std::function<void()> act) {
    connect(r, &QRadioButton::clicked, this, [this, act] {
      act();
      SetDirty();
    });
  };

  // Each tab scrolls on a small screen, so that "Close" and "&Save Settings"
  // below the tabs stay in reach.
  // ---- Invoice
  auto* inv = new QWidget;
  auto* invGrid = new QGridLayout(inv);
  auto* appear = frame(inv, "Appearence");
  flag(check(appear, "Check2", "Allow Entry of double Item"), &Options::setAllowDoubleItem);
  flag(check(appear, "Check3", "Alert for Negative stock sale"), &Options::setAlertNegativeStock);
  flag(check(appear, "Check4", "Stop Sale of Bonus"), &Options::setStopBonusSale);
  flag(check(appear, "Check5", "Use Salesman in Invoice"), &Options::setUseSalesman);
  flag(check(appear, "Check6", "Use Medical Representative"), &Options::setUseMedRep);
  flag(check(appear, "Check7", "Print Shop Name and address as Invoice Heading"), &Options::setPrintShopHeading);
  flag(check(appear, "Check8", "Print Customer Previous Balance on invoice"), &Options::setPrintPrevBalance);
  flag(check(appear, "Check12", "Print Invoice Directly without view on the screen"), &Options::setPrintDirect);
  flag(check(appear, "Check13", "Update Profit during  Sale invoice editing"), &Options::setUpdateProfitOnEdit);
  flag(check(appear, "Check21", "Allow Sale of Bonus without Quantity"), &Options::setAllowBonusNoQty);
  flag(check(appear, "Check10", "Allow Decimals in Quantity and Bonus"), &Options::setAllowDecimalQty);
  flag(check(appear, "Check11", "Round the invoice total"), &Options::setRoundInvoiceTotal);
  invGrid->addWidget(appear, 0, 0, 3, 1);

  auto* warranty = frame(inv, "Warranty");
  const char* notes[][2] = {{"Option17", "&Do Not Print Note"}, {"Option18", "Print Note No.&1"},
                            {"Option19", "Print Note No.&2"}};
  // The index is the stored value: 0 prints no note, 1 and 2 are the note's number. ShowOptions
  // compares with the same three numbers, so the order of the rows must not change.
  for (int i = 0; i < 3; ++i) choose(radio(warranty, notes[i][0], notes[i][1]), [i] { Opt().setWarrantyNote(i); });
  invGrid->addWidget(warranty, 0, 1);

  auto* cash = frame(inv, "Cash Recovery");
  const char* recov[][2] = {{"Option20", "Always on Credit"}, {"Option21", "Always on Cash"},
                            {"Option22", "On Permission"}};
  // The cast counts from 1 here, unlike the printer kind and port below, which count from 0. The
  // first button, "Always on Credit", gives CashRecovery(1), so the rows must stay in the order of
  // the enum.
  for (int i = 0; i < 3; ++i)
    choose(radio(cash, recov[i][0], recov[i][1]), [i] { Opt().setCashRecovery(CashRecovery(i + 1)); });
  invGrid->addWidget(cash, 1, 1);

  auto* decimals = frame(inv, "Decimals");
  auto* decRow = new QHBoxLayout;
  decRow->addWidget(new QLabel("Decimals after point", decimals));
  auto* text1 = new QLineEdit(decimals);
  text1->setObjectName("Text1");
  text1->setMaximumWidth(40);
  text1->setValidator(new DecimalsValidator(text1));
  decRow->addWidget(text1);
  auto* upDown1 = updown(decimals, "UpDown1", 4);
  decRow->addWidget(upDown1);
  static_cast<QVBoxLayout*>(decimals->layout())->addLayout(decRow);
  auto* label2 = new QLabel(decimals);
  label2->setObjectName("Label2");
  decimals->layout()->addWidget(label2);
  // Only a number the box takes is in effect; an emptied box shows the
  // number in effect again when it is left.
  connect(text1, &QLineEdit::textEdited, this, [this, text1](const QString& t) {
    if (!text1->hasAcceptableInput()) return;
    Opt().setDecimalPlaces(t);
    SetDirty();
  });
  connect(upDown1, &QScrollBar::actionTriggered, this, [this, upDown1](int) {
    // the slider position is the value after the action
    const int v = upDown1->sliderPosition();
    // An action that moves the bar from 2 to 3 stores the text "3" and shows "125.345". The bar's
    // range of 0 to 4 keeps v inside kExamples.
    Opt().setDecimalPlaces(QString::number(v));
    child<QLabel>(this, "Label2")->setText(QString::fromUtf8(kExamples[v]));
    SetDirty();
  });
  invGrid->addWidget(decimals, 2, 1);

  // A picture frame: the image, the cache path (where shown) and "Browse".
  auto pictureFrame = [&](QWidget* parent, const char* caption, const char* img, const char* label,
                          const char* cmd, const char* cmdCaption, int infoRow) {
    // The label is optional: the monogram passes null and shows no path. The row number names the
    // picture for BrowsePicture, which casts it to options::Picture, so it must be a value of that
    // enum.
    auto* g = frame(parent, caption);
    g->layout()->addWidget(image(g, img));
    if (label) {
      auto* l = new QLabel(g);
      l->setObjectName(label);
      g->layout()->addWidget(l);
    }
    auto* b = button(g, cmd, cmdCaption);
    g->layout()->addWidget(b);
    // The row number is captured by value because Build has long returned when the button is
    // clicked. The enclosing lambda may capture by reference, since it is only called inside
    // Build.
    connect(b, &QPushButton::clicked, this, [this, infoRow] { BrowsePicture(infoRow); });
    return g;
  };
  invGrid->addWidget(pictureFrame(inv, "Signature", "ImgSig", "Label4", "Command4", "&Browse", 18), 0, 2);

  auto* profit = frame(inv, "Profit Security Password");
  auto* text6 = new QLineEdit(profit);
  text6->setObjectName("Text6");
  text6->setEchoMode(QLineEdit::Password);
  profit->layout()->addWidget(text6);
  auto* cmd8 = button(profit, "Command8", "Save");
  profit->layout()->addWidget(cmd8);
  // Stored at once, as a salted hash; the stored value is never shown.
  connect(cmd8, &QPushButton::clicked, this, [text6] {
    // Hashing and storing both stand inside the try, because an exception must not leave a Qt
    // slot. "Password Saved" therefore appears only once InfoSet has returned. Spaces around the
    // text are dropped before hashing, so a check against the hash has to drop them too.
    try {
      InfoSet(InfoCell::ProfitPassword, HashPassword(text6->text().trimmed()));
      ui::MsgBox("Password Saved", ui::Information, "Security");
    } catch (const std::exception& e) {
      ui::MsgBox(QString::fromStdString(e.what()), ui::Critical, "Security");
    }
  });
  invGrid->addWidget(profit, 1, 2);

  invGrid->addWidget(pictureFrame(inv, "End note Image", "ImgNote", "Label13", "Command10", "&Browse", 5), 2, 2);

  auto* tiles = frame(inv, "Invoice Form Backgroud Tiles");
  auto* tileRow = new QHBoxLayout;
  // Nine buttons, 0 being the white tile for no picture. A click sets only the pending number,
  // which ShowOptions draws enlarged in PicTile.
  for (int i = 0; i <= 8; ++i) {
    auto* t = new QToolButton(tiles);
    t->setObjectName(QStringLiteral("Picture%1").arg(i));
    t->setIcon(QIcon(tilePixmap(i)));
    t->setIconSize(QSize(24, 24));
    tileRow->addWidget(t);
    connect(t, &QToolButton::clicked, this, [this, i] {
      Opt().setPendingTileNo(i);
      SetDirty();
    });
  }
  static_cast<QVBoxLayout*>(tiles->layout())->addLayout(tileRow);
  auto* picTile = new QLabel(tiles);
  picTile->setObjectName("PicTile");
  picTile->setFixedSize(64, 64);
  picTile->setFrameShape(QFrame::Box);
  picTile->setScaledContents(true);
  tiles->layout()->addWidget(picTile);
  invGrid->addWidget(tiles, 3, 0, 1, 3);
  sst_->addTab(ui::Scrolled(inv), "Invoice");

  // ---- Purchase
  auto* pur = new QWidget;
  auto* purLayout = new QHBoxLayout(pur);
  auto* purAppear = frame(pur, "Appearence");
  choose(radio(purAppear, "Option23", "Detailed Form"),
         [] { Opt().setPurchaseFormStyle(PurchaseFormStyle::Detailed); });
  choose(radio(purAppear, "Option24", "Short Form"), [] { Opt().setPurchaseFormStyle(PurchaseFormStyle::Short); });
  purLayout->addWidget(purAppear);
  auto* purGeneral = frame(pur, "General");
  flag(check(purGeneral, "Check14", "Alert on duplicate item in purchase card"), &Options::setAlertDuplicatePurchItem);
  purLayout->addWidget(purGeneral);
  sst_->addTab(ui::Scrolled(pur), "Purchase");

  // ---- Printer
  auto* prt = new QWidget;
  auto* prtGrid = new QGridLayout(prt);
  auto* dest = frame(prt, "Select Printing Distination");
  const char* kinds[][2] = {{"Option1", "Dot Matrix Printer"}, {"Option2", "Laser Printer"},
                            {"Option3", "Thermal Printer"}};
  for (int i = 0; i < 3; ++i)
    choose(radio(dest, kinds[i][0], kinds[i][1]), [i] { Opt().setPrinterKind(PrinterKind(i)); });
  prtGrid->addWidget(dest, 0, 0);
  auto* port = frame(prt, "Port Selection");
  port->setObjectName("fraPort");
  const char* ports[][2] = {{"Option4", "LPT1"}, {"Option5", "LPT3"}, {"Option6", "USB"}};
  for (int i = 0; i < 3; ++i)
    choose(radio(port, ports[i][0], ports[i][1]), [i] { Opt().setDotMatrixPort(DotMatrixPort(i)); });
  prtGrid->addWidget(port, 1, 0);
  auto* loc = frame(prt, "Printer Location");
  loc->setObjectName("fraLocation");
  choose(radio(loc, "OpPL", "Print To Local"), [] { Opt().setPrintLocationRemote(false); });
  choose(radio(loc, "OpPl2", "Print To Remote "), [] { Opt().setPrintLocationRemote(true); });
  prtGrid->addWidget(loc, 2, 0);

  auto* dot = frame(prt, "Dot Matrix Printer");
  dot->setObjectName("fraDotMatrix");
  auto* laser = frame(prt, "Laser or any Printer");
  laser->setObjectName("fraLaser");
  auto* thermal = frame(prt, "Thermal Printer");
  thermal->setObjectName("fraThermal");
  // Laser designs in the order of their captions.
  for (int no : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24, 13, 14, 11, 25}) {
    // The result is used unchecked, so a number added to the list must have an entry among the
    // invoice designs.
    const InvoiceDesign* d = FindInvoiceDesign(no);
    // The design's kind decides its frame. As buttons exclude each other only within a frame, the
    // dot-matrix, laser and thermal kinds each keep a chosen design of their own, even while their
    // frame is hidden.
    QGroupBox* g = d->kind == PrinterKind::DotMatrix ? dot : d->kind == PrinterKind::Laser ? laser : thermal;
    choose(radio(g, d->control, d->caption), [no] { Opt().setInvoiceStyle(no); });
  }
  flag(check(dot, "Check1", "Bold Fonts"), &Options::setDotMatrixBold);
  auto* blankRow = new QHBoxLayout;
  blankRow->addWidget(new QLabel("Blank line space after invoice", dot));
  auto* text2 = new QLineEdit(dot);
  text2->setObjectName("Text2");
  text2->setReadOnly(true);  // changed only through its spin control
  text2->setMaximumWidth(40);
  blankRow->addWidget(text2);
  auto* upDown2 = updown(dot, "UpDown2", 15);
  blankRow->addWidget(upDown2);
  static_cast<QVBoxLayout*>(dot->layout())->addLayout(blankRow);
  connect(upDown2, &QScrollBar::actionTriggered, this, [this, upDown2](int) {
    // As with UpDown1, the slider position is read because value() still holds the old number when
    // this signal comes. Text2 is filled from the option in ShowOptions.
    Opt().setBlankLinesAfterInvoice(upDown2->sliderPosition());
    SetDirty();
  });
  // one place for the three design frames: only the chosen kind's is shown
  for (QGroupBox* g : {dot, laser, thermal}) prtGrid->addWidget(g, 0, 1, 3, 3);

  auto* endNote = frame(prt, "Invoice End Note (For Laser Printer Only)");
  auto* check18 = check(endNote, "Check18", "Use");
  connect(check18, &QCheckBox::clicked, this, [](bool on) { Opt().setUseEndNote(on); });
  auto* text7 = new QLineEdit(endNote);
  text7->setObjectName("Text7");
  endNote->layout()->addWidget(text7);
  connect(text7, &QLineEdit::textEdited, this, [this](const QString& t) {
    Opt().setEndNoteText(t);
    SetDirty();
  });
  prtGrid->addWidget(endNote, 3, 0, 1, 2);
  auto* installed = frame(prt, "Installed Printers");
  auto* list1 = new QListWidget(installed);
  list1->setObjectName("List1");
  installed->layout()->addWidget(list1);
  auto* cmd2 = button(installed, "Command2", "Set as Default");
  installed->layout()->addWidget(cmd2);
  connect(cmd2, &QPushButton::clicked, this, &frmOptions::Command2_Click);
  prtGrid->addWidget(installed, 3, 2, 1, 2);
  sst_->addTab(ui::Scrolled(prt), "Printer");

  // ---- General
  auto* gen = new QWidget;
  auto* genGrid = new QGridLayout(gen);
  auto* tax = frame(gen, "Advance Tax");
  // The rate is passed on as text at each edit. Command3_Click looks the boxes up as Text3 and
  // Text4 to check them before saving, so a further rate box must be added to its list too.
  auto taxRow = [&](const char* label, const char* name, void (Options::*setter)(const QString&)) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(label), tax));
    auto* box = new QLineEdit(tax);
    box->setObjectName(name);
    box->setMaximumWidth(60);
    AttachNumberBox(box, NumberBox::Percent);
    row->addWidget(box);
    row->addWidget(new QLabel("(%)", tax));
    static_cast<QVBoxLayout*>(tax->layout())->addLayout(row);
    connect(box, &QLineEdit::textEdited, this, [this, setter](const QString& t) {
      (Opt().*setter)(t);
      SetDirty();
    });
  };
  taxRow("Filer:", "Text3", &Options::setFilerTaxRate);
  taxRow("Non Filer:", "Text4", &Options::setNonFilerTaxRate);
  genGrid->addWidget(tax, 0, 0);
  auto* opts = frame(gen, "Options");
  // This box and the two below are connected without SetDirty, so clicking one of them does not by
  // itself raise the question about saving when the window is closed.
  connect(check(opts, "Check20", "Focus cursor in Qty in Sale and Purchase"), &QCheckBox::clicked, this,
          [](bool on) { Opt().setFocusQty(on); });
  connect(check(opts, "Check19", "Show Item Search on empty item Code"), &QCheckBox::clicked, this,
          [](bool on) { Opt().setSearchOnEmptyCode(on); });
  connect(check(opts, "Check9", "Item Search any where (No)"), &QCheckBox::clicked, this,
          [](bool on) { Opt().setItemSearchAnywhere(on); });
  // Not stored and read by no window.
  connect(check(opts, "Check57", "Use Mannual Date"), &QCheckBox::clicked, this, [this] { SetDirty(); });
  genGrid->addWidget(opts, 1, 0);
  auto* style = frame(gen, "Software Style");
  const char* styles[][2] = {{"Option27", "Distribution (Batch Expiry)"}, {"Option28", "Whole Sale"},
                             {"Option29", "Retail"}, {"Option30", "General Store"}};
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = radio(style, styles[i][0], styles[i][1]);
    // The styles count from 1, so the third button is style 3. That button is created and then
    // hidden, which keeps the numbering in step: "General Store" at index 3 still gives 4.
    choose(r, [i] { Opt().setSoftwareStyle(SoftwareStyle(i + 1)); });
    if (i == 2) r->hide();  // "Retail" is chosen only by a trade-style file holding "3"
  }
  genGrid->addWidget(style, 0, 1);
  genGrid->addWidget(pictureFrame(gen, "Monogram", "ImgMono", nullptr, "Command9", "Browse", 24), 1, 1);
  sst_->addTab(ui::Scrolled(gen), "General");

  // This empty page has index 4, after Invoice 0, Purchase 1, Printer 2 and General 3.
  // Form_Activate hides it by that number, so a tab put in before it means changing the index
  // there.
  sst_->addTab(new QWidget, "SMS");

  // ---- outside the tabs
  auto* bottom = new QHBoxLayout;
  auto* cmd1 = button(this, "Command1", "Close");
  connect(cmd1, &QPushButton::clicked, this, &frmOptions::Command1_Click);
  bottom->addWidget(cmd1);
  bottom->addStretch(1);
  frame16_ = frame(this, "");
  frame16_->setObjectName("Frame16");
  // Without this the frame would not paint its own background, and the colour that Timer1_Timer
  // puts in its palette would not show.
  frame16_->setAutoFillBackground(true);
  auto* cmd3 = button(frame16_, "Command3", "&Save Settings");
  frame16_->layout()->addWidget(cmd3);
  connect(cmd3, &QPushButton::clicked, this, &frmOptions::Command3_Click);
  bottom->addWidget(frame16_);
  outer->addLayout(bottom);
}

// Copies the whole state of the options into the controls, at the start and again at each changed
// signal, including one that comes while the user is typing. It must therefore stay free of calls
// to the setters.
void frmOptions::ShowOptions() {
  const Options& o = Opt();
  auto tick = [this](const char* name, bool on) { child<QCheckBox>(this, name)->setChecked(on); };
  auto pick = [this](const char* name, bool on) { setRadio(child<QRadioButton>(this, name), on); };

  tick("Check2", o.AllowDoubleItem());
  tick("Check3", o.AlertNegativeStock());
  tick("Check4", o.StopBonusSale());
  tick("Check5", o.UseSalesman());
  tick("Check6", o.UseMedRep());
  tick("Check7", o.PrintShopHeading());
  tick("Check8", o.PrintPrevBalance());
  tick("Check12", o.PrintDirect());
  tick("Check13", o.UpdateProfitOnEdit());
  tick("Check21", o.AllowBonusNoQty());
  child<QCheckBox>(this, "Check21")->setEnabled(o.AllowBonusNoQtyEnabled());
  tick("Check10", o.AllowDecimalQty());
  tick("Check11", o.RoundInvoiceTotal());
  pick("Option17", o.WarrantyNote() == 0);
  pick("Option18", o.WarrantyNote() == 1);
  pick("Option19", o.WarrantyNote() == 2);
  pick("Option20", o.cashRecovery() == CashRecovery::AlwaysOnCredit);
  pick("Option21", o.cashRecovery() == CashRecovery::AlwaysOnCash);
  pick("Option22", o.cashRecovery() == CashRecovery::OnPermission);
  auto* text1 = child<QLineEdit>(this, "Text1");
  // The text is set only when it differs, since setText would move the cursor to the end in the
  // middle of typing. The other boxes that can be typed in are treated the same way below.
  if (text1->text() != o.DecimalPlaces()) text1->setText(o.DecimalPlaces());
  const int dec = o.DecimalPlacesValue();
  child<QScrollBar>(this, "UpDown1")->setValue(dec);
  child<QLabel>(this, "Label2")->setText(QString::fromUtf8(kExamples[dec]));
  child<QLabel>(this, "PicTile")->setPixmap(tilePixmap(o.PendingTileNo()));

  pick("Option23", o.purchaseFormStyle() == PurchaseFormStyle::Detailed);
  pick("Option24", o.purchaseFormStyle() == PurchaseFormStyle::Short);
  child<QRadioButton>(this, "Option24")->setEnabled(o.ShortFormEnabled());
  tick("Check14", o.AlertDuplicatePurchItem());

  const PrinterKind kind = o.printerKind();
  pick("Option1", kind == PrinterKind::DotMatrix);
  pick("Option2", kind == PrinterKind::Laser);
  pick("Option3", kind == PrinterKind::Thermal);
  pick("Option4", o.dotMatrixPort() == DotMatrixPort::LPT1);
  pick("Option5", o.dotMatrixPort() == DotMatrixPort::LPT3);
  pick("Option6", o.dotMatrixPort() == DotMatrixPort::USB);
  pick("OpPL", !o.PrintLocationRemote());
  pick("OpPl2", o.PrintLocationRemote());
  // Only the chosen kind's designs are shown; port and location belong to
  // the dot-matrix kind.
  child<QGroupBox>(this, "fraDotMatrix")->setVisible(kind == PrinterKind::DotMatrix);
  child<QGroupBox>(this, "fraLaser")->setVisible(kind == PrinterKind::Laser);
  child<QGroupBox>(this, "fraThermal")->setVisible(kind == PrinterKind::Thermal);
  child<QGroupBox>(this, "fraPort")->setEnabled(kind == PrinterKind::DotMatrix);
  child<QGroupBox>(this, "fraLocation")->setEnabled(kind == PrinterKind::DotMatrix);
  // Each design is compared with the style stored for its own kind, so the hidden frames are kept
  // up to date as well. If a stored style matches no design of its kind, every button of that
  // frame is cleared, which is the case setRadio's clearing branch is for.
  for (const InvoiceDesign& d : InvoiceDesigns()) {
    const int chosen = d.kind == PrinterKind::DotMatrix ? o.DotMatrixStyle()
                       : d.kind == PrinterKind::Laser   ? o.LaserInvoiceStyle()
                                                        : o.ThermalStyle();
    pick(d.control, chosen == d.no);
  }
  tick("Check1", o.DotMatrixBold());
  child<QLineEdit>(this, "Text2")->setText(QString::number(o.BlankLinesAfterInvoice()));
  child<QScrollBar>(this, "UpDown2")->setValue(o.BlankLinesAfterInvoice());
  tick("Check18", o.UseEndNote());
  auto* text7 = child<QLineEdit>(this, "Text7");
  if (text7->text() != o.EndNoteText()) text7->setText(o.EndNoteText());

  auto* text3 = child<QLineEdit>(this, "Text3");
  if (text3->text() != o.FilerTaxRateText()) text3->setText(o.FilerTaxRateText());
  auto* text4 = child<QLineEdit>(this, "Text4");
  if (text4->text() != o.NonFilerTaxRateText()) text4->setText(o.NonFilerTaxRateText());
  tick("Check20", o.FocusQty());
  tick("Check19", o.SearchOnEmptyCode());
  tick("Check9", o.ItemSearchAnywhere());
  // The caption itself carries the answer, so it has to change together with the tick.
  child<QCheckBox>(this, "Check9")->setText(o.ItemSearchAnywhere() ? "Item Search any where (Yes)"
                                                                   : "Item Search any where (No)");
  pick("Option27", o.softwareStyle() == SoftwareStyle::Distribution);
  pick("Option28", o.softwareStyle() == SoftwareStyle::WholeSale);
  pick("Option29", o.softwareStyle() == SoftwareStyle::Retail);
  pick("Option30", o.softwareStyle() == SoftwareStyle::GeneralStore);
}

void frmOptions::ShowPictureLabels() {
  child<QLabel>(this, "Label4")->setText(InfoGet(InfoCell::SignaturePath));
  child<QLabel>(this, "Label13")->setText(InfoGet(InfoCell::EndNoteImagePath));
}

// The signature is drawn from the file whose path stands in Label4, not from stored bytes as the
// other two pictures are. An empty path or a missing file clears the image.
void frmOptions::ShowSignature() {
  auto* img = child<QLabel>(this, "ImgSig");
  const QString path = child<QLabel>(this, "Label4")->text();
  img->setPixmap(!path.isEmpty() && QFileInfo::exists(path) ? QPixmap(path) : QPixmap());
}

// With no stored bytes, or bytes that Qt cannot read as a picture, the pixmap stays null and the
// label is emptied, so an earlier picture does not remain.
void frmOptions::ShowStoredPicture(int infoRow, const char* image) {
  auto* img = child<QLabel>(this, image);
  QPixmap pm;
  const QByteArray bytes = options::StoredPicture(options::Picture(infoRow));
  if (!bytes.isEmpty()) pm.loadFromData(bytes);
  img->setPixmap(pm);
  img->setVisible(true);
}

// Runs when the sub window comes to the front, and is called directly by LoadOptionsHidden. It
// reads the two stored pictures afresh and starts with a clear dirty mark. Outside an MDI sub
// window the cast gives null and the window is not maximised.
void frmOptions::Form_Activate() {
  dirty_ = false;
  ShowStoredPicture(24, "ImgMono");
  ShowStoredPicture(5, "ImgNote");
  sst_->setTabVisible(4, false);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

// The dirty mark is polled once a second, so the save frame can turn red, or back to the normal
// button colour, up to a second after the change.
void frmOptions::Timer1_Timer() {
  QPalette p = frame16_->palette();
  p.setColor(QPalette::Window, dirty_ ? QColor(Qt::red) : palette().color(QPalette::Button));
  frame16_->setPalette(p);
}

// Returns false when a rate box is refused; nothing is saved then and the dirty mark stays.
// Command1_Click relies on this result to keep the window open.
bool frmOptions::Command3_Click() {
  // a rate past 100 percent is refused before anything is saved
  for (const char* rate : {"Text3", "Text4"})
    if (!TakeBoxNumber(child<QLineEdit>(this, rate))) return false;
  Opt().SaveSettings();
  dirty_ = false;
  return true;
}

// The edits are already in the shared options when this runs, so an answer other than Yes cannot
// simply hide the window: it goes through GeneralSettings() first. The window is hidden and not
// closed, so closeEvent does not run and the same window can be shown again.
void frmOptions::Command1_Click() {
  if (dirty_) {
    if (ui::MsgBox("Do you want to save the changes?", ui::YesNo | ui::Question, "Options") == ui::Yes) {
      if (!Command3_Click()) return;  // the window stays for the refused box
    } else
      Opt().GeneralSettings();
  }
  dirty_ = false;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->hide();
  else
    hide();
}

// With no row selected an empty name is passed on. The choice goes straight to SetDefaultPrinter
// and does not wait for "Save Settings".
void frmOptions::Command2_Click() {
  QListWidgetItem* item = child<QListWidget>(this, "List1")->currentItem();
  options::SetDefaultPrinter(item ? item->text() : QString());
}


// An empty file name means the dialog was cancelled, and nothing changes. Otherwise the file is
// handed to StorePicture, and the image is redrawn only if that reports success.
void frmOptions::BrowsePicture(int infoRow) {
  const QString file = ui::OpenFileName(QString(), "Graphics Files (*.bmp *.ico *.jpg *.gif *.png)");
  if (file.isEmpty()) return;
  const auto p = options::Picture(infoRow);
  const bool stored = options::StorePicture(p, file);
  if (p == options::Picture::EndNote) child<QLabel>(this, "Label13")->setText(options::CacheFile(p));
  // The label has to be set before ShowSignature is called below, which reads the path from it.
  if (p == options::Picture::Signature) child<QLabel>(this, "Label4")->setText(options::CacheFile(p));
  if (!stored) return;
  // The signature is redrawn from its file, the other two from their stored bytes. The pairing of
  // row and image, 24 with ImgMono and 5 with ImgNote, must agree with Form_Activate.
  if (p == options::Picture::Signature)
    ShowSignature();
  else
    ShowStoredPicture(infoRow, p == options::Picture::Logo ? "ImgMono" : "ImgNote");
}

void frmOptions::closeEvent(QCloseEvent* e) {
  // Only an unload closes the window ("Close" hides it): the options go
  // with it and are loaded afresh by the next reader.
  if (g_window == this) g_window = nullptr;
  options::MarkUnloaded();
  QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- the run's window

frmOptions* OptionsWindow(bool create) {
  // With create false this is only a lookup and gives null when no window exists. A new window
  // goes into the main window's MDI area, or stays a window of its own when there is no main
  // window.
  if (!g_window && create) {
    frmMD* md = frmMD::instance();
    g_window = new frmOptions;
    if (md) {
      QMdiSubWindow* sub = md->mdi()->addSubWindow(g_window);
      // No control box: the window is closed only with its "Close" button.
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      // g_window is the context object, so the connection ends when the window is deleted. The
      // inner test covers the time between closeEvent, which clears g_window, and the actual
      // deletion.
      QObject::connect(md->mdi(), &QMdiArea::subWindowActivated, g_window, [sub](QMdiSubWindow* active) {
        if (active == sub && g_window) g_window->Form_Activate();
      });
      // Qt does not show an explicitly hidden child along with its parent, so the window stays out
      // of sight until a caller shows it.
      sub->hide();
    }
  }
  return g_window;
}

// Starts the options and their window afresh without leaving the window on screen. The old state
// must go first, and Opt() is called before the window is built because the constructor fills its
// controls from it.
void LoadOptionsHidden() {
  UnloadOptions();
  Opt();
  frmOptions* w = OptionsWindow();
  // Shown once and hidden at once, so that its activation runs too.
  w->Form_Activate();
  // Form_Activate has just shown the sub window maximised, so it is the sub window that must be
  // hidden, not only the widget inside it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    sub->hide();
  else
    w->hide();
}

// The mark is also set here because there may be no window at all, and then no closeEvent would
// set it.
void UnloadOptions() {
  if (g_window) windows::unload(g_window.data());
  options::MarkUnloaded();
}
