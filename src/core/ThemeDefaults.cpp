/*
 * Writes one table of default items under a section name for user 0, each section with its own
 * commit. The reset first deletes the rows of two sections for every user, then seeds four
 * sections one after another.
 */
#include "core/ThemeDefaults.h"

#include "core/DataHelpers.h"
#include "platform/db/transaction.h"

namespace {
struct Item {
  const char* code;
  const char* value;
};
// In the order they are written.
constexpr Item kDefaults[] = {
    {"UFC", "&H80000012"}, {"UFB", "No"},          {"UBG", "&HE6D9BD"},       {"MFC", "&H80000012"},
    {"MFS", "8"},          {"MFN", "MS Sans Serif"}, {"MFB", "Yes"},          {"MFI", "No"},
    {"MBG", "&HFFFFC0"},   {"LFC", "&H80000012"},  {"LFB", "No"},             {"LBG", "&HE6D9BD"},
    {"BTBC", "&H8000000F"}, {"BTFF", "MS Sans Serif"}, {"BTFS", "8"},        {"BTBL", "No"},
    {"MFBC", "&HC0C0C0"},  {"MFFC", "&H80000012"}, {"MLC", "&HC0C0C0"},
};
}  // namespace

void SeedThemeDefaults(const QString& section) {
  // The commit is reached only when every item of the section was saved.
  db::Transaction tx;
  for (const Item& i : kDefaults) SaveTheme(0, section, i.code, i.value);
  tx.commit();
}

void ResetThemeDefaults() {
  db::exec(Query("Delete from Cthemes where frm='PRM' or frm='PRT'"));
  for (const char* s : {"InvM", "InvR", "Purch", "PRet"}) SeedThemeDefaults(s);
}
