#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/numbers.h"

enum class InfoCell;

// The program's options: the per-machine option files (VSS/PrtSet.mmc,
// VSS/OpGen.mmc, VSS/OpMisc.mmc, VSS/Softwr.mmc), the option cells of the
// settings table Info and the three cached pictures.
//
// Options is the live store: every window reads an option here at the moment
// it needs it (Opt().StopBonusSale()), so a change made in the options window
// takes effect at once, saved or not. The options window edits this object
// and shows it; no caller reaches into the window's controls. `changed` is
// emitted after every change.
//
// A few values take effect only when the options are loaded or saved (the
// tax rates, the amount format, the batch mode, the background tile): their
// getters under "In effect" give what was last loaded or saved, whatever the
// options window holds unsaved. Nothing else keeps a copy of an option.

enum class PrinterKind { DotMatrix, Laser, Thermal };          // "D" / "L" / "T"
enum class DotMatrixPort { LPT1, LPT3, USB };                  // "L1" / "L3" / "U"
enum class CashRecovery { AlwaysOnCredit = 1, AlwaysOnCash = 2, OnPermission = 3 };
enum class PurchaseFormStyle { Detailed, Short };
enum class SoftwareStyle { Distribution = 1, WholeSale = 2, Retail = 3, GeneralStore = 4 };

// The invoice designs: number (1..25), control name and caption, and the
// printer kind whose group holds it.
struct InvoiceDesign {
  int no;
  const char* control;
  const char* caption;
  PrinterKind kind;
};
const std::vector<InvoiceDesign>& InvoiceDesigns();
// The design of a number, nullptr for any other number.
const InvoiceDesign* FindInvoiceDesign(int no);

class Options : public QObject {
  Q_OBJECT
 public:
  Options();

  // -- Invoice
  bool AllowDoubleItem() const { return allowDoubleItem_; }
  bool AlertNegativeStock() const { return alertNegativeStock_; }
  bool StopBonusSale() const { return stopBonusSale_; }
  bool UseSalesman() const { return useSalesman_; }
  bool UseMedRep() const { return useMedRep_; }
  bool PrintShopHeading() const { return printShopHeading_; }
  bool PrintPrevBalance() const { return printPrevBalance_; }
  bool PrintDirect() const { return printDirect_; }
  bool UpdateProfitOnEdit() const { return updateProfitOnEdit_; }
  bool AllowBonusNoQty() const { return allowBonusNoQty_; }
  // "Allow Sale of Bonus without Quantity" can be changed only while "Stop
  // Sale of Bonus" is off.
  bool AllowBonusNoQtyEnabled() const { return !stopBonusSale_; }
  int WarrantyNote() const { return warrantyNote_; }  // 0 none, 1, 2
  CashRecovery cashRecovery() const { return cashRecovery_; }
  // The text of the decimals box, "0" to "4", and the number it gives
  // (DecLen once it is saved). Any other text is set as the nearest of them.
  static constexpr int kMaxDecimals = kPlainDecimals;
  QString DecimalPlaces() const { return decimalPlaces_; }
  int DecimalPlacesValue() const;
  bool AllowDecimalQty() const { return allowDecimalQty_; }
  bool RoundInvoiceTotal() const { return roundInvoiceTotal_; }
  // The tile last chosen, stored by "&Save Settings" (BackTileNo is the
  // stored one).
  int PendingTileNo() const { return pendingTileNo_; }

  // -- Purchase
  PurchaseFormStyle purchaseFormStyle() const { return purchaseFormStyle_; }
  bool ShortFormEnabled() const { return shortFormEnabled_; }
  bool AlertDuplicatePurchItem() const { return alertDuplicatePurchItem_; }

  // -- Printer
  PrinterKind printerKind() const { return printerKind_; }
  DotMatrixPort dotMatrixPort() const { return dotMatrixPort_; }
  bool PrintLocationRemote() const { return printRemote_; }
  int DotMatrixStyle() const { return dotMatrixStyle_; }      // 1..5, 0 none chosen
  int LaserInvoiceStyle() const { return laserStyle_; }       // laser design, 0 none
  int ThermalStyle() const { return thermalStyle_; }          // thermal design, 0 none
  // The design chosen in the group of the chosen printer kind, 0 when none.
  int InvoiceStyleNo() const;
  bool DotMatrixBold() const { return dotMatrixBold_; }
  int BlankLinesAfterInvoice() const { return blankLines_; }
  bool UseEndNote() const { return useEndNote_; }
  QString EndNoteText() const { return endNoteText_; }

  // -- General
  QString FilerTaxRateText() const { return filerTaxRate_; }   // text of the box
  QString NonFilerTaxRateText() const { return nonFilerTaxRate_; }
  bool FocusQty() const { return focusQty_; }
  bool SearchOnEmptyCode() const { return searchOnEmptyCode_; }
  bool ItemSearchAnywhere() const { return itemSearchAnywhere_; }
  SoftwareStyle softwareStyle() const { return softwareStyle_; }

  // -- In effect: as last loaded or saved
  // Advance tax rates in percent (the number at the start of the stored text).
  double FilerTaxRate() const { return inEffect_.filerTaxRate; }
  double NonFilerTaxRate() const { return inEffect_.nonFilerTaxRate; }
  // Decimals of amounts in the entry windows and their format ("0.00" for
  // two, "0." for none).
  int DecLen() const { return inEffect_.decLen; }
  QString DecFmt() const;
  // Batch and expiry are kept: the trade style "Distribution (Batch
  // Expiry)" as read from Softwr.mmc ("1") or saved.
  bool BatchMode() const { return inEffect_.batchMode; }
  // The background tile stored in Info.
  int BackTileNo() const { return inEffect_.backTileNo; }

  // Setters of the options kept until "&Save Settings". The click effects
  // between options are applied here: Distribution selects the Detailed
  // Form, General Store the Short Form, Stop Sale of Bonus clears Allow Sale
  // of Bonus without Quantity.
  void setAllowDoubleItem(bool on);
  void setAlertNegativeStock(bool on);
  void setStopBonusSale(bool on);
  void setUseSalesman(bool on);
  void setUseMedRep(bool on);
  void setPrintShopHeading(bool on);
  void setPrintPrevBalance(bool on);
  void setPrintDirect(bool on);
  void setUpdateProfitOnEdit(bool on);
  void setAllowBonusNoQty(bool on);
  void setWarrantyNote(int note);
  void setCashRecovery(CashRecovery c);
  void setDecimalPlaces(const QString& text);
  void setAllowDecimalQty(bool on);
  void setRoundInvoiceTotal(bool on);
  void setPendingTileNo(int tile);
  void setPurchaseFormStyle(PurchaseFormStyle s);
  void setAlertDuplicatePurchItem(bool on);
  void setPrinterKind(PrinterKind k);
  void setDotMatrixPort(DotMatrixPort p);
  void setPrintLocationRemote(bool remote);
  // Chooses a design in its own group; any other number chooses none.
  void setInvoiceStyle(int no);
  void setDotMatrixBold(bool on);
  void setBlankLinesAfterInvoice(int lines);
  void setEndNoteText(const QString& text);
  void setFilerTaxRate(const QString& text);
  void setNonFilerTaxRate(const QString& text);
  void setSoftwareStyle(SoftwareStyle s);

  // Options written to Info the moment they change (shown errors, no save
  // needed).
  void setUseEndNote(bool on);
  void setFocusQty(bool on);
  void setSearchOnEmptyCode(bool on);
  void setItemSearchAnywhere(bool on);

  // Back to the state of a freshly loaded window before anything is read.
  // The values in effect are kept.
  void ResetToDesign();
  // Applies the option files. A file that ends too early is rewritten whole
  // (see the .cpp).
  void GeneralSettings();
  // The whole load: GeneralSettings, the tile, the picture cache, the Info
  // options and the tax rates. Each step's error is ignored.
  void Load();
  bool IsLoaded() const { return loaded_; }
  void MarkUnloaded() { loaded_ = false; }
  // "&Save Settings": files and Info cells, then the values in effect; says
  // "Settings Saved". False (after showing the error) when something failed.
  bool SaveSettings();

 signals:
  void changed();

 private:
  template <class T>
  void assign(T& field, const T& value);
  // The save steps that need no database (the files and the values in
  // effect that they hold).
  void SaveFiles();
  void ApplySoftwareStyleState();
  void writeImmediate(InfoCell cell, const QString& value);
  void ReadFiles();
  void ReadPrinterLines(const QStringList& prt);

  bool loaded_ = false;
  bool allowDoubleItem_ = false, alertNegativeStock_ = false, stopBonusSale_ = false;
  bool useSalesman_ = false, useMedRep_ = false, printShopHeading_ = false, printPrevBalance_ = false;
  bool printDirect_ = false, updateProfitOnEdit_ = false, allowBonusNoQty_ = false;
  int warrantyNote_ = 0;
  CashRecovery cashRecovery_ = CashRecovery::OnPermission;
  QString decimalPlaces_ = QStringLiteral("2");
  bool allowDecimalQty_ = false, roundInvoiceTotal_ = true;
  int pendingTileNo_ = 0;
  PurchaseFormStyle purchaseFormStyle_ = PurchaseFormStyle::Detailed;
  bool shortFormEnabled_ = true;
  bool alertDuplicatePurchItem_ = false;
  PrinterKind printerKind_ = PrinterKind::DotMatrix;
  DotMatrixPort dotMatrixPort_ = DotMatrixPort::LPT1;
  bool printRemote_ = false;
  int dotMatrixStyle_ = 1, laserStyle_ = 6, thermalStyle_ = 13;
  bool dotMatrixBold_ = false;
  int blankLines_ = 0;
  bool useEndNote_ = false;
  QString endNoteText_;
  QString filerTaxRate_, nonFilerTaxRate_;
  bool focusQty_ = false, searchOnEmptyCode_ = false, itemSearchAnywhere_ = false;
  SoftwareStyle softwareStyle_ = SoftwareStyle::Distribution;
  struct InEffect {
    double filerTaxRate = 0, nonFilerTaxRate = 0;
    int decLen = 2;
    bool batchMode = false;
    int backTileNo = 0;
  } inEffect_;
};

// The options of the run, loaded on first use (and again after
// UnloadOptions).
Options& Opt();

// Login: loads the options and the options window hidden, so that its load
// and one activation run; the options are then those of the run.
void LoadOptionsHidden();
// Unloads the options window and drops the loaded options (CloseAllForms
// does the same by unloading the window by name); the next read or the next
// "&Options" loads them again from the files and Info.
void UnloadOptions();

namespace options {

// Default lines the window writes when a file is missing.
QStringList windowDefaultOpGen();

// The Info rows of the three pictures and their cache files under SysPath.
enum class Picture { EndNote = 5, Signature = 18, Logo = 24 };
QString CacheFile(Picture p);     // absolute path, SysPath + "Mono/..."
// Writes the picture of its Info row to its cache file when the row holds
// one ("picRetrive"). False when there was nothing to write.
bool picRetrive(Picture p);
// The stored bytes of a picture (empty when none).
QByteArray StoredPicture(Picture p);
// Stores a picture file in its Info row and refreshes its cache file.
// Shows the error text on failure; false when nothing was stored.
bool StorePicture(Picture p, const QString& file);

// Makes a printer the user's default printer. The command runner is
// replaceable so that tests never change the machine's printer; it returns
// the exit code of `program args`.
using CommandRunner = std::function<int(const QString& program, const QStringList& args)>;
void SetCommandRunner(CommandRunner runner);  // empty: the real QProcess runner
bool SetDefaultPrinter(const QString& name);

// Drops the loaded options (the next Opt() loads them again).
void MarkUnloaded();
// Loaded options take AllowBonusNoQty from Info again (the board's load);
// options not yet loaded read it when they load.
void RefreshAllowBonusNoQty();

}  // namespace options
