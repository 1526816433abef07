#pragma once
#include <array>

// The sixteen rights sections and their flags, as one typed catalogue. A gate
// is written as section and flag, `SectInvoice.SV`; sections 10 to 16 carry
// only SV, so `SectOptions.Edt` does not compile.
//
// CurRights (ProgramState) holds 43 Booleans in the order they are loaded:
// Edt, Dlt, Rpt, SV of sections 1 to 9, then SV of sections 10 to 16.
struct Right {
  int index;  // position in CurRights
};

struct FullSection {
  int sect;
  Right Edt, Dlt, Rpt, SV;
};
struct SaveOnlySection {
  int sect;
  Right SV;
};

constexpr FullSection fullSection(int sect) {
  const int b = (sect - 1) * 4;
  return FullSection{sect, {b}, {b + 1}, {b + 2}, {b + 3}};
}
constexpr SaveOnlySection saveOnlySection(int sect) { return SaveOnlySection{sect, {36 + sect - 10}}; }

inline constexpr FullSection SectInvoice = fullSection(1);
inline constexpr FullSection SectPurchStock = fullSection(2);
inline constexpr FullSection SectFixedAssets = fullSection(3);
inline constexpr FullSection SectCreditDebit = fullSection(4);
inline constexpr FullSection SectOtherAccounts = fullSection(5);
inline constexpr FullSection SectEmployee = fullSection(6);
inline constexpr FullSection SectBank = fullSection(7);
inline constexpr FullSection SectClosing = fullSection(8);
inline constexpr FullSection SectMasterTables = fullSection(9);
inline constexpr SaveOnlySection SectProfitCost = saveOnlySection(10);
inline constexpr SaveOnlySection SectDistribution = saveOnlySection(11);
inline constexpr SaveOnlySection SectCashTrans = saveOnlySection(12);
inline constexpr SaveOnlySection SectBalanceSheet = saveOnlySection(13);
inline constexpr SaveOnlySection SectTitleBarReports = saveOnlySection(14);
inline constexpr SaveOnlySection SectDataMenu = saveOnlySection(15);
inline constexpr SaveOnlySection SectOptions = saveOnlySection(16);

inline constexpr int kRightCount = 43;
inline constexpr int kSectionCount = 16;
static_assert(SectOptions.SV.index == kRightCount - 1);

// Captions of the sections in the users and rights window, by section 1..16.
inline constexpr std::array<const char*, kSectionCount> kSectionCaptions = {
    "Invoice", "Purchase/Stock Card", "Fixed Assets", "Credit Debit", "Other Accounts Reports",
    "Employee", "Bank", "Closing", "Master Tables", "Profit  and Cost Price", "Distribution Section",
    "Cash Transactions", "Balance Sheet", "Title Bar Reports", "Data Menu", "Options"};

// The logged-in user's right, read at the moment of the call.
bool HasRight(Right r);
void SetRight(Right r, bool on);  // login and tests
void ClearRights();
