#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

// The settings table Info: one row per number NBR, three value cells
// (Vallu, Valu2, Valu3), a caption (Details) and a picture. Every cell that
// holds a setting has one name here; code reads and writes settings only by
// these names, never by row number and column.
enum class InfoCell {
  BusinessName,            // 1 Vallu
  ClosingFolder,           // 1 Valu2
  BusinessAddress1,        // 2 Vallu
  AlertDuplicatePurchItem, // 2 Valu2
  BusinessAddress2,        // 3 Vallu
  UseEndNote,              // 3 Valu2
  BusinessContact,         // 4 Vallu
  EndNoteText,             // 4 Valu2
  DistributorCode,         // 4 Valu3
  OwnerName,               // 5 Vallu
  EndNoteImagePath,        // 5 Valu2
  EndNoteImage,            // 5 Picture
  ItemSearchAnywhere,      // 6 Valu2
  SendSmsToCustomers,      // 7 Vallu
  SchemaLevel,             // 7 Valu2
  SearchOnEmptyCode,       // 8 Vallu
  BackupFolder,            // 8 Valu2
  FocusQty,                // 9 Vallu
  AdminPassword,           // 9 Valu2
  StockCopyDate,           // 10 Vallu
  LabelShowBusiness,       // 10 Valu2
  LabelShowCode,           // 11 Valu2
  LabelShowPrice,          // 12 Valu2
  LabelPrintMode,          // 13 Valu2
  LabelColumns,            // 14 Vallu (a cell of its own; nothing else uses it)
  BackTileNo,              // 14 Valu2
  SmsMode,                 // 14 Valu3
  LabelBusinessName,       // 15 Valu2
  SmsPhoneUser,            // 15 Valu3
  LastCleanupDate,         // 16 Vallu
  LabelCaptionField,       // 16 Valu2
  SmsPhonePassword,        // 16 Valu3
  ShortItemWindow,         // 17 Vallu
  ShortItemUnit,           // 17 Details
  PurchPayMode,            // 17 Valu2
  SmsPhoneIP,              // 17 Valu3
  SignaturePath,           // 18 Vallu
  LoadCodesInSerial,       // 18 Valu2
  SmsBrandName,            // 18 Valu3
  SignatureImage,          // 18 Picture
  DbVersionStamp,          // 19 Valu2
  SmsApiPassword,          // 19 Valu3
  ClosingLogFile,          // 20 Vallu
  SmsApiText,              // 20 Valu3
  UseTrackRate,            // 21 Vallu
  ApplyAdvTaxDefault,      // 21 Valu2
  SmsApiUrl,               // 21 Valu3
  FilerTaxRate,            // 22 Valu2
  ProfitPassword,          // 23 Vallu
  NonFilerTaxRate,         // 23 Valu2
  AllowBonusNoQty,         // 23 Valu3
  LogoImage,               // 24 Picture
  UpdateStamp,             // 26 Valu3 (a spare row: what the last full database update left)
};

struct InfoCellPlace {
  int nbr;
  const char* column;  // "Vallu", "Valu2", "Valu3", "Details" or "Picture"
};
InfoCellPlace InfoPlace(InfoCell cell);

// The cell as stored: 0 when the row is missing, Null when the cell is
// empty, the empty value when the read fails (as GetValue gives them).
QVariant InfoValue(InfoCell cell);
// The cell as text ("" for Null, "0" for a missing row).
QString InfoGet(InfoCell cell);
// The cell as a number; text that is not a number reads as 0.
double InfoNum(InfoCell cell);
bool InfoIsEmpty(InfoCell cell);  // Null or blank text (a missing row is not empty: it reads 0)
// Writes the cell of its row; a missing row changes nothing. Throws db::Error.
void InfoSet(InfoCell cell, const QVariant& value);
// Writes `value` only where the cell is Null or blank. Throws db::Error.
void InfoSetDefault(InfoCell cell, const QVariant& value);

// Picture cells: the bytes, and FileLength kept equal to their count.
QByteArray InfoPicture(InfoCell cell);
void InfoSetPicture(InfoCell cell, const QByteArray& bytes);
