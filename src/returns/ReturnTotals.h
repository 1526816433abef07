#pragma once
#include "platform/report/Layout.h"

// The report footer the printed returns share: "T O T A L :" with the sum of
// Net (Function1) in whole units and the label ".00" after it (Label21), the
// advance tax, a rule and the grand total. The captions start at
// `captionLeft`, the values end at `width`, right-aligned from `valueLeft`;
// the value labels are named as each layout names them.
struct ReturnTotalsNames {
  const char* advCaption;
  const char* advValue;
  const char* grandCaption;
  const char* grandValue;
};
void AddReturnTotals(report::Section& footer, int width, int captionLeft, int valueLeft, const ReturnTotalsNames& n);
