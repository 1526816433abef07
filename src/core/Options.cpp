/*
 * Keeps the program's options in one object and moves them between memory, four small text files
 * and the settings table Info. Opt() creates that object on first use and loads it: design values
 * first, then the files, then the Info cells. Setters change memory and emit changed(); four of
 * them also write their Info cell at once, while the rest wait for SaveSettings, which commits
 * Info before it writes the files. The values in inEffect_ move on a load or save, not when a
 * setter runs. The functions at the end copy pictures between Info and their cache files, and set
 * the user's default printer through a command.
 */
#include "core/Options.h"
#include "core/DefaultPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/AppState.h"
#include "core/MachineFiles.h"
#include "core/Startup.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/TextValues.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"

namespace {

const QString kPrtSet = QStringLiteral("VSS/PrtSet.mmc");
const QString kOpGen = QStringLiteral("VSS/OpGen.mmc");
const QString kOpMisc = QStringLiteral("VSS/OpMisc.mmc");
const QString kSoftwr = QStringLiteral("VSS/Softwr.mmc");

// Two spellings of a switch are in use: Y/N in OpGen.mmc, 1/0 in PrtSet.mmc and the Info cells.
// ReadFiles compares with a capital "Y", so the spelling written here is part of the file format.
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
QString oneZero(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// The number of a design is what PrtSet.mmc stores, so it has to stay with its design. It is not
// the number in the caption: design 12 is captioned "7- Half Paper (4 inches)". The numbers of a
// kind need not be adjacent either, as thermal has 11, 13, 14 and 25.
const std::vector<InvoiceDesign>& InvoiceDesigns() {
  using K = PrinterKind;
  // Built once and kept for the whole run, which is why FindInvoiceDesign can hand out pointers
  // into it.
  static const std::vector<InvoiceDesign> designs = {
      {1, "Option7", "1- Samll fonts with details fields", K::DotMatrix},
      {2, "Option8", "2- Samll fonts stylish with less details", K::DotMatrix},
      {3, "Option9", "3- Large fonts with tracing lines", K::DotMatrix},
      {4, "Option10", "4- Large fonts  General Style", K::DotMatrix},
      {5, "Option11", "5- Samll fonts  using Half Paper", K::DotMatrix},
      {6, "Option12", "1- General Simple Styles (Warranty Adjucent)", K::Laser},
      {7, "Option13", "2- General Simple Styles (Warranty at the Paper end)", K::Laser},
      {8, "Option14", "3- General with Quantity and Bonus in the Start", K::Laser},
      {9, "Option15", "4- Company wise Products Separated by Company", K::Laser},
      {10, "Option25", "5- Company wise Products Adjuscent", K::Laser},
      {11, "Option16", "General Store 2 inch Paper", K::Thermal},
      {12, "Option26", "7- Half Paper (4 inches)", K::Laser},
      {13, "Option31", "Smallest Size (1.5 inch Paper)", K::Thermal},
      {14, "Option32", "Normal 2 inch Paper", K::Thermal},
      {15, "Option33", "8- Half Paper New 4x5 inches", K::Laser},
      {16, "Option34", "6- Batch Products Adjuscent (No Expiry Date)", K::Laser},
      {17, "Option35", "9- Half Paper Special 4x5 inches", K::Laser},
      {18, "Option36", "10- Half Paper VR", K::Laser},
      {19, "Option37", "11- Full Page (SNo,Qty,Bon,Name..)", K::Laser},
      {20, "Option38", "12- Half Paper VR2", K::Laser},
      {21, "Option39", "13-  Invoice with Ref#", K::Laser},
      {22, "Option40", "14-  Invoice with Special Addition", K::Laser},
      {23, "Option41", "15-  VR3 (Full)", K::Laser},
      {24, "Option44", "16-  Inv#6 with NO code and batch", K::Laser},
      {25, "Option45", "Normal 2 inch Paper New", K::Thermal},
  };
  return designs;
}

const InvoiceDesign* FindInvoiceDesign(int no) {
  for (const InvoiceDesign& d : InvoiceDesigns())
    if (d.no == no) return &d;
  return nullptr;
}

// ---------------------------------------------------------------- values

Options::Options() { setObjectName(QStringLiteral("Options")); }

// An equal value returns without a signal. A listener that writes the shown value back from its
// changed() handler therefore ends there instead of looping.
template <class T>
void Options::assign(T& field, const T& value) {
  if (field == value) return;
  field = value;
  emit changed();
}

namespace {
// The decimals after the point are 0 to 4: a text that is no such number
// reads as the nearest of them, so the text kept is the number in effect.
QString boundedDecimals(const QString& text) {
  // The limit is applied before the conversion to int, so a huge number cannot overflow it. "7"
  // gives "4", "-1" gives "0", and a fraction is cut, so "2.7" gives "2".
  const double n = Val(text);
  return QString::number(std::isfinite(n) && n > 0 ? int(std::min(n, double(Options::kMaxDecimals))) : 0);
}
}  // namespace

// The conversion cannot fail, because the text is either the literal "2" or came out of
// boundedDecimals.
int Options::DecimalPlacesValue() const { return decimalPlaces_.toInt(); }

QString Options::DecFmt() const { return QStringLiteral("0.") + QString(inEffect_.decLen, QChar('0')); }

// Each printer kind remembers its own design. With laser design 6 and thermal design 13, switching
// the kind from Laser to Thermal changes the result from 6 to 13, and switching back gives 6
// again.
int Options::InvoiceStyleNo() const {
  switch (printerKind_) {
    case PrinterKind::DotMatrix: return dotMatrixStyle_;
    case PrinterKind::Laser: return laserStyle_;
    case PrinterKind::Thermal: return thermalStyle_;
  }
  return 0;
}

void Options::setAllowDoubleItem(bool on) { assign(allowDoubleItem_, on); }
void Options::setAlertNegativeStock(bool on) { assign(alertNegativeStock_, on); }
void Options::setStopBonusSale(bool on) {
  // Written out instead of using assign because two fields may change under one signal; a listener
  // then sees both already settled. Turning the option off again does not bring allowBonusNoQty_
  // back.
  if (stopBonusSale_ == on) return;
  stopBonusSale_ = on;
  // Bonus without quantity makes no sense while bonus sales are stopped.
  if (on) allowBonusNoQty_ = false;
  emit changed();
}
void Options::setUseSalesman(bool on) { assign(useSalesman_, on); }
void Options::setUseMedRep(bool on) { assign(useMedRep_, on); }
void Options::setPrintShopHeading(bool on) { assign(printShopHeading_, on); }
void Options::setPrintPrevBalance(bool on) { assign(printPrevBalance_, on); }
void Options::setPrintDirect(bool on) { assign(printDirect_, on); }
void Options::setUpdateProfitOnEdit(bool on) { assign(updateProfitOnEdit_, on); }
void Options::setAllowBonusNoQty(bool on) { assign(allowBonusNoQty_, on); }
// Notes 0 and 1 are kept and every other number becomes 2, the same rule ReadFiles applies to the
// stored line.
void Options::setWarrantyNote(int note) { assign(warrantyNote_, note == 0 || note == 1 ? note : 2); }
void Options::setCashRecovery(CashRecovery c) { assign(cashRecovery_, c); }
void Options::setDecimalPlaces(const QString& text) { assign(decimalPlaces_, boundedDecimals(text)); }
void Options::setAllowDecimalQty(bool on) { assign(allowDecimalQty_, on); }
void Options::setRoundInvoiceTotal(bool on) { assign(roundInvoiceTotal_, on); }
void Options::setPendingTileNo(int tile) {
  // A tile outside 0 to 8 is ignored: the earlier choice stays and no signal goes out.
  if (tile >= 0 && tile <= 8) assign(pendingTileNo_, tile);
}
void Options::setPurchaseFormStyle(PurchaseFormStyle s) { assign(purchaseFormStyle_, s); }
void Options::setAlertDuplicatePurchItem(bool on) { assign(alertDuplicatePurchItem_, on); }
void Options::setPrinterKind(PrinterKind k) { assign(printerKind_, k); }
void Options::setDotMatrixPort(DotMatrixPort p) { assign(dotMatrixPort_, p); }
void Options::setPrintLocationRemote(bool remote) { assign(printRemote_, remote); }
// The group comes from the design, not from the chosen printer kind. Setting 12 while the kind is
// DotMatrix changes laserStyle_ only, and InvoiceStyleNo() still gives the dot matrix design. An
// unknown number leaves all three groups as they were.
void Options::setInvoiceStyle(int no) {
  const InvoiceDesign* d = FindInvoiceDesign(no);
  if (!d) return;
  switch (d->kind) {
    case PrinterKind::DotMatrix: assign(dotMatrixStyle_, no); break;
    case PrinterKind::Laser: assign(laserStyle_, no); break;
    case PrinterKind::Thermal: assign(thermalStyle_, no); break;
  }
}
void Options::setDotMatrixBold(bool on) { assign(dotMatrixBold_, on); }
void Options::setBlankLinesAfterInvoice(int lines) {
  if (lines >= 0 && lines <= 255) assign(blankLines_, lines);
}
void Options::setEndNoteText(const QString& text) { assign(endNoteText_, text); }
void Options::setFilerTaxRate(const QString& text) { assign(filerTaxRate_, text); }
void Options::setNonFilerTaxRate(const QString& text) { assign(nonFilerTaxRate_, text); }
// The purchase form is set directly rather than through its setter, so that both changes share one
// signal. WholeSale and Retail keep the form already chosen. Batch mode and shortFormEnabled_ are
// not touched here; they follow on saving, in ApplySoftwareStyleState.
void Options::setSoftwareStyle(SoftwareStyle s) {
  if (softwareStyle_ == s) return;
  softwareStyle_ = s;
  // Batch and expiry need the detailed purchase; a general store buys in
  // the short layout.
  if (s == SoftwareStyle::Distribution) purchaseFormStyle_ = PurchaseFormStyle::Detailed;
  if (s == SoftwareStyle::GeneralStore) purchaseFormStyle_ = PurchaseFormStyle::Short;
  emit changed();
}

// An error is shown and goes no further, so the setters below still change the option in memory.
// It then holds until the next load reads Info again.
void Options::writeImmediate(InfoCell cell, const QString& value) {
  try {
    InfoSet(cell, value);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical);
  }
}

void Options::setUseEndNote(bool on) {
  // The comparison comes before the write, so setting the same value again causes no database
  // access. The three setters below work the same way.
  if (useEndNote_ == on) return;
  writeImmediate(InfoCell::UseEndNote, oneZero(on));
  assign(useEndNote_, on);
}
void Options::setFocusQty(bool on) {
  if (focusQty_ == on) return;
  writeImmediate(InfoCell::FocusQty, oneZero(on));
  assign(focusQty_, on);
}
void Options::setSearchOnEmptyCode(bool on) {
  if (searchOnEmptyCode_ == on) return;
  writeImmediate(InfoCell::SearchOnEmptyCode, oneZero(on));
  assign(searchOnEmptyCode_, on);
}
void Options::setItemSearchAnywhere(bool on) {
  if (itemSearchAnywhere_ == on) return;
  writeImmediate(InfoCell::ItemSearchAnywhere, oneZero(on));
  assign(itemSearchAnywhere_, on);
}

void Options::ResetToDesign() {
  // The state of the window's controls before anything is read: what is
  // left when a file cannot be read at all.
  allowDoubleItem_ = alertNegativeStock_ = stopBonusSale_ = false;
  // The values set in this method repeat the member initialisers in the header; a changed default
  // has to be changed in both places.
  useSalesman_ = useMedRep_ = printShopHeading_ = printPrevBalance_ = false;
  printDirect_ = updateProfitOnEdit_ = allowBonusNoQty_ = false;
  warrantyNote_ = 0;
  cashRecovery_ = CashRecovery::OnPermission;
  decimalPlaces_ = QStringLiteral("2");
  allowDecimalQty_ = false;
  roundInvoiceTotal_ = true;
  pendingTileNo_ = 0;
  purchaseFormStyle_ = PurchaseFormStyle::Detailed;
  shortFormEnabled_ = true;
  alertDuplicatePurchItem_ = false;
  printerKind_ = PrinterKind::DotMatrix;
  dotMatrixPort_ = DotMatrixPort::LPT1;
  printRemote_ = false;
  // Each number has to belong to the group of its field, since InvoiceStyleNo() returns it
  // unchecked.
  dotMatrixStyle_ = 1;
  laserStyle_ = 6;
  thermalStyle_ = 13;
  dotMatrixBold_ = false;
  blankLines_ = 0;
  useEndNote_ = false;
  endNoteText_.clear();
  filerTaxRate_.clear();
  nonFilerTaxRate_.clear();
  focusQty_ = searchOnEmptyCode_ = itemSearchAnywhere_ = false;
  softwareStyle_ = SoftwareStyle::Distribution;
  emit changed();
}

// ---------------------------------------------------------------- files

namespace options {
QStringList windowDefaultOpGen() {
  // The positions are those read by ReadFiles: seven switches, warranty note, cash recovery,
  // decimal quantity, rounding, decimals, direct printing. These are 13 lines and ReadFiles looks
  // for 14, so a file just created from them counts as short and leads to the rewrite of all four
  // files, which adds the line for updateProfitOnEdit_.
  return {"Y", "Y", "Y", "Y", "Y", "Y", "Y", "0", "2", "N", "Y", "2", "Y"};
}
}  // namespace options

// Brings the values that depend on the trade style into line after a save. Retail and GeneralStore
// leave shortFormEnabled_ as it was. No signal is sent from here; the public methods that lead
// here emit changed() themselves.
void Options::ApplySoftwareStyleState() {
  const bool batch = softwareStyle_ == SoftwareStyle::Distribution;
  inEffect_.batchMode = batch;
  if (batch) {
    shortFormEnabled_ = false;
    purchaseFormStyle_ = PurchaseFormStyle::Detailed;
  } else if (softwareStyle_ == SoftwareStyle::WholeSale) {
    shortFormEnabled_ = true;
  }
}

void Options::GeneralSettings() {
  {
    // ReadFiles goes through setters that emit on their own. The blocker holds those signals back,
    // and its scope has to end before the emit below or that one would be lost too.
    const QSignalBlocker quiet(this);
    ReadFiles();
  }
  emit changed();
}

void Options::ReadFiles() {
  // A file that ends before its last line is made good afterwards by
  // rewriting all four files from the options as they then stand. Every
  // readable file is applied first, so the rewrite keeps what the user had
  // chosen in the files that are intact.
  bool shortFile = false;
  // A missing file gives an empty list, from which ReadPrinterLines takes the default for each
  // line. The printer options are therefore set even when reading stops just below.
  const QStringList prt = machinefiles::read(kPrtSet);
  ReadPrinterLines(prt);

  // Each way out of this method goes through finish, so a short file noticed early is still
  // repaired when a later step ends the reading. If the rewrite fails, no message appears and the
  // options read so far stay in memory.
  auto finish = [&] {
    if (shortFile) {
      // The rewrite says "Settings Saved", as a save does.
      try {
        SaveFiles();
        ui::MsgBox("Settings Saved", ui::Information, "Save");
      } catch (const std::exception&) {
      }
    }
  };

  // Without PrtSet.mmc the other three files are not read, and their options keep the values they
  // had.
  if (!machinefiles::exists(kPrtSet)) return finish();
  if (prt.size() < 6)
    shortFile = true;
  else
    printDirect_ = prt.size() > 6 && prt[6].trimmed() == "1";

  try {
    machinefiles::ensure(kOpGen, options::windowDefaultOpGen());
  } catch (const std::exception&) {
    return finish();
  }
  const QStringList gen = machinefiles::read(kOpGen);
  bool* const flags[] = {&allowDoubleItem_, &alertNegativeStock_, &stopBonusSale_, &useSalesman_,
                         &useMedRep_, &printShopHeading_, &printPrevBalance_};
  for (int i = 0; i < 14; ++i) {
    // Options whose lines are absent keep their present values, and the rewrite then stores those.
    if (i >= gen.size()) {
      shortFile = true;
      break;
    }
    const QString v = gen[i].trimmed();
    if (i < 7) {
      if (i == 2) setStopBonusSale(v == "Y");
      else *flags[i] = v == "Y";
    } else if (i == 7) {
      const qint64 n = WholeValue(Val(v));
      warrantyNote_ = n == 0 ? 0 : n == 1 ? 1 : 2;
    } else if (i == 8) {
      const qint64 n = WholeValue(Val(v));
      // Only 1 and 2 are tested; 3, which SaveFiles writes for OnPermission, and any other number
      // end in the last case.
      cashRecovery_ = n == 1 ? CashRecovery::AlwaysOnCredit
                      : n == 2 ? CashRecovery::AlwaysOnCash
                               : CashRecovery::OnPermission;
    } else if (i == 9) {
      allowDecimalQty_ = v == "Y";
    } else if (i == 10) {
      roundInvoiceTotal_ = v == "Y";
    } else if (i == 11) {
      decimalPlaces_ = boundedDecimals(gen[i]);
    } else if (i == 12) {
      printDirect_ = v == "Y";
    } else {
      updateProfitOnEdit_ = v == "Y";
    }
  }

  // This file is not created here, unlike OpGen.mmc and Softwr.mmc. Without it Softwr.mmc stays
  // unread, and batchMode and decLen keep their values unless finish rewrites the files.
  if (!machinefiles::exists(kOpMisc)) return finish();
  const QStringList misc = machinefiles::read(kOpMisc);
  if (misc.isEmpty())
    shortFile = true;
  else
    purchaseFormStyle_ = misc[0].trimmed() == "0" ? PurchaseFormStyle::Detailed : PurchaseFormStyle::Short;

  try {
    machinefiles::ensure(kSoftwr, {QStringLiteral("1")});
  } catch (const std::exception&) {
    return finish();
  }
  const QStringList soft = machinefiles::read(kSoftwr);
  if (soft.isEmpty()) {
    shortFile = true;
  } else {
    const QString v = soft[0].trimmed();
    // Taken from the text itself, so an unknown value such as "9" turns batch mode off while
    // softwareStyle_ stays as it was.
    inEffect_.batchMode = v == "1";
    if (v == "1") {
      setSoftwareStyle(SoftwareStyle::Distribution);
      // Set again here because setSoftwareStyle returns early when the style already is
      // Distribution, as it is after ResetToDesign. Without this line a "1" in OpMisc.mmc would
      // leave the short form chosen.
      purchaseFormStyle_ = PurchaseFormStyle::Detailed;
      shortFormEnabled_ = false;
    } else if (v == "2") {
      shortFormEnabled_ = true;
      setSoftwareStyle(SoftwareStyle::WholeSale);
    } else if (v == "3") {
      setSoftwareStyle(SoftwareStyle::Retail);
    } else if (v == "4") {
      setSoftwareStyle(SoftwareStyle::GeneralStore);
    }
  }
  inEffect_.decLen = DecimalPlacesValue();
  finish();
}

// Relies on startup::defaultPrtSet() giving at least six lines, as the defaults are taken by
// index. Callers block signals, because setInvoiceStyle may emit.
void Options::ReadPrinterLines(const QStringList& prt) {
  // Lines 1 to 6; a missing file, or a missing or unreadable line, takes the
  // default that start-up writes.
  const QStringList d = startup::defaultPrtSet();
  auto lineAt = [&](int i) { return machinefiles::line(prt, i, d[i]); };
  // The whole text must be a number within the range, otherwise the default line is used. For the
  // blank lines, "12" gives 12, while "300" and "12x" both give the default.
  auto numberAt = [&](int i, int lo, int hi) {
    bool ok = false;
    const int v = lineAt(i).trimmed().toInt(&ok);
    return ok && v >= lo && v <= hi ? v : d[i].toInt();
  };
  const QString kind = lineAt(0), port = lineAt(1);
  // Any text other than "D" or "L" selects Thermal; likewise any port other than "L1" or "L3"
  // selects USB.
  printerKind_ = kind == "D" ? PrinterKind::DotMatrix : kind == "L" ? PrinterKind::Laser : PrinterKind::Thermal;
  dotMatrixPort_ = port == "L1" ? DotMatrixPort::LPT1 : port == "L3" ? DotMatrixPort::LPT3 : DotMatrixPort::USB;
  printRemote_ = numberAt(2, INT_MIN, INT_MAX) != 0;
  const QString style = lineAt(3);
  // Compared as text, so "7" is found and "07" is not; without a match the designs stay as they
  // were. The upper bound is the highest number in InvoiceDesigns() and has to grow with that
  // table.
  for (int no = 1; no <= 25; ++no)
    if (style == QString::number(no)) setInvoiceStyle(no);
  dotMatrixBold_ = numberAt(4, INT_MIN, INT_MAX) != 0;
  blankLines_ = numberAt(5, 0, 255);
}

void Options::SaveFiles() {
  // Both arrays are indexed by the enum value, so their order has to follow PrinterKind and
  // DotMatrixPort in the header.
  static const char* kinds[] = {"D", "L", "T"};
  static const char* ports[] = {"L1", "L3", "U"};
  // The amount format takes effect before the files are written, the batch mode after the last of
  // them. A write that throws leaves the files after it with their old contents.
  inEffect_.decLen = DecimalPlacesValue();

  machinefiles::write(kPrtSet, {kinds[int(printerKind_)], ports[int(dotMatrixPort_)], oneZero(printRemote_),
                                QString::number(InvoiceStyleNo()), oneZero(dotMatrixBold_),
                                QString::number(blankLines_), oneZero(printDirect_)});
  // The line order is the index order in ReadFiles; a new option belongs at the end, together with
  // a higher line count there.
  machinefiles::write(kOpGen, {yn(allowDoubleItem_), yn(alertNegativeStock_), yn(stopBonusSale_), yn(useSalesman_),
                               yn(useMedRep_), yn(printShopHeading_), yn(printPrevBalance_),
                               QString::number(warrantyNote_), QString::number(int(cashRecovery_)),
                               yn(allowDecimalQty_), yn(roundInvoiceTotal_), decimalPlaces_, yn(printDirect_),
                               yn(updateProfitOnEdit_)});
  machinefiles::write(kOpMisc, {purchaseFormStyle_ == PurchaseFormStyle::Detailed ? "0" : "1"});
  // The numbers given to the enumerators are the file format: ReadFiles compares this line with
  // "1" to "4".
  machinefiles::write(kSoftwr, {QString::number(int(softwareStyle_))});
  ApplySoftwareStyleState();
}

// ---------------------------------------------------------------- the run's options

namespace {
// Null until the first Opt(). Unloading only clears the loaded flag and keeps the object, so
// references and signal connections to it stay valid.
Options* g_options = nullptr;
}

namespace options {
void MarkUnloaded() {
  if (g_options) g_options->MarkUnloaded();
}
void RefreshAllowBonusNoQty() {
  // Uses the pointer and not Opt(), which would start a full load here.
  if (g_options && g_options->IsLoaded()) g_options->setAllowBonusNoQty(InfoNum(InfoCell::AllowBonusNoQty) != 0);
}
}  // namespace options

Options& Opt() {
  if (!g_options) g_options = new Options;
  // loaded_ turns true only at the end of Load, so code that runs inside Load must not call Opt():
  // it would start a second load.
  if (!g_options->IsLoaded()) g_options->Load();
  return *g_options;
}

// ---------------------------------------------------------------- load and save

namespace {
void setDefault(InfoCell cell, const QString& value) {
  try {
    InfoSetDefault(cell, value);
  } catch (const std::exception&) {
  }
}
}  // namespace

void Options::Load() {
  // Each step stands alone: one that fails leaves the options it would have
  // set as they are and the load goes on.
  {
    const QSignalBlocker quiet(this);
    // Comes first so that a step that fails below leaves a design value rather than one from an
    // earlier load.
    ResetToDesign();
    try {
      ReadFiles();
    } catch (const std::exception&) {
    }
    try {
      const QVariant tile = InfoValue(InfoCell::BackTileNo);
      if (!IsEmptyValue(tile) && !tile.isNull()) {
        const double t = Val(tile.toString());
        // Tiles 0 to 255 take effect, but only 0 to 8 can be chosen. A stored 20 gives backTileNo
        // 20 and leaves pendingTileNo_ at 0, which the next save then stores. With 300 both stay
        // as they are.
        if (t >= 0 && t < 256) {
          inEffect_.backTileNo = int(t);
          if (t <= 8) pendingTileNo_ = int(t);
        }
      }
    } catch (const std::exception&) {
    }
    // The picture cache: files missing on this machine come from Info.
    paths::makeDir(paths::sysFile(QStringLiteral("Mono")));
    // Only absent files are fetched. A cache file already on this machine stays, even when Info
    // holds a different picture.
    for (options::Picture p : {options::Picture::EndNote, options::Picture::Logo, options::Picture::Signature})
      if (!QFileInfo::exists(options::CacheFile(p))) options::picRetrive(p);
    setDefault(InfoCell::EndNoteImagePath, QStringLiteral("C:\\mono\\En.jpg"));

    alertDuplicatePurchItem_ = InfoNum(InfoCell::AlertDuplicatePurchItem) != 0;
    useEndNote_ = InfoNum(InfoCell::UseEndNote) != 0;
    itemSearchAnywhere_ = InfoNum(InfoCell::ItemSearchAnywhere) != 0;
    searchOnEmptyCode_ = InfoNum(InfoCell::SearchOnEmptyCode) != 0;
    focusQty_ = InfoNum(InfoCell::FocusQty) != 0;
    allowBonusNoQty_ = InfoNum(InfoCell::AllowBonusNoQty) != 0;
    const QString note = InfoGet(InfoCell::EndNoteText);
    if (!note.isEmpty()) endNoteText_ = note;

    // Tax rates: empty cells take their defaults first.
    setDefault(InfoCell::FilerTaxRate, QStringLiteral("0.5"));
    setDefault(InfoCell::NonFilerTaxRate, QStringLiteral("1.0"));
    filerTaxRate_ = InfoGet(InfoCell::FilerTaxRate);
    nonFilerTaxRate_ = InfoGet(InfoCell::NonFilerTaxRate);
    inEffect_.filerTaxRate = Val(filerTaxRate_);
    inEffect_.nonFilerTaxRate = Val(nonFilerTaxRate_);
    // Set before the signal, so that a listener calling Opt() from changed() gets this object
    // without another load.
    loaded_ = true;
  }
  emit changed();
}

bool Options::SaveSettings() {
  try {
    // Declared inside the try block so that it is gone by the time the catch block runs; the
    // changed() sent there would otherwise be blocked.
    const QSignalBlocker quiet(this);
    if (filerTaxRate_.trimmed().isEmpty()) filerTaxRate_ = QStringLiteral("0.5");
    if (nonFilerTaxRate_.trimmed().isEmpty()) nonFilerTaxRate_ = QStringLiteral("1.0");
    {
      // The Info cells are committed before any file is written. If a file then fails, the method
      // returns false although the cells are stored, and the tile and tax rates in effect keep
      // their old values.
      db::Transaction tx;
      InfoSet(InfoCell::BackTileNo, QString::number(pendingTileNo_));
      InfoSet(InfoCell::AlertDuplicatePurchItem, oneZero(alertDuplicatePurchItem_));
      // An emptied end note keeps the note stored before.
      if (!endNoteText_.trimmed().isEmpty()) InfoSet(InfoCell::EndNoteText, endNoteText_.trimmed());
      InfoSet(InfoCell::FilerTaxRate, filerTaxRate_.trimmed());
      InfoSet(InfoCell::NonFilerTaxRate, nonFilerTaxRate_.trimmed());
      InfoSet(InfoCell::AllowBonusNoQty, oneZero(allowBonusNoQty_));
      tx.commit();
    }
    SaveFiles();
    inEffect_.backTileNo = pendingTileNo_;
    inEffect_.filerTaxRate = Val(filerTaxRate_);
    inEffect_.nonFilerTaxRate = Val(nonFilerTaxRate_);
  } catch (const std::exception& e) {
    // Also needed after a failure, because blank tax rates may already have been filled in above.
    emit changed();
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical);
    return false;
  }
  emit changed();
  ui::MsgBox("Settings Saved", ui::Information, "Save");
  return true;
}

// ---------------------------------------------------------------- pictures

namespace options {

QString CacheFile(Picture p) {
  switch (p) {
    case Picture::EndNote: return paths::sysFile(QStringLiteral("Mono/En.jpg"));
    case Picture::Signature: return paths::sysFile(QStringLiteral("Mono/Sign.jpg"));
    case Picture::Logo: return paths::sysFile(QStringLiteral("Mono/KorvaniMono.jpg"));
  }
  return {};
}

namespace {
InfoCell pictureCell(Picture p) {
  switch (p) {
    case Picture::EndNote: return InfoCell::EndNoteImage;
    case Picture::Signature: return InfoCell::SignatureImage;
    case Picture::Logo: return InfoCell::LogoImage;
  }
  return InfoCell::LogoImage;
}
}  // namespace

QByteArray StoredPicture(Picture p) {
  // Only stored bytes: a missing row reads as the number 0, a failed read
  // as the empty value.
  const QVariant v = InfoValue(pictureCell(p));
  // The type is tested because toByteArray() would turn the number 0 into the text "0", which
  // would then pass for a picture of one byte.
  return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

namespace {
// Replaces a file whole, never leaving a half-written picture behind.
void writeFile(const QString& path, const QByteArray& bytes) {
  paths::makeDir(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  // QSaveFile writes to a temporary file and puts it in place on commit(). A short write stops
  // before the commit, so the old file stays untouched.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    throw std::runtime_error(f.errorString().toStdString());
}
}  // namespace

// False also covers a cache file that could not be written. Load ignores the result, so that
// picture is simply absent from the cache.
bool picRetrive(Picture p) {
  const QByteArray bytes = StoredPicture(p);
  if (bytes.isEmpty()) return false;
  try {
    writeFile(CacheFile(p), bytes);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool StorePicture(Picture p, const QString& file) {
  try {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
    // Read in full before the transaction begins, so a file that cannot be opened changes nothing
    // in Info.
    const QByteArray bytes = f.readAll();
    db::Transaction tx;
    if (p == Picture::EndNote) InfoSet(InfoCell::EndNoteImagePath, QStringLiteral("C:\\Mono\\En.jpg"));
    if (p == Picture::Signature) InfoSet(InfoCell::SignaturePath, CacheFile(p));
    // An empty file still commits the path cell set above, but the stored picture and the cache
    // file stay as they were, and no message is shown.
    if (bytes.isEmpty()) {
      tx.commit();
      return false;
    }
    // 24 is the value of Picture::Logo. Its row is added when missing, so that the picture has a
    // row to go into.
    if (p == Picture::Logo && RecCount("Info", {"NBR = ?", {24}}) == 0)
      db::exec(Query("INSERT INTO Info (NBR, Details) VALUES (?, ?)", {24, QStringLiteral("Logo")}));
    InfoSetPicture(pictureCell(p), bytes);
    // The commit comes before the cache file is replaced. If that replacement fails, the error is
    // shown and the result is false, but Info already holds the new picture.
    tx.commit();
    // Only this picture's cache file is replaced; it keeps the name the
    // reports read, whatever the chosen file's extension.
    writeFile(CacheFile(p), bytes);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- printers

namespace {
CommandRunner g_runner;

// Blocks the caller while it waits for the command. A program that cannot be started or that
// crashes gives -1, so callers can treat 0 as the one sign of success.
int runCommand(const QString& program, const QStringList& args) {
  if (g_runner) return g_runner(program, args);
  QProcess proc;
  proc.start(program, args);
  if (!proc.waitForStarted()) return -1;
  proc.waitForFinished();
  return proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
}

QString programPrinter() {
  return App().CurrentPrinterName.isEmpty() ? QPrinterInfo::defaultPrinterName() : App().CurrentPrinterName;
}
}  // namespace

void SetCommandRunner(CommandRunner runner) { g_runner = std::move(runner); }

namespace {
// The name travels as its own argument with no shell between, so a printer name with spaces needs
// no quoting.
int makeDefault(const QString& name) { return runCommand(QStringLiteral("lpoptions"), {QStringLiteral("-d"), name}); }
}  // namespace

// The quiet form: it shows no message and leaves the printer the program itself uses unchanged. An
// empty name gives false without running the command.
bool SetDefPrinter(const QString& name) { return !name.isEmpty() && makeDefault(name) == 0; }

// With an empty name nothing is changed: the message names the printer in use and the result is
// false.
bool SetDefaultPrinter(const QString& name) {
  if (!name.isEmpty()) {
    const int rc = makeDefault(name);
    if (rc != 0) {
      ui::MsgBox("SetPrinter Failed. Error code: " + QString::number(rc), ui::Critical, "Default Printer");
      return false;
    }
    if (name != programPrinter()) SetPrinterByName(name);
  }
  // The name is asked for again after the change, so the message shows the printer the program now
  // uses.
  ui::MsgBox("Default Printer set to : " + programPrinter(), ui::Information, "Default Printer");
  return !name.isEmpty();
}

}  // namespace options
